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
// Each period is here once, however often it is added or a record names it. Of those begun up to the period that the
// game's reckoning of the moment reads, the last few are kept, more than any move back finds, and always the one that
// stands, the latest of them; of those begun after it, as a clock ahead begins them, all are kept until the time that
// passes reaches them, up to a year of days moved ahead a day at a time. So a clock moved ahead a day or a week at a
// time more often than the few, and put right, finds today and this week begun, and each morning given early on the
// way still given when it comes, where the earliest begun went first and the put-right began today again, with its
// chests, and the mornings that had fallen out gave theirs again.
class PeriodsBegun {
public:
    static constexpr size_t kKept = 32;
    static constexpr size_t kKeptAhead = 366;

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

    // Returns whether it had not begun. `reckoned` names the period that the game's reckoning of the moment reads,
    // where it is known, which tells those kept (above); where it is not, as a record is read, the earliest added go
    // first beyond both bounds together.
    bool Add(int64_t start, std::optional<int64_t> reckoned = std::nullopt) {
        if (Has(start)) return false;
        _starts.push_back(start);
        Trim(reckoned);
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

    // What the clock tells of the period that may begin now, for `ToBegin`.
    struct NowReads {
        // The period that the local clock reads, the seconds from now to the local start of the one after it, and the
        // length of a period, in seconds.
        int64_t Clock = 0;
        double LeftOfIt = 0;
        double Length = 0;
        // The period that the wait was planned to begin, where one was.
        std::optional<int64_t> Planned;
        // Whether a clock put back held the wait to its length from the move, and whether the time that truly passed
        // has run that hold out, rather than a clock moved forward past it.
        bool Held = false;
        bool HeldRunOut = false;
        // Whether a whole period has truly passed since the last began, or the wait held to it ran out.
        bool PeriodPassed = false;
    };

    // The one rule of which period begins now that a wait has come to its end, for the days, with their chests, and for
    // the day's and the week's missions alike; none where none does. `next` gives the start of the period after one.
    // - The clock's period, or the planned one where that lies later: a clock moved forward past a planned period
    //   begins the one that it reads. A held wait that has not run out begins nothing before the clock reads its
    //   planned period.
    // - A held wait that runs out late in the clock's period, with less than half of it left, begins the next period
    //   instead, where that has not begun: begun there, the clock's period would be cut to hours, so that the
    //   chests and the sets of the days after came at the hold's time of day, not at their own start. Where the next
    //   has begun, as by a clock once ahead, the clock's period begins, cut short: passed over, it would never come.
    // - A period that has begun never begins again. Where the clock's has, the first after it that has not begun
    //   begins once a whole period has passed, and none before: a clock moved forward over a held end into a period
    //   that has begun begins nothing.
    template <class Next>
    std::optional<int64_t> ToBegin(const NowReads& now, Next next) const {
        const int64_t first = now.Planned ? std::max(*now.Planned, now.Clock) : now.Clock;
        if (!Has(first)) {
            if (now.Held && !now.HeldRunOut && now.Planned && now.Clock < *now.Planned) return std::nullopt;
            if (now.Held && now.HeldRunOut && first == now.Clock && now.LeftOfIt < now.Length / 2) {
                const std::optional<int64_t> after = next(now.Clock);
                if (after && !Has(*after)) return after;
            }
            return first;
        }
        if (!Has(now.Clock)) return now.Clock;
        if (!now.PeriodPassed) return std::nullopt;
        return FirstNotBegunFrom(next(now.Clock), next);
    }

    // Whether `period`, which the clock reads, began before its turn: it has begun after the one begun last, as a
    // period that a clock ahead began is once the clock is put right and a period before it has begun, or it is the one
    // begun last, or one begun before it, where that one began by a clock ahead (`latestBegunAhead`), as the clock
    // reads the first of two days that a clock two days ahead began. What begins while the clock reads it stands for
    // it, and lasts only to the local start of the period after it, which brings the next: the day's or the week's
    // set, held to its length from a return or a start late in that period, ended at that time of day for good, and
    // the chests, with the next day begun at once, skipped that morning. A zone moved leaves none of this: the sets go
    // on to their own ends, so none that begins later is named before the last.
    bool BegunBeforeItsTurn(int64_t period, bool latestBegunAhead) const {
        const std::optional<int64_t> latest = Latest();
        if (!latest || !Has(period)) return false;
        return period > *latest || latestBegunAhead;
    }

    // Whether a clock put back holds the wait for the next period back: the calendar reads behind the game's reckoning
    // of the moment and the wait's own end lies further from the clock than a period's `length`, both in seconds. Held
    // back, it ends at the local start after its period's name once the calendar is right again, in play or after a
    // restart, for the day's and the week's missions and for the chests alike; otherwise it keeps its own end.
    static bool HeldBack(bool calendarBehind, double toItsOwnEnd, double length) {
        return calendarBehind && toItsOwnEnd > length;
    }

    // As the preferences keep it: the starts, separated by spaces. What cannot be read is left out, and told in
    // `spoilt` where one is given.
    std::string ToText() const {
        std::string text;
        for (const int64_t start : _starts) text += (text.empty() ? "" : " ") + std::to_string(start);
        return text;
    }
    static PeriodsBegun FromText(std::string_view text, bool* spoilt = nullptr) {
        if (spoilt) *spoilt = false;
        std::vector<int64_t> starts;
        while (!text.empty()) {
            const size_t space = text.find(' ');
            const std::string_view word = text.substr(0, space);
            int64_t start = 0;
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), start);
            if (!word.empty() && error == std::errc() && end == word.data() + word.size()) {
                starts.push_back(start);
            } else if (spoilt) {
                *spoilt = true;
            }
            text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        }
        return PeriodsBegun(starts);
    }

private:
    void Trim(std::optional<int64_t> reckoned) {
        if (!reckoned) {
            DropEarliest(
                kKept + kKeptAhead, [](int64_t) { return true; }, std::nullopt);
            return;
        }
        std::optional<int64_t> stands;
        for (const int64_t start : _starts)
            if (start <= *reckoned && (!stands || start > *stands)) stands = start;
        DropEarliest(
            kKept, [&](int64_t start) { return start <= *reckoned; }, stands);
        DropEarliest(
            kKeptAhead, [&](int64_t start) { return start > *reckoned; }, std::nullopt);
    }
    // Drops the earliest added of those `among` beyond `most`, but `keep` and the latest begun.
    template <class Among>
    void DropEarliest(size_t most, Among among, std::optional<int64_t> keep) {
        size_t count = static_cast<size_t>(std::ranges::count_if(_starts, among));
        for (auto it = _starts.begin(); count > most && it + 1 < _starts.end();) {
            if (among(*it) && *it != keep) {
                it = _starts.erase(it);
                --count;
            } else {
                ++it;
            }
        }
    }

    std::vector<int64_t> _starts;
};

}  // namespace orbika::persistence
