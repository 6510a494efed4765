#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/log.h"

namespace orbika::test {
namespace {

using namespace std::string_literals;

// Every line of the log reaches every sink with its control characters escaped, whatever text from outside the game it
// holds (a published config's name, a file's): a NUL, which cut the line short where it was read as a C string and
// was written as a raw byte into the log's file, a terminal's escape, which changed its colours, a carriage return and
// a DEL. A line's own breaks and tabs, and text beyond ASCII, are as written.
TEST(LogTest, ALineReachesEverySinkWithItsControlCharactersEscaped) {
    const struct {
        std::string Written;
        std::string Received;
    } rows[] = {
        {"Prefabs/Modules/Power\0Module names no room"s, R"(Prefabs/Modules/Power\x00Module names no room)"},
        {"\x1b[31mred\x1b[0m", R"(\x1b[31mred\x1b[0m)"},
        {"a\rb\x7f\x01", R"(a\x0db\x7f\x01)"},
        {"two\nlines\tand a tab, Grüße", "two\nlines\tand a tab, Grüße"},
    };
    for (const auto& row : rows) {
        std::vector<std::string> first;
        std::vector<std::string> second;
        const LogSink one([&](LogType, std::string_view text) { first.emplace_back(text); });
        const LogSink other([&](LogType, std::string_view text) { second.emplace_back(text); });
        Log::Warning("{}", row.Written);
        EXPECT_THAT(first, testing::ElementsAre(row.Received)) << row.Received;
        EXPECT_EQ(second, first) << row.Received;
    }
}

}  // namespace
}  // namespace orbika::test
