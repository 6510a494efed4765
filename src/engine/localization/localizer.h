#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/event.h"
#include "engine/data/ordered_map.h"

namespace orbika {

class Archive;
class Json;

// One entry of assets/Localization/languages.json.
struct Language {
    // Such as "Portuguese (Brazil)". It is also the name of the folder that holds the language's tables.
    std::string Name;
    // Such as "pt-BR".
    std::string Code;
    bool RightToLeft = false;
    bool Enabled = true;

    void Fields(Archive& a);
    // "Brazil" and "BR"; empty for a language without a region.
    std::string Region() const;
    std::string RegionCode() const;
};

// The game's texts by term, such as "Shop/buy": `Global<Localizer>()`. A language's table is merged from all the files
// in assets/Localization/<language>/, so that each feature owns one. They hold {"Shop/buy": "Buy"} or, the same thing,
// {"Shop": {"buy": "Buy"}}. The first language listed supplies whatever another lacks.
class Localizer {
public:
    // Starts in the device's language if the game has it, else in the first.
    Localizer();

    // Raised when every text on the screen should be translated again.
    Event<> OnChanged;
    void RetranslateAll() { OnChanged.InvokeGuarded(); }

    // A text that must exist: a missing one is reported as a fault, once, and shows as its term.
    std::string Translate(std::string_view term);
    // A text that may not.
    std::optional<std::string> TryTranslate(std::string_view term) const;

    // The enabled languages. A name matches in any case and, failing that, without its region.
    const std::vector<Language>& Languages() const { return _languages; }
    const Language* FindLanguage(std::string_view name) const;
    const Language* FindLanguageByCode(std::string_view code) const;
    const Language& CurrentLanguage() const { return _current; }
    // Tells whether there is such a language.
    bool SetLanguage(std::string_view name);
    // Its name if the game has it, else its code.
    std::string DeviceLanguage() const;

    // For testers: terms in place of their texts. It shows after `RetranslateAll`.
    bool ShowTerms = false;

    // Reads the files again.
    void Reload();

private:
    using Table = std::unordered_map<std::string, std::string>;

    void LoadLanguages();
    void LoadTerms();
    static Table LoadTable(const Language& language);
    static void AddTerms(Table& table, const Json& group, const std::string& prefix);

    std::vector<Language> _languages;
    Language _current;
    Table _terms;
    std::unordered_set<std::string> _reported;
};

// Replaces each "{[name]}" in a text by the parameter of that name, and leaves those it has none for.
std::string ApplyParameters(std::string_view text, const OrderedMap<std::string, std::string>& parameters);

}  // namespace orbika
