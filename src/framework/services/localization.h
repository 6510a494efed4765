#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/data/format.h"
#include "framework/services/null_object.h"

namespace orbika::framework {

// One named argument of a localized text.
struct LocalizationParam {
    std::string Name;
    std::string Value;
};

// Turns a term, such as "Shop/title", into its text in the current language.
class ILocalization {
public:
    virtual ~ILocalization() = default;

    virtual bool TryGetTranslation(std::string_view term, std::string& translation) = 0;
    virtual std::string GetTranslation(std::string_view term) = 0;

    // The translation, or else the key itself, with "{0}", "{1}"... filled in. A text that does not fit its items is
    // logged and comes back unfilled.
    template <class... Items>
    std::string GetLocale(std::string_view key, const Items&... items) {
        return GetLocaleOfList(key, std::vector<FormatArg>{FormatArg(items)...});
    }
    std::string GetLocaleOfList(std::string_view key, std::span<const FormatArg> items);
};

// Knows the languages, switches between them and remembers the player's choice.
class ILanguageService {
public:
    virtual ~ILanguageService() = default;

    // A language that the game does not have is ignored.
    virtual void SetLanguage(const std::string& language) = 0;
    virtual void SetLanguageByCode(const std::string& languageCode) = 0;
    virtual std::vector<std::string> GetAllLanguages() = 0;
    virtual std::vector<std::string> GetAllLanguagesCode() = 0;

    virtual std::string GetCurrentLanguage() = 0;
    virtual std::string GetCurrentLanguageCode() = 0;
    virtual std::string GetCurrentLanguageRegion() = 0;
    virtual std::string GetCurrentLanguageRegionCode() = 0;
    // The culture's name, such as "en-US".
    virtual std::string GetCurrentLanguageCulture() = 0;
    virtual std::string GetCurrentOSLanguage() = 0;

    Event<std::string> OnLanguageChanged;
};

class NullLocalization : public NullObject, public ILocalization {
public:
    bool TryGetTranslation(std::string_view, std::string& translation) override {
        translation.clear();
        return Neutral<bool>();
    }
    std::string GetTranslation(std::string_view) override { return Neutral<std::string>(); }
};

class NullLanguageService : public NullObject, public ILanguageService {
public:
    void SetLanguage(const std::string&) override { PrintDebugWarning(); }
    void SetLanguageByCode(const std::string&) override { PrintDebugWarning(); }
    std::vector<std::string> GetAllLanguages() override { return Neutral<std::vector<std::string>>(); }
    std::vector<std::string> GetAllLanguagesCode() override { return Neutral<std::vector<std::string>>(); }

    std::string GetCurrentLanguage() override { return Neutral<std::string>(); }
    std::string GetCurrentLanguageCode() override { return Neutral<std::string>(); }
    std::string GetCurrentLanguageRegion() override { return Neutral<std::string>(); }
    std::string GetCurrentLanguageRegionCode() override { return Neutral<std::string>(); }
    // The process writes every number and date the same way, whatever the device is set to.
    std::string GetCurrentLanguageCulture() override {
        PrintDebugWarning();
        return "en-US";
    }
    std::string GetCurrentOSLanguage() override { return Neutral<std::string>(); }
};

}  // namespace orbika::framework
