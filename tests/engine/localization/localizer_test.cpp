/*
 * Checks how the localizer chooses a language and looks up a term, on a small set of language
 * files that the fixture puts in place of the real ones. English comes first in the list and so is
 * the fallback. Its terms are split over two files, one with flat keys and one with nested groups,
 * and both must end up under the same kind of path, such as "Test/no".
 */
#include "engine/localization/localizer.h"

#include "engine/resources/resources.h"
#include "support/world_test.h"

namespace orbika {

class LocalizerTest : public test::WorldTest {
protected:
    LocalizerTest() {
        Resources::Override("Localization/languages", R"json([
            {"Name": "English", "Code": "en"}, {"Name": "Portuguese (Brazil)", "Code": "pt-BR"},
            {"Name": "Hebrew", "Code": "he", "RightToLeft": true}, {"Name": "Latin", "Code": "la", "Enabled": false}])json");
        Resources::Override("Localization/English/test_a", R"({"Test/yes": "Yes"})");
        Resources::Override("Localization/English/test_b", R"({"Test": {"no": "No"}})");
        Resources::Override("Localization/Portuguese (Brazil)/test", R"({"Test/yes": "Sim"})");
        Resources::Override("Localization/Hebrew/test", R"({"Test/yes": "1 כן"})");
    }

    static Localizer& Texts() { return Global<Localizer>(); }
};

TEST_F(LocalizerTest, SwitchesLanguageAndFallsBackOnTheFirst) {
    int changes = 0;
    Texts().OnChanged.Add(this, [&] { ++changes; });

    EXPECT_FALSE(Texts().SetLanguage("Latin"));
    // The unlisted region falls back to plain English, which is already current, so nothing is
    // announced. Below, "portuguese" matches despite its case and its missing region.
    EXPECT_TRUE(Texts().SetLanguage("English (Canada)"));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(Texts().SetLanguage("portuguese"));

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Texts().CurrentLanguage().Region(), "Brazil");
    EXPECT_EQ(Texts().CurrentLanguage().RegionCode(), "BR");
    EXPECT_EQ(Texts().Translate("Test/yes"), "Sim");
    // The Portuguese file has no such term, so the English text is shown.
    EXPECT_EQ(Texts().Translate("Test/no"), "No");
}

TEST_F(LocalizerTest, OnlyRightToLeftTextsAreMarked) {
    Texts().SetLanguage("Hebrew");

    // U+200F, the right-to-left mark, goes in front because the text opens with a digit, which has
    // no strong direction of its own. The English fallback stays unmarked.
    EXPECT_EQ(Texts().Translate("Test/yes"), "\u200F1 כן");
    EXPECT_EQ(Texts().Translate("Test/no"), "No");
}

TEST_F(LocalizerTest, AMissingRequiredTermIsAFaultOnce) {
    EXPECT_EQ(Texts().TryTranslate("Test/maybe"), std::nullopt);
    EXPECT_EQ(Logs.Count("Test/maybe"), 0);

    // Translate shows the term itself and logs it on the first miss, whereas TryTranslate leaves
    // the miss to its caller.
    EXPECT_EQ(Texts().Translate("Test/maybe"), "Test/maybe");
    Texts().Translate("Test/maybe");
    EXPECT_EQ(Logs.Count("Test/maybe"), 1);
    Logs.Claim("Test/maybe");
}

TEST_F(LocalizerTest, ShowsTermsOnRequest) {
    Texts().ShowTerms = true;

    EXPECT_EQ(Texts().Translate("Test/yes"), "Test/yes");
}

TEST(ParametersTest, ValuesAreNotThemselvesSearchedForParameters) {
    // The value of a is "{[b]}" and stays as it is instead of becoming 2. The unknown x, the
    // numbered {0} and the unclosed "{[" pass through unchanged.
    EXPECT_EQ(ApplyParameters("{[a]} {[x]} {[b]} {0} {[", {{"a", "{[b]}"}, {"b", "2"}}), "{[b]} {[x]} 2 {0} {[");
}

}  // namespace orbika
