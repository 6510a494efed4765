#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbika::persistence {

// The days or the weeks that have begun, each named by its start as the local clock read it: the seconds from 1970 to
// that reading taken as UTC, so a date's 06:00 has one name in every zone. A period begins once: a clock or a zone
// moved back into one that has begun, in play or over a restart, begins it no second time. The latest begun is last.
// Each period is here once, however often it is added or a record names it, so the kept are always the last few
// periods begun, more than any move back finds; a clock once ahead leaves its periods here only until that many more
// have begun.
class PeriodsBegun {
public:
    static constexpr size_t kKept = 32;

    PeriodsBegun() = default;
    // As a record names them, each added in turn.
    explicit PeriodsBegun(const std::vector<int64_t>& starts) {
        for (const int64_t start : starts) Add(start);
    }

    bool Has(int64_t start) const { return std::ranges::find(_starts, start) != _starts.end(); }
    std::optional<int64_t> Latest() const {
        return _starts.empty() ? std::nullopt : std::optional<int64_t>(_starts.back());
    }
    const std::vector<int64_t>& Starts() const { return _starts; }

    // Returns whether it had not begun.
    bool Add(int64_t start) {
        if (Has(start)) return false;
        _starts.push_back(start);
        Trim();
        return true;
    }

    // The first period from `start` on that has not begun; `next` gives the start of the period after one, or none
    // where the calendar ends. None when no such period can be named.
    template <class Next>
    std::optional<int64_t> FirstNotBegunFrom(std::optional<int64_t> start, Next next) const {
        // Among one more than are kept, one has not begun.
        for (size_t k = 0; start && k <= _starts.size() && Has(*start); ++k) start = next(*start);
        return start && !Has(*start) ? start : std::nullopt;
    }

    // As the preferences keep it: the starts, separated by spaces. What cannot be read is left out.
    std::string ToText() const {
        std::string text;
        for (const int64_t start : _starts) text += (text.empty() ? "" : " ") + std::to_string(start);
        return text;
    }
    static PeriodsBegun FromText(std::string_view text) {
        std::vector<int64_t> starts;
        while (!text.empty()) {
            const size_t space = text.find(' ');
            const std::string_view word = text.substr(0, space);
            int64_t start = 0;
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), start);
            if (!word.empty() && error == std::errc() && end == word.data() + word.size()) starts.push_back(start);
            text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        }
        return PeriodsBegun(starts);
    }

private:
    void Trim() {
        if (_starts.size() > kKept) _starts.erase(_starts.begin(), _starts.end() - kKept);
    }

    std::vector<int64_t> _starts;
};

}  // namespace orbika::persistence
