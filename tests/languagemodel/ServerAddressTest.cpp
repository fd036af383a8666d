#include "languagemodel/ServerAddress.h"

#include <gtest/gtest.h>

#include <utility>

namespace quillo {
namespace {

TEST(ServerAddress, IsTheBaseHoweverItIsTyped) {
    for (const auto& [typed, address] : std::initializer_list<std::pair<const char*, const char*>>{
             {"http://127.0.0.1:11434", "http://127.0.0.1:11434"},
             {"http://127.0.0.1:11434/", "http://127.0.0.1:11434"},
             {"http://127.0.0.1:11434/v1", "http://127.0.0.1:11434"},
             {"http://127.0.0.1:11434/v1/", "http://127.0.0.1:11434"},
             {"HTTP://LocalHost:8080//", "http://localhost:8080"},
             {"http://localhost", "http://localhost"},
             {"http://localhost/v1//v1/", "http://localhost"},
             {"http://[::1]:1234/v1", "http://[::1]:1234"},
             {"http://[::1]", "http://[::1]"},
             {"localhost:8080", "http://localhost:8080"},
             {"127.0.0.1:8080/v1", "http://127.0.0.1:8080"},
             {"[::1]:8080", "http://[::1]:8080"},
             {"https://models.example.org/Open-AI/v1", "https://models.example.org/Open-AI"},
             {"http://box:65535/a%20b/v1/c", "http://box:65535/a%20b/v1/c"},
         }) {
        const auto read = readServerAddress(typed);
        ASSERT_TRUE(read) << typed << ": " << read.error().message;
        EXPECT_EQ(*read, address) << typed;
        EXPECT_EQ(*readServerAddress(*read), address) << typed;
    }
}

TEST(ServerAddress, IsNoneWhereItCouldMeanSomethingElse) {
    for (const std::string typed : {"",
                                    "/",
                                    ":",
                                    "://",
                                    "http",
                                    "http:",
                                    "http:/",
                                    "http://",
                                    "http:///v1",
                                    "http://:8080",
                                    "http://.",
                                    "ollama",
                                    "example.org",
                                    "example.org:8080",
                                    "ftp://127.0.0.1",
                                    "file:///etc/passwd",
                                    "unix://x",
                                    "http://127.0.0.1:",
                                    "http://127.0.0.1:0",
                                    "http://127.0.0.1:65536",
                                    "http://127.0.0.1:+80",
                                    "http://127.0.0.1:8080:8080",
                                    "http://me@127.0.0.1",
                                    "http://me:secret@127.0.0.1",
                                    "http://a b",
                                    "http://a/ b",
                                    "http://a\n",
                                    "http://a/\x7f",
                                    "http://a?x=y",
                                    "http://a#x",
                                    "http://a/?x",
                                    "http://a\\b",
                                    "http://caf\xC3\xA9",
                                    "http://\xFF",
                                    "http://[::1",
                                    "http://::1",
                                    "http://[]",
                                    "http://[127.0.0.1]",
                                    "http://[::1]x",
                                    "http://[fe80::1%25eth0]",
                                    "--schema-in-prompt",
                                    "http://a/\"",
                                    "http://a,b"})
        EXPECT_FALSE(readServerAddress(typed)) << typed;
    EXPECT_FALSE(readServerAddress("http://a/" + std::string(2000, 'x')));
    EXPECT_EQ(readServerAddress("ftp://x").error().message,
              "\"ftp://x\" is no address of a server, such as http://127.0.0.1:8080");
}

} // namespace
} // namespace quillo
