/*
 * Keeps one mutex-guarded list of paths that could not be read, to which failed reads and landings
 * add and which renames, later landings and releases change. Each change to the list ends in
 * UpdateLocked, which derives the atomic flags from it, so that frequent questions need no lock
 * while nothing is listed. Lines for the log queue up beside the list until TakeUnreported hands
 * them out.
 */
#include "platform/unreadable.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstring>

#include "platform/disk.h"

namespace orbika::platform {

// An entry only gains weight here: a noted one becomes kept, and one kept as a plain file comes to
// hold the saves once a Record read meets it.
void Unreadable::Keep(const std::string& path, int error, Reading reading) {
    const std::lock_guard lock(_mutex);
    const bool isRecord = reading == Reading::Record;
    auto entry = std::ranges::find(_entries, path, &Entry::Path);
    if (entry == _entries.end()) {
        _entries.push_back({.Path = path, .Error = error});
        entry = std::prev(_entries.end());
    }
    // Nothing new to mark or tell. A path kept by a File read and then met by a Record read goes
    // on, but queues only the second line, as the first was queued before.
    if (entry->IsKept && (entry->HoldsTheSaves || !isRecord)) return;
    if (!entry->IsKept) {
        _unreported.push_back(fmt::format(
            "Cannot read {}: {}. It is kept as it stands: nothing is written over it until the game starts again", path,
            std::strerror(error)));
    }
    if (isRecord) {
        _unreported.push_back(
            fmt::format("What this run saves is held while {} cannot be read, so that no record "
                        "lands without it: a later start that can read it finds the game as it was",
                        path));
    }
    entry->Error = error;
    entry->IsKept = true;
    entry->HoldsTheSaves = entry->HoldsTheSaves || isRecord;
    _isUnreported = true;
    UpdateLocked();
}

// A listed entry stays as it is, so a note never replaces the error of a kept one.
void Unreadable::Note(const std::string& path, int error) {
    const std::lock_guard lock(_mutex);
    if (std::ranges::find(_entries, path, &Entry::Path) == _entries.end()) _entries.push_back({path, error});
    UpdateLocked();
}

// Drops the exact path only, kept or not; lines already queued for the log stay.
void Unreadable::Forget(const std::string& path) {
    if (!_isListed) return;
    const std::lock_guard lock(_mutex);
    std::erase_if(_entries, [&](const Entry& entry) { return entry.Path == path; });
    UpdateLocked();
}

void Unreadable::Move(const std::string& from, const std::string& to, bool isExchange) {
    if (!_isListed) return;
    const std::lock_guard lock(_mutex);
    // A rename replaces what stood at the new name; an exchange swaps the two.
    for (Entry& entry : _entries) {
        // Each entry moves at most once, so an exchange cannot swap it back. With `from` a and
        // `to` b, a/x becomes b/x, while b/y becomes a/y in an exchange.
        if (std::optional<std::string> moved = RenamedUnder(entry.Path, from, to)) {
            entry.Path = std::move(*moved);
        } else if (std::optional<std::string> swapped = RenamedUnder(entry.Path, to, from)) {
            // An empty path marks the entry for removal after the loop, as erasing inside it would
            // break the iteration.
            entry.Path = isExchange ? std::move(*swapped) : std::string();
        }
    }
    std::erase_if(_entries, [](const Entry& entry) { return entry.Path.empty(); });
    UpdateLocked();
}

void Unreadable::ReadsAgain(const std::string& path) {
    const std::lock_guard lock(_mutex);
    const auto entry = std::ranges::find(_entries, path, &Entry::Path);
    // Told once only. The entry stays kept, so it still holds the saves.
    if (entry == _entries.end() || entry->ReadsAgain) return;
    entry->ReadsAgain = true;
    _unreported.push_back(
        fmt::format("{} can be read again, but this run played on without it: nothing of the run is "
                    "saved beside it, and the game must be started again to read it",
                    path));
    _isUnreported = true;
    UpdateLocked();
}

std::vector<std::string> Unreadable::Release(const std::string& path) {
    std::vector<std::string> released;
    if (!_isListed) return released;
    const std::lock_guard lock(_mutex);
    std::erase_if(_entries, [&](const Entry& entry) {
        if (!IsAtOrUnder(entry.Path, path)) return false;
        // Entries that were only noted go too, but are not returned.
        if (entry.IsKept) released.push_back(entry.Path);
        return true;
    });
    UpdateLocked();
    return released;
}

bool Unreadable::IsKept(const std::string& path) const {
    if (_keptError == 0) return false;
    const std::lock_guard lock(_mutex);
    // The reverse of the test in Release: a kept folder covers whatever lies below it.
    return std::ranges::any_of(_entries,
                               [&](const Entry& entry) { return entry.IsKept && IsAtOrUnder(path, entry.Path); });
}

std::optional<Unreadable::Entry> Unreadable::Holding() const {
    if (_keptError == 0) return std::nullopt;
    const std::lock_guard lock(_mutex);
    const auto entry = std::ranges::find(_entries, true, &Entry::HoldsTheSaves);
    if (entry == _entries.end()) return std::nullopt;
    return *entry;
}

std::optional<Unreadable::Entry> Unreadable::First() const {
    if (!_isListed) return std::nullopt;
    const std::lock_guard lock(_mutex);
    if (_entries.empty()) return std::nullopt;
    return _entries.front();
}

std::vector<std::string> Unreadable::TakeUnreported() {
    std::vector<std::string> lines;
    if (!_isUnreported) return lines;
    const std::lock_guard lock(_mutex);
    lines.swap(_unreported);
    // Cleared under the lock, so that a line queued by another thread cannot lose its flag.
    _isUnreported = false;
    return lines;
}

void Unreadable::UpdateLocked() {
    _isListed = !_entries.empty();
    const auto kept = std::ranges::find(_entries, true, &Entry::IsKept);
    // 0 means that nothing is kept and lets IsKept, Holding and HoldingUnread leave early, so a
    // kept entry needs a nonzero error.
    _keptError = kept == _entries.end() ? 0 : kept->Error;
    // Only once every record that holds the saves reads again: a start would then read the game whole.
    const auto holds = [](const Entry& entry) { return entry.IsKept && entry.HoldsTheSaves; };
    // any_of is needed because all_of is true when nothing holds the saves. Of two holding
    // records, one that reads again gives false, both give true.
    _isReadAgain = std::ranges::any_of(_entries, holds) &&
                   std::ranges::all_of(_entries, [&](const Entry& entry) { return !holds(entry) || entry.ReadsAgain; });
}

std::vector<Unreadable::Entry> Unreadable::HoldingUnread() const {
    std::vector<Unreadable::Entry> holding;
    if (_keptError == 0) return holding;
    const std::lock_guard lock(_mutex);
    for (const Entry& entry : _entries) {
        if (entry.IsKept && entry.HoldsTheSaves && !entry.ReadsAgain) holding.push_back(entry);
    }
    return holding;
}

}  // namespace orbika::platform
