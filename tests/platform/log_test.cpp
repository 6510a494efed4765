#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log.h"

namespace orbika::test {
namespace {

using namespace std::string_literals;

// Every line of the log reaches every sink with its control characters escaped, whatever text from outside the game it
// holds (a published config's name, a file's): a NUL, which cut the line short where it was read as a C string and
// was written as a raw byte into the log's file, a terminal's escape, which changed its colours, a carriage return, a
// DEL and a break, which made what followed it a line of its own, as a warning forged in a name. Tabs and text beyond
// ASCII are as written.
TEST(LogTest, ALineReachesEverySinkWithItsControlCharactersEscaped) {
    const struct {
        std::string Written;
        std::string Received;
    } rows[] = {
        {"Prefabs/Modules/Power\0Module names no room"s, R"(Prefabs/Modules/Power\x00Module names no room)"},
        {"\x1b[31mred\x1b[0m", R"(\x1b[31mred\x1b[0m)"},
        {"a\rb\x7f\x01", R"(a\x0db\x7f\x01)"},
        {"a name\n[   6.08] warning: forged", R"(a name\x0a[   6.08] warning: forged)"},
        {"two\r\nlines\tand a tab, Grüße", R"(two\x0d\x0alines)"
                                           "\tand a tab, Grüße"},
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

// A line's breaks are those of its format, which the game writes; text formatted into it, and a line handed whole, as
// the services' loggers and an exception's are, never breaks it, where a name or a peer's answer holding a break
// began a line that read as the game's own.
TEST(LogTest, ALineBreaksOnlyWhereItsFormatDoes) {
    std::vector<std::string> lines;
    const LogSink sink([&](LogType, std::string_view text) { lines.emplace_back(text); });
    const std::string forged = "x\n[   6.08] warning: forged";
    Log::Info("{} caught:\nModule: {}", std::string_view(forged), "a\nb");
    Log::Error("{:>4}|{}|{}", "\n", 7, forged.c_str());
    Log::Write(LogType::Warning, "[RC] failed.\n" + forged);
    try {
        throw std::runtime_error(forged);
    } catch (...) {
        Log::CurrentException("a frame");
    }
    EXPECT_THAT(lines, testing::ElementsAre(R"(x\x0a[   6.08] warning: forged caught:)"
                                            "\n"
                                            R"(Module: a\x0ab)",
                                            R"(\x0a|7|x\x0a[   6.08] warning: forged)",
                                            R"([RC] failed.\x0ax\x0a[   6.08] warning: forged)",
                                            R"(Exception in a frame: x\x0a[   6.08] warning: forged)"));
}

}  // namespace
}  // namespace orbika::test
