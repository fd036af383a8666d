#include "webdav/Redirect.h"

#include <gtest/gtest.h>

#include <string>

namespace quillo {
namespace {

TEST(Redirect, StaysOnTheServer) {
    const std::string from = "https://cloud.example/dav/a";
    EXPECT_EQ(followed(from, "/other/a"), "https://cloud.example/other/a");
    EXPECT_EQ(followed(from, "b"), "https://cloud.example/dav/b");
    EXPECT_EQ(followed(from, "https://Cloud.Example/x"), "https://Cloud.Example/x");
    EXPECT_EQ(followed(from, "https://cloud.example:443/x"), "https://cloud.example:443/x");
    for (const char* elsewhere :
         {"https://other.example/a", "https://cloud.example:8443/a", "http://cloud.example/a",
          "https://cloud.example.org/a", "//other.example/a", "https://me:secret@cloud.example/a",
          "https://me@cloud.example/a", "file:///etc/passwd", "ftp://cloud.example/a",
          "https://cloud.example@x/", "https://"})
        EXPECT_FALSE(followed(from, elsewhere)) << elsewhere;
}

TEST(Redirect, MayBecomeSafer) {
    EXPECT_EQ(followed("http://localhost/a", "https://localhost/b"), "https://localhost/b");
    EXPECT_EQ(followed("http://127.0.0.1:8080/a", "https://127.0.0.1:8080/b"), "https://127.0.0.1:8080/b");
    EXPECT_FALSE(followed("http://127.0.0.1:8080/a", "https://127.0.0.1/b"));
    EXPECT_FALSE(followed("https://127.0.0.1/a", "http://127.0.0.1/b"));
    EXPECT_FALSE(followed("http://127.0.0.1/a", "http://127.0.0.2/b"));
}

TEST(Redirect, PasswordsNeedHttpsOrThisMachine) {
    for (const char* url :
         {"https://cloud.example", "http://localhost:8080/a", "http://127.8.8.8", "http://[::1]:80/"})
        EXPECT_TRUE(isConfidential(url)) << url;
    for (const char* url :
         {"http://cloud.example", "http://127.0.0.1.example", "http://[::2]", "http://localhost.example",
          "http://0.0.0.0", "ftp://localhost", "", "nonsense", "http://127.0.0.1@cloud.example"})
        EXPECT_FALSE(isConfidential(url)) << url;
}

} // namespace
} // namespace quillo
