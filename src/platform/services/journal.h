#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/services/surroundings.h"

namespace orbika::platform {

using EventValue =
    std::variant<std::monostate, std::string, std::int32_t, std::int64_t, std::uint64_t, float, double, bool>;
using EventParameters = std::vector<std::pair<std::string, EventValue>>;

struct JournalEntry {
    std::string Name;
    EventParameters Parameters;

    // Null when there is no such parameter.
    const EventValue* Find(std::string_view parameter) const;
};

// Events as JSON lines in journal/NAME.jsonl of the data folder. A full file becomes NAME.old.jsonl.
class Journal {
public:
    static constexpr std::uint64_t kMaxFileBytes = std::uint64_t{512} * 1024;

    Journal(const Surroundings& around, const std::string& name);

    // A failure to write is logged once and never reaches the caller.
    void Add(JournalEntry entry);
    // The latest entries of this run, oldest first.
    const std::deque<JournalEntry>& Recent() const { return _recent; }

private:
    void Store(const std::string& line);

    Surroundings _around;
    std::string _stem;
    std::deque<JournalEntry> _recent;
    bool _warned = false;
};

}  // namespace orbika::platform
