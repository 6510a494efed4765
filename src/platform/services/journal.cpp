/*
 * Writes each entry as a JSON line and keeps the latest 256 in memory. Add builds the line and
 * gives it to Store, which moves a full file aside before appending. Store absorbs a FileError, so
 * the entry still reaches memory.
 */
#include "platform/services/journal.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/json_file.h"

namespace orbika::platform {
namespace {

constexpr std::size_t kRecentEntries = 256;

struct EventValueToJson {
    JsonValue operator()(std::monostate) const { return nullptr; }
    JsonValue operator()(const auto& value) const { return value; }
};

}  // namespace

const EventValue* JournalEntry::Find(std::string_view parameter) const {
    for (const auto& [name, value] : Parameters) {
        if (name == parameter) return &value;
    }
    return nullptr;
}

Journal::Journal(const Surroundings& around, const std::string& name)
    : _around(around), _stem(std::string(kJournalFolder) + "/" + name) {}

void Journal::Add(JournalEntry entry) {
    JsonValue line = {{"time", (_around.Clock.UtcTicks() - kUnixEpochTicks) / kTicksPerSecond}, {"event", entry.Name}};
    // A repeated name keeps its last value in the line, whereas Find returns the first. Without
    // parameters the member is not created.
    for (const auto& [name, value] : entry.Parameters) line["parameters"][name] = std::visit(EventValueToJson(), value);
    Store(JsonLine(line));

    if (_recent.size() == kRecentEntries) _recent.pop_front();
    _recent.push_back(std::move(entry));
}

void Journal::Store(const std::string& line) {
    const std::string path = _stem + ".jsonl";
    try {
        // Checked before the append, so a file of 524287 bytes still takes one more line, whatever
        // its length.
        if (_around.Files.Size(path) >= kMaxFileBytes) _around.Files.Rename(path, _stem + ".old.jsonl");
        _around.Files.Append(path, line);
    } catch (const FileError& error) {
        if (!std::exchange(_warned, true)) Log::Warning("{}", error.what());
    }
}

}  // namespace orbika::platform
