/*
 * Declares a cheat panel with two groups, one for switching the current language and one for
 * showing terms. Language calls go to the injected ILanguageService, while the term toggle writes
 * straight to the global Localizer. Hidden getters, operations and listeners supply the visible
 * entries, which refer to them by id in DependsOn, so an id has to be changed in both places.
 */
#include "cheats/api/cheat_set.h"
#include "engine/localization/localizer.h"
#include "framework/localization/localization_installer.h"
#include "framework/services/localization.h"

namespace orbika::framework {

// Lets a tester choose the language, and see terms in place of their texts.
class LocalizationCheats : public cheats::CheatSet {
public:
    static cheats::CheatClass Class() { return {.Name = "Localization", .SortingOrder = 320}; }

private:
    void Declare() override {
        auto language = Group("current_language", "Select current language");
        language.Dropdown("language_enum", "", &LocalizationCheats::GetLanguageList)
            .DependsOn("language_get", "language_operation");
        language.DataGetter("language_get", "", &LocalizationCheats::GetLanguageState).Hidden();
        language.Operation("language_operation", "", &LocalizationCheats::SwitchLanguage)
            .DependsOn("language_get")
            .Hidden();

        auto utilities = Group("localization_utilities", "Localization Utilities");
        utilities.Toggle("language_display_key_toggle", "Display Keys", &LocalizationCheats::ToggleDisplayKeys)
            .DependsOn("language_display_key_get", "language_display_key_listen");
        utilities.DataGetter("language_display_key_get", "", [] { return Global<Localizer>().ShowTerms; }).Hidden();
        utilities.Listener("language_display_key_listen", _onDisplayKeysChanged);
    }

    std::vector<std::string> GetLanguageList() const { return _languages->GetAllLanguages(); }
    // Compares names, not codes, and so matches the entries that GetLanguageList gives.
    bool GetLanguageState(const std::string& language) const { return language == _languages->GetCurrentLanguage(); }
    void SwitchLanguage(const std::string& language) { _languages->SetLanguage(language); }

    // The flag flips before the event is raised, so a listener that reads ShowTerms gets the new
    // value. The retranslation also has to follow the flip, or it would still work with the old
    // flag.
    void ToggleDisplayKeys() {
        Localizer& localizer = Global<Localizer>();
        localizer.ShowTerms = !localizer.ShowTerms;
        _onDisplayKeysChanged.Invoke();
        localizer.RetranslateAll();
    }

    Inject<ILanguageService> _languages{this};
    Event<> _onDisplayKeysChanged;
};

void RegisterLocalizationCheats() { cheats::RegisterCheatClass<LocalizationCheats>(); }

}  // namespace orbika::framework
