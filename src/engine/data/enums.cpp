#include "engine/data/enums.h"

#include <algorithm>

#include "engine/data/numbers.h"
#include "engine/data/strings.h"

namespace orbika {
namespace {

std::string_view Unqualified(std::string_view name) { return name.substr(name.rfind(':') + 1); }

}  // namespace

void EnumTable::Fill(std::string_view typeName, std::string_view names, std::initializer_list<int64_t> values) {
    _typeName = Unqualified(typeName);
    for (const int64_t value : values) {
        const size_t comma = names.find(',');
        _entries.push_back({value, Unqualified(TrimView(names.substr(0, comma)))});
        names.remove_prefix(comma + 1);
    }
    std::ranges::stable_sort(_entries, {}, &Entry::Value);
}

bool EnumTable::IsDefined(int64_t value) const { return std::ranges::count(_entries, value, &Entry::Value) > 0; }

std::string EnumTable::Name(int64_t value) const {
    const auto entry = std::ranges::find(_entries, value, &Entry::Value);
    return entry == _entries.end() ? std::to_string(value) : std::string(entry->Name);
}

std::optional<int64_t> EnumTable::Parse(std::string_view text) const {
    text = TrimView(text);
    std::optional<int64_t> loose;
    for (const Entry& entry : _entries) {
        if (entry.Name == text) return entry.Value;
        if (!loose && EqualsIgnoreCase(entry.Name, text)) loose = entry.Value;
    }
    if (loose) return loose;
    // A number names a value only where the enum has one of it.
    const std::optional<int64_t> number = ParseInt64(text);
    return number && IsDefined(*number) ? number : std::nullopt;
}

}  // namespace orbika
