/*
 * Implements the translation and language services on top of the global Localizer and binds both
 * as shared singletons. The boot command injects ILanguageService, and LanguageService reads the
 * saved language at that moment and applies it through SetLanguage. Later the save service's
 * OnSaveAll event makes it write the current language back under the same key.
 */
#include "framework/localization/localization_installer.h"

#include "engine/core/world.h"
#include "engine/localization/localizer.h"
#include "framework/services/localization.h"
#include "persistence/api/save_service.h"

namespace orbika::framework {

// Answers from the engine's tables.
class Localization : public Object, public ILocalization {
public:
    // A failed lookup overwrites `translation` with an empty text, so a default placed there
    // beforehand is lost. Only the return value tells a missing term from one whose text is empty.
    bool TryGetTranslation(std::string_view term, std::string& translation) override {
        const std::optional<std::string> found = Global<Localizer>().TryTranslate(term);
        translation = found.value_or("");
        return found.has_value();
    }
    std::string GetTranslation(std::string_view term) override { return Global<Localizer>().Translate(term); }
};

// Switches the engine's language. The choice is saved with the next save-all, not at the switch.
class LanguageService : public Object, public ILanguageService {
public:
    void SetLanguage(const std::string& language) override {
        // No event is raised when the engine's call gives false. Otherwise listeners receive the
        // name as it was requested.
        if (Global<Localizer>().SetLanguage(language)) OnLanguageChanged.Invoke(language);
    }
    void SetLanguageByCode(const std::string& languageCode) override {
        const Language* language = Global<Localizer>().FindLanguageByCode(languageCode);
        // A known code is turned into its name: with a language named "French" whose code is "fr",
        // "fr" becomes "French". An unknown code is passed on as if it were a name, which leaves
        // the decision to the engine.
        SetLanguage(language ? language->Name : languageCode);
    }
    std::vector<std::string> GetAllLanguages() override { return OfAllLanguages(&Language::Name); }
    std::vector<std::string> GetAllLanguagesCode() override { return OfAllLanguages(&Language::Code); }

    std::string GetCurrentLanguage() override { return Current().Name; }
    std::string GetCurrentLanguageCode() override { return Current().Code; }
    std::string GetCurrentLanguageRegion() override { return Current().Region(); }
    std::string GetCurrentLanguageRegionCode() override { return Current().RegionCode(); }
    std::string GetCurrentLanguageCulture() override { return Current().Code; }
    std::string GetCurrentOSLanguage() override { return Global<Localizer>().DeviceLanguage(); }

private:
    static constexpr const char* kSaveKey = "Language";

    static const Language& Current() { return Global<Localizer>().CurrentLanguage(); }
    // The pointer to member picks the field, so names and codes are both listed in the order of
    // Languages().
    static std::vector<std::string> OfAllLanguages(std::string Language::*field) {
        std::vector<std::string> texts;
        for (const Language& language : Global<Localizer>().Languages()) texts.push_back(language.*field);
        return texts;
    }

    void OnInjected() override {
        _saveService->OnSaveAll.Add(this, &LanguageService::SaveLanguage);
        // With nothing saved, the engine's language stays as it is. A saved one takes the normal
        // path and can therefore raise OnLanguageChanged during injection.
        if (const auto saved = _saveService->Load<std::string>(kSaveKey)) SetLanguage(*saved);
    }
    // Stores the name, because that is what SetLanguage expects when the value is loaded again.
    void SaveLanguage() { _saveService->Save(GetCurrentLanguage(), kSaveKey); }

    Inject<persistence::ISaveService> _saveService{this};
};

std::vector<CommandType> LocalizationInstaller::BootSequenceCommands() const {
    return CommandTypes<InjectCommand<ILanguageService>>();
}

void LocalizationInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<LanguageService, ILanguageService>(Scope::Shared);
    injector.BindSingleton<Localization, ILocalization>(Scope::Shared);
}

}  // namespace orbika::framework
