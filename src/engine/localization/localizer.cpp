/*
 * Loads the list of languages and their tables of texts, picks the current language and looks
 * terms up. Reload runs the whole chain: the list, the choice of a language, then the tables;
 * SetLanguage repeats only the last step. Loading tables ends by raising OnChanged, when the new
 * texts are already in place for the listeners. The choice and the loading both use the first
 * language as a fallback, so the list must never be empty. A JsonError is logged, and loading goes
 * on with what remains.
 */
#include "engine/localization/localizer.h"

#include "engine/core/world.h"
#include "engine/data/strings.h"
#include "engine/records/archive.h"
#include "engine/resources/resources.h"
#include "platform/device.h"
#include "platform/host.h"
#include "platform/log.h"

namespace orbika {
namespace {

constexpr const char* kLocalizationFolder = "Localization/";
constexpr const char* kLanguageList = "Localization/languages";
// Labels order their characters themselves. This mark makes a text run from the right even when it begins with a
// number or a Latin name.
constexpr const char* kRightToLeftMark = "\u200F";

constexpr char kRegionInName = '(';
constexpr char kRegionInCode = '-';

// Without a mark, find gives npos and the whole text is kept. "Portuguese (Brazil)" becomes
// "Portuguese", with the space trimmed off.
std::string_view WithoutRegion(std::string_view text, char regionMark) {
    return TrimView(text.substr(0, text.find(regionMark)));
}

// The result is a view into the given text and must not outlive it. For a name it still ends in
// the closing bracket, which Region removes.
std::string_view RegionOf(std::string_view text, char regionMark) {
    const size_t mark = text.find(regionMark);
    return mark == std::string_view::npos ? std::string_view() : text.substr(mark + 1);
}

// Tries the closest match first: the full text, then the text without its region, then any
// language that shares the base. With "pt-BR" as the only Portuguese, "pt-PT" fails the first two
// and finds it by the base "pt"; a plain "pt" in the list would have won earlier. The pointer
// leads into the given vector and dangles once that is refilled.
const Language* MatchLanguage(const std::vector<Language>& languages, std::string Language::*field,
                              std::string_view wanted, char regionMark) {
    for (const std::string_view exact : {wanted, WithoutRegion(wanted, regionMark)}) {
        for (const Language& language : languages) {
            if (EqualsIgnoreCase(language.*field, exact)) return &language;
        }
    }
    for (const Language& language : languages) {
        if (EqualsIgnoreCase(WithoutRegion(language.*field, regionMark), WithoutRegion(wanted, regionMark))) {
            return &language;
        }
    }
    return nullptr;
}

}  // namespace

void Language::Fields(Archive& a) {
    a.Required("Name", Name);
    a.Required("Code", Code);
    a("RightToLeft", RightToLeft);
    a("Enabled", Enabled);
}

std::string Language::Region() const { return ReplaceAll(RegionOf(Name, kRegionInName), ")", ""); }

std::string Language::RegionCode() const { return std::string(RegionOf(Code, kRegionInCode)); }

Localizer::Localizer() { Reload(); }

void Localizer::Reload() {
    LoadLanguages();
    // A reload keeps the current language if it is still listed and enabled. The device's language
    // is asked for only when it is not.
    const Language* language = FindLanguage(_current.Name);
    if (!language) language = FindLanguageByCode(CurrentHost().Device().Language);
    // Stored as a copy, so refilling _languages does not touch it.
    _current = language ? *language : _languages.front();
    LoadTerms();
}

std::string Localizer::Translate(std::string_view term) {
    if (std::optional<std::string> text = TryTranslate(term)) return std::move(*text);
    // emplace reports an insertion only the first time, which limits the fault to one for each
    // term. An empty term is never reported.
    if (!term.empty() && _reported.emplace(term).second) Log::Fault("The term \"{}\" has no text.", term);
    return std::string(term);
}

std::optional<std::string> Localizer::TryTranslate(std::string_view term) const {
    const auto found = _terms.find(std::string(term));
    if (found == _terms.end()) return std::nullopt;
    // Even when terms are shown, one without a text still counts as missing.
    return ShowTerms ? found->first : found->second;
}

const Language* Localizer::FindLanguage(std::string_view name) const {
    return MatchLanguage(_languages, &Language::Name, name, kRegionInName);
}

const Language* Localizer::FindLanguageByCode(std::string_view code) const {
    return MatchLanguage(_languages, &Language::Code, code, kRegionInCode);
}

bool Localizer::SetLanguage(std::string_view name) {
    const Language* language = FindLanguage(name);
    // Compares with the name as listed, so asking for the current language in another case loads
    // nothing and raises no event, yet still returns true.
    if (language && language->Name != _current.Name) {
        _current = *language;
        LoadTerms();
    }
    return language != nullptr;
}

std::string Localizer::DeviceLanguage() const {
    const std::string& code = CurrentHost().Device().Language;
    const Language* language = FindLanguageByCode(code);
    return language ? language->Name : code;
}

void Localizer::LoadLanguages() {
    _languages.clear();
    try {
        const Json list = Json::Parse(Resources::LoadText(kLanguageList).value_or(""), kLanguageList);
        _languages = FromJson<std::vector<Language>>(list, ReadMode::Strict);
    } catch (const JsonError& error) {
        Log::Fault("{}", error.what());
    }
    // Disabled languages go before anything looks at the list, so the first enabled one is the
    // fallback for missing texts.
    std::erase_if(_languages, [](const Language& language) { return !language.Enabled; });
    // Keeps front() valid for Reload and LoadTerms when the list could not be read or holds
    // nothing enabled.
    if (_languages.empty()) _languages.push_back({"English", "en"});
}

void Localizer::LoadTerms() {
    _terms = LoadTable(_current);
    // merge moves over only the terms that are not there yet, so the current language's own texts
    // win.
    if (_current.Name != _languages.front().Name) _terms.merge(LoadTable(_languages.front()));
    RetranslateAll();
}

Localizer::Table Localizer::LoadTable(const Language& language) {
    Table table;
    for (const Resources::File& file : Resources::ListFiles(kLocalizationFolder + language.Name, "json")) {
        // The try is inside the loop so that one bad file does not keep the others from loading.
        try {
            AddTerms(table, Json::Parse(Resources::Read(file), file.Path), "");
        } catch (const JsonError& error) {
            Log::Fault("{}", error.what());
        }
    }
    // Done for each table before the merge, so texts borrowed from the first language follow that
    // language's direction and not the current one's. Empty texts stay empty.
    for (auto& [term, text] : table) {
        if (language.RightToLeft && !text.empty()) text.insert(0, kRightToLeftMark);
    }
    return table;
}

// Nested groups are flattened by growing the prefix: in {"Shop": {"buy": "Buy"}} the inner call
// gets "Shop/" and stores "Shop/buy".
void Localizer::AddTerms(Table& table, const Json& group, const std::string& prefix) {
    for (const auto& [name, value] : group.Members()) {
        if (value.IsObject()) {
            AddTerms(table, value, prefix + name + "/");
            continue;
        }
        // emplace leaves an existing entry alone, so the first text read stays. A repeat with the
        // same text passes silently.
        const auto [entry, isNew] = table.emplace(prefix + name, value.AsString());
        if (!isNew && entry->second != value.AsString()) {
            Log::Warning("{}: the term already has another text, which it keeps.", value.Place());
        }
    }
}

// Works from left to right and builds a separate result, so a parameter's value that itself
// contains "{[" is not expanded again.
std::string ApplyParameters(std::string_view text, const OrderedMap<std::string, std::string>& parameters) {
    constexpr std::string_view kOpen = "{[";
    constexpr std::string_view kClose = "]}";
    std::string result;
    for (size_t open; (open = text.find(kOpen)) != std::string_view::npos;) {
        const size_t nameStart = open + kOpen.size();
        const size_t close = text.find(kClose, nameStart);
        // An opening without a close ends the search, and the rest is appended as it stands.
        if (close == std::string_view::npos) break;
        const size_t end = close + kClose.size();
        const std::string* value = parameters.TryGet(std::string(text.substr(nameStart, close - nameStart)));
        // Copies up to the placeholder if it has a value, else through its end. With only n = 5,
        // "{[x]} of {[n]}" first yields "{[x]}" and then " of " and "5".
        result += text.substr(0, value ? open : end);
        if (value) result += *value;
        text.remove_prefix(end);
    }
    return result.append(text);
}

}  // namespace orbika
