#include "base/HttpAddress.h"

#include "base/Host.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quillo {
namespace {

TEST(HttpAddress, IsReadInItsParts) {
    const auto address = readHttpAddress("HTTPS://Cloud.Example.org:8443/dav/me@example.org/A%20b/");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->scheme, "https");
    EXPECT_EQ(address->host, "cloud.example.org");
    EXPECT_EQ(address->port, ":8443");
    EXPECT_EQ(address->path, "/dav/me@example.org/A%20b/");
    EXPECT_EQ(toText(*address), "https://cloud.example.org:8443/dav/me@example.org/A%20b/");
}

TEST(HttpAddress, IsNoneWhereItCouldMeanSomethingElse) {
    for (const char* typed :
         {"", "localhost", "ftp://localhost", "http://", "http://me@localhost", "http://me:secret@localhost",
          "http://a?x", "http://a/#x", "http://a/ b", "http://a:0", "http://[::1", "http://\xC3\xA9"})
        EXPECT_FALSE(readHttpAddress(typed)) << typed;
}

TEST(HttpAddress, HasNoZeroByte) {
    using namespace std::string_view_literals;
    for (const std::string_view typed :
         {"http://[::1\0]"sv, "http://[::1\0\n]:8080"sv, "http://127.0.0.1\0.x"sv})
        EXPECT_FALSE(readHttpAddress(typed));
    EXPECT_FALSE(isLoopback("127.0.0.1\0.example.org"sv));
    EXPECT_FALSE(isLoopback("[::1\0]"sv));
}

TEST(HttpAddress, SaysWhetherItIsOnThisMachine) {
    for (const char* here :
         {"http://localhost", "http://localhost:1/x", "https://127.0.0.1:8080", "http://127.255.3.4",
          "http://[::1]:1", "http://[0:0:0:0:0:0:0:1]", "http://[::ffff:127.0.0.1]"})
        EXPECT_TRUE(isOnThisMachine(here)) << here;
    for (const char* elsewhere :
         {"http://example.org", "http://128.0.0.1", "http://0.0.0.0", "http://10.0.0.1", "http://127.1",
          "http://127.0.0.1.example.org", "http://localhost.example.org", "http://mylocalhost",
          "http://[::2]", "http://[::ffff:10.0.0.1]", "http://2130706433", "http://a/127.0.0.1",
          "http://a/localhost"})
        EXPECT_FALSE(isOnThisMachine(elsewhere)) << elsewhere;
}

} // namespace
} // namespace quillo
