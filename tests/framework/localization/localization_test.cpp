/*
 * Checks the choice of language and the lookup of texts against overridden resources: a list of
 * two languages and one term file for each. The fixture sets the overrides before it boots. A term
 * is addressed by group and key, as in T/hi, and its text differs between the languages so that a
 * switch can be seen.
 */
#include <gmock/gmock.h>

#include "engine/resources/resources.h"
#include "engine/text/text.h"
#include "framework/localization/localize_view.h"
#include "support/context_test.h"

namespace orbika::framework {
namespace {

class LocalizationTest : public test::ContextTest {
protected:
    LocalizationTest() {
        Resources::Override("Localization/languages",
                            R"json([{"Name": "English", "Code": "en"}, {"Name": "French", "Code": "fr"}])json");
        Resources::Override("Localization/English/test", R"({"T": {"hi": "Hello {[who]}", "odd": "{0} of {2}"}})");
        Resources::Override("Localization/French/test", R"({"T": {"hi": "Salut {[who]}"}})");
        Boot();
    }
};

TEST_F(LocalizationTest, TheChoiceIsSavedOnlyWithASaveAll) {
    std::vector<std::string> changes;
    ILanguageService& languages = Get<ILanguageService>();
    languages.OnLanguageChanged.Add(this, [&](const std::string& name) { changes.push_back(name); });

    // An unknown name raises no change event, so French, chosen by its code, is the only entry in
    // the list.
    languages.SetLanguage("Martian");
    languages.SetLanguageByCode("fr");
    EXPECT_THAT(changes, ::testing::ElementsAre("French"));
    EXPECT_FALSE(Saves.Load<std::string>("Language"));

    Saves.SaveAll(false);
    EXPECT_EQ(Saves.Load<std::string>("Language"), "French");
}

TEST_F(LocalizationTest, TheSavedLanguageIsAppliedWhenTheServiceIsMade) {
    Saves.Save(std::string("French"), "Language");
    // Saving after the boot is early enough, because the service is first made by this Get and
    // reads the saved name then.
    EXPECT_EQ(Get<ILanguageService>().GetCurrentLanguageCode(), "fr");
}

TEST_F(LocalizationTest, GetLocaleFallsBackToTheKeyAndSurvivesABadFormat) {
    ILocalization& texts = Get<ILocalization>();
    // With no such term, the key itself serves as the pattern and still has its arguments filled
    // in.
    EXPECT_EQ(texts.GetLocale("No {0} term", "such"), "No such term");
    // The pattern uses arguments 0 and 2. Three arguments give "1 of 3"; with two there is nothing
    // at index 2, so the raw pattern comes back and the log notes the term with its argument
    // count.
    EXPECT_EQ(texts.GetLocale("T/odd", 1, 2, 3), "1 of 3");
    EXPECT_EQ(texts.GetLocale("T/odd", 1, 2), "{0} of {2}");
    EXPECT_TRUE(Logs.Contains("[Localization] Locale error :: [T/odd + format(2)] - "));
}

TEST_F(LocalizationTest, ALocalizeViewKeepsItsParametersAcrossLanguages) {
    SceneObject& label = Root().AddChild("Label");
    const Text& text = label.AddComponent<Text>();
    LocalizeView& view = label.AddComponent<LocalizeView>();

    view.SetTermWithParams("T/hi", {{"who", "Ada"}, {"", "ignored"}});
    EXPECT_EQ(text.GetText(), "Hello Ada");
    view.SetParams({{"who", "Bo"}});
    EXPECT_EQ(text.GetText(), "Hello Bo");
    // The view renews its text on a language change from the parameters set last, so Bo is kept
    // without another call.
    Get<ILanguageService>().SetLanguage("French");
    EXPECT_EQ(text.GetText(), "Salut Bo");
    // Setting parameters twice must reuse the one component that holds them.
    EXPECT_EQ(label.GetComponents<LocalizationParamsView>().size(), 1);
}

}  // namespace
}  // namespace orbika::framework
