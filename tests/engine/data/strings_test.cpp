/*
 * Checks text helpers that work on characters rather than bytes, using letters outside ASCII,
 * malformed UTF-8 and empty pieces. It also covers the article a type name takes and the reading
 * of HTML colours.
 */
#include "engine/data/strings.h"

#include <gmock/gmock.h>

namespace orbika {

TEST(StringsTest, CaseFollowsTheAlphabet) {
    // The division sign lies among the Latin letters in Unicode but has no case, so it must stay.
    // The final sigma shares its capital with the ordinary one.
    EXPECT_EQ(ToUpper("ёж, élan ÷ łódź, ήλιος 7 🚀"), "ЁЖ, ÉLAN ÷ ŁÓDŹ, ΉΛΙΟΣ 7 🚀");
    EXPECT_EQ(ToLower("ЁЖ ŸA"), "ёж ÿa");
    // An apostrophe starts no new word, and an all-capital word such as EVA is left alone, while
    // "hQ" becomes "Hq".
    EXPECT_EQ(ToTitleCase("the crew's hQ, EVA suit"), "The Crew's Hq, EVA Suit");
}

TEST(StringsTest, MalformedBytesAreReplacedAndCharactersStayWhole) {
    // A stray continuation byte, an overlong pair and a cut-off sequence each give one replacement
    // character.
    EXPECT_EQ(DecodeUtf8("\x80-\xC0\xAF-\xE2\x82"), U"\uFFFD-\uFFFD-\uFFFD");
    EXPECT_EQ(Substring("añb€c", 1, 3), "ñb€");
    EXPECT_EQ(Substring("añ", 5, 3), "");
}

TEST(StringsTest, SplitsAndReplaces) {
    EXPECT_THAT(Split("a,,b,", ','), testing::ElementsAre("a", "", "b", ""));
    EXPECT_EQ(Join(SplitNonEmpty("a,,b,", ','), "--"), "a--b");
    // Replaced text is not searched again, or this would never end.
    EXPECT_EQ(ReplaceAll("aXaa", "a", "aa"), "aaXaaaa");
    EXPECT_EQ(Trim(" \ta b\n"), "a b");
}

// A type's name takes the article that it is said with, where "a EModuleState" was written for every name.
TEST(StringsTest, ANameTakesTheArticleThatItIsSaidWith) {
    const std::pair<const char*, const char*> cases[] = {{"EModuleState", "an EModuleState"},
                                                         {"eAdsPlaceholderType", "an eAdsPlaceholderType"},
                                                         {"Ore", "an Ore"},
                                                         {"AdFormat", "an AdFormat"},
                                                         {"Rarity", "a Rarity"},
                                                         {"LockStatuses", "a LockStatuses"},
                                                         {"UnitKind", "a UnitKind"},
                                                         {"Upgrade", "an Upgrade"},
                                                         {"SDKState", "an SDKState"},
                                                         {"TypeName", "a TypeName"}};
    for (const auto& [name, said] : cases) EXPECT_EQ(WithArticle(name), said);
}

TEST(StringsTest, HtmlColours) {
    // Three digits are doubled, f80 to FF8800, and a missing alpha becomes FF.
    const std::pair<const char*, const char*> cases[] = {
        {"#1a2B3c", "1A2B3CFF"}, {"1A2B3C80", "1A2B3C80"}, {"#f80", "FF8800FF"}, {"Red", "FF0000FF"}};
    for (const auto& [text, rgba] : cases) EXPECT_EQ(ToHtmlRgba(ParseHtmlColor(text).value()), rgba);
    for (const char* text : {"", "#12345", "#12345G", "#-12345"}) EXPECT_FALSE(ParseHtmlColor(text)) << text;
}

}  // namespace orbika
