/*
 * Pins the exact texts that the formatters give for amounts and durations, mostly as tables of a
 * value and its text. Two families with functions of the same name are covered, and they differ in
 * suffixes, rounding and padding, so each test states which one it calls. The countdown alone
 * depends on the chosen language and therefore runs in a world.
 */
#include "framework/format/string_formatter.h"

#include <gtest/gtest.h>

#include "engine/localization/localizer.h"
#include "framework/services/localization.h"
#include "support/world_test.h"

namespace orbika::framework {
namespace {

using FormatCases = std::vector<std::pair<double, const char*>>;

// The formatter returns a std::string, so the expected literal is compared by content and not by
// address. The value is printed on failure, as the row could not be told otherwise.
void ExpectTexts(const std::function<std::string(double)>& format, const FormatCases& cases) {
    for (const auto& [value, text] : cases) EXPECT_EQ(format(value), text) << value;
}

TEST(StringFormatterTest, TheGamesIdleFormat) {
    using ModifiedStringFormatter::ToIdleFormat;
    // Below 1000 the decimals are cut, so 999.99 reads 999.9; from there on they are rounded, so
    // 999'999 is 999.999 thousand and reads 1000k without moving on to M. Letter pairs begin with
    // Aa at 1e27 and step by 1000, which makes 1e105 Ba. Infinity is held at the largest double,
    // about 1.798e308, or 179.8 of Dp at 1e306. Negative amounts and NaN read 0.
    ExpectTexts([](double amount) { return ToIdleFormat(amount); }, {{0, "0"},
                                                                     {-5, "0"},
                                                                     {NAN, "0"},
                                                                     {0.05, "0"},
                                                                     {0.5, "0.5"},
                                                                     {7, "7"},
                                                                     {100, "100"},
                                                                     {12.34, "12.3"},
                                                                     {999.99, "999.9"},
                                                                     {1000, "1k"},
                                                                     {1234, "1.2k"},
                                                                     {999'999, "1000k"},
                                                                     {12'345'678'901, "12.3G"},
                                                                     {3.4e28, "34Aa"},
                                                                     {1e105, "1Ba"},
                                                                     {INFINITY, "179.8Dp"}});
    // With no decimals, 120.7 is cut to 120, while a shortened half goes to the even digit: 5.5
    // becomes 6 and 2.5 becomes 2.
    ExpectTexts([](double amount) { return ToIdleFormat(amount, true, 0); },
                {{120.7, "120"}, {1'234'567, "1M"}, {5.5e9, "6G"}, {2.5e30, "2Ab"}});
    // The last argument lets four digits stand before the amount is shortened. The dot then both
    // groups the thousands and marks the decimal.
    EXPECT_EQ(ToIdleFormat(1234.56, true, 1, 4), "1.234.5");
}

// A stock, a use or a change of either reads whole and in full below a million, shortened past it with its sign, where
// a cast to an int read a power use of 3e9 as " --2147483648/m".
TEST(StringFormatterTest, TheWholeFigure) {
    // Fractions are cut toward zero, and -0.5 loses its sign with them. Shortened figures are cut
    // too: the largest double reads 179.7 here, where the idle format rounds it to 179.8.
    ExpectTexts(ModifiedStringFormatter::ToWholeFigure, {{0, "0"},
                                                         {7.9, "7"},
                                                         {-7.9, "-7"},
                                                         {-0.5, "0"},
                                                         {NAN, "0"},
                                                         {999'999.9, "999999"},
                                                         {1e6, "1M"},
                                                         {2'147'483'648, "2.1G"},
                                                         {3e9, "3G"},
                                                         {-3e9, "-3G"},
                                                         {1e30, "1Ab"},
                                                         {-INFINITY, "-179.7Dp"}});
    // Below a million with its decimals, and the whole figure from there on.
    ExpectTexts(
        [](double amount) { return ModifiedStringFormatter::ToFigure(amount, 2); },
        {{24.64, "24.64"}, {0.5, "0.50"}, {999'999.5, "999999.50"}, {8'820'000'000'060, "8.8T"}, {-3e9, "-3G"}});
    EXPECT_EQ(ModifiedStringFormatter::ToFigure(12.5, 0), "12");
}

TEST(StringFormatterTest, TheCoreIdleFormat) {
    using StringFormatter::ToIdleFormat;
    // In this family Aa already stands for 1e15, not 1e27. Thousands are rounded to whole numbers,
    // so 1634 reads 2K, while larger amounts keep one decimal.
    ExpectTexts([](double amount) { return ToIdleFormat(amount, true, 1, 3); },
                {{1234, "1K"}, {1634, "2K"}, {999'999, "1000K"}, {1'234'567'890, "1.2B"}, {7.89e15, "7.9Aa"}});
    // The cast selects the float overload, which has defaults of its own: two decimals for 5.25
    // and for shortened amounts, none for 12.5.
    ExpectTexts([](double amount) { return ToIdleFormat(static_cast<float>(amount)); },
                {{5.25, "5.25"}, {12.5, "12"}, {1234.5, "1.23K"}, {1'234'567, "1.23M"}});
    // Called with whole numbers, 1999 is cut to 1K, where the double above was rounded.
    EXPECT_EQ(ToIdleFormat(1999, 1), "1K");
}

TEST(StringFormatterTest, FixedDigits) {
    using namespace ModifiedStringFormatter;
    // Aims at three digits in all: 12.345 keeps one decimal and -1.256 two. The whole part is kept
    // in full, so 1234.4 gives four digits, and no zeros are added to 0.5.
    ExpectTexts([](double amount) { return ToFixedDigitsFormat(amount); },
                {{12.345, "12.3"}, {0.5, "0.5"}, {1234.4, "1234"}, {0, "0"}, {-1.256, "-1.26"}});
    // A gain of 0.25 is shown as the factor 1 + 0.25, here with a comma for the decimals.
    EXPECT_EQ(ToProductivityFormat(0.25f, 3, 2, false), "1,25");
}

// The game's texts in the language chosen, as the game's localization service gives them.
class ShippedTexts : public Object, public ILocalization {
public:
    // Reports success for any term, so whatever the localizer returns is taken as the translation.
    bool TryGetTranslation(std::string_view term, std::string& translation) override {
        translation = GetTranslation(term);
        return true;
    }
    std::string GetTranslation(std::string_view term) override { return Global<Localizer>().Translate(term); }
};

class CountdownTextTest : public test::WorldTest {};

// The countdown of a run, a chest or an upgrade names its days as an expedition's card does, where German read "01d".
TEST_F(CountdownTextTest, NamesTheDaysInThePlayersLanguage) {
    ShippedTexts texts;
    for (const auto& [language, cases] :
         {std::pair{
              "English",
              FormatCases{
                  {0, "00s"}, {420, "07m 00s"}, {3725, "01h 02m 05s"}, {90'061, "01d 01h 01m 01s"}, {-65, "05s"}}},
          std::pair{"German",
                    FormatCases{{3725, "01h 02m 05s"}, {90'061, "01T 01h 01m 01s"}, {864'000, "10T 00h 00m 00s"}}}}) {
        // The language must be set before formatting, as the unit letters are looked up during the
        // call. 90'061 seconds are one each of day, hour, minute and second, so the German row
        // shows the day's T beside unchanged h, m and s.
        ASSERT_TRUE(Global<Localizer>().SetLanguage(language));
        ExpectTexts([&texts](double seconds) { return ModifiedStringFormatter::HumanTimeFormat(texts, seconds); },
                    cases);
    }
}

TEST(StringFormatterTest, Durations) {
    // The list supplies the letter for days: 172'805 seconds are two days and 5 seconds. Parts are
    // not padded, except that zero has a fixed text of its own.
    ExpectTexts([](double seconds) { return StringFormatter::ToHumanTimeFormat(seconds, true, {"D"}); },
                {{3605, "1h:0m:5s"}, {172'805, "2D:0h:0m:5s"}, {0, "00m:00s"}});
    ExpectTexts([](double seconds) { return StringFormatter::ToHumanTimeFormat(seconds); },
                {{3725, "1:2:5"}, {0, "00:00"}});
    // At most two parts are shown and zero parts are skipped, so 3605 goes from hours straight to
    // seconds. Zero itself still gives 0s and not an empty text.
    ExpectTexts([](double seconds) { return StringFormatterExtension::ToHumanTimeFormat(seconds, " ", true, 2, true); },
                {{3725, "1h 2m"}, {3605, "1h 5s"}, {3600, "1h"}, {0, "0s"}});
    // Every part from the first that is not zero, as an expedition's setup shows its length: a day and more too.
    ExpectTexts([](double seconds) { return StringFormatterExtension::ToHumanTimeFormat(seconds, " ", true); },
                {{0, "0s"},
                 {59, "59s"},
                 {300, "5m 0s"},
                 {3600, "1h 0m 0s"},
                 {86'399, "23h 59m 59s"},
                 {86'400, "1d 0h 0m 0s"},
                 {2'592'000, "30d 0h 0m 0s"}});
    // The vector holds hours and minutes. The fraction of 1.9 hours is dropped, and 90 minutes
    // carry over: 1:00 + 1:30 = 2:30.
    EXPECT_EQ(TimeFormatter::ToTimeSpan(Vec2(1.9f, 90)), TimeSpan(2, 30, 0));
}

}  // namespace
}  // namespace orbika::framework
