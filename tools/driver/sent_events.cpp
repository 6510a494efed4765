/*
 * Answers what was sent to analytics by scanning the events that the two sinks hold, and lists the
 * files under the journal folder. Parameters are compared as text: WrittenParameters turns an
 * event's values into KEY=VALUE strings, which WasSent matches whole and DescribeEvents prints.
 * DescribeEvents shows the app sink alone, so an event that WasSent finds may be missing from its
 * text.
 */
#include "driver/sent_events.h"

#include <algorithm>

#include "engine/data/numbers.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/services/services.h"

namespace orbika::driver {
namespace {

using platform::AnalyticsSink;
using platform::JournalEntry;

std::array<const AnalyticsSink*, 2> SinksOf(platform::Host& host) {
    return {&host.Services().AppAnalytics, &host.Services().SocialAnalytics};
}

std::vector<std::string> WrittenParameters(const JournalEntry& event) {
    const auto toText = []<class T>(const T& value) -> std::string {
        if constexpr (std::is_arithmetic_v<T>) {
            return ToString(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else {
            // A value that is neither a number nor a string is written as its key and a bare
            // equals sign.
            return "";
        }
    };
    std::vector<std::string> written;
    for (const auto& [key, value] : event.Parameters) written.push_back(key + "=" + std::visit(toText, value));
    return written;
}

}  // namespace

// One single event has to carry the name and all the parameters; they are not gathered across
// events. Further parameters on it do not matter, and an empty list matches by name alone.
bool WasSent(platform::Host& host, const std::string& name, const std::vector<std::string>& parameters) {
    const auto matches = [&](const JournalEntry& event) {
        const std::vector<std::string> written = WrittenParameters(event);
        const auto has = [&](const std::string& parameter) { return std::ranges::count(written, parameter) > 0; };
        return (name.empty() || event.Name == name) && std::ranges::all_of(parameters, has);
    };
    return std::ranges::any_of(SinksOf(host),
                               [&](const AnalyticsSink* sink) { return std::ranges::any_of(sink->Events(), matches); });
}

bool WereSentInOrder(platform::Host& host, const std::vector<std::string>& names) {
    return std::ranges::all_of(SinksOf(host), [&](const AnalyticsSink* sink) {
        size_t found = 0;
        for (const JournalEntry& event : sink->Events()) {
            // An event advances the search by one name at most, so {a, a} needs two events. For
            // {a, b}, the events a, c, b take found from 0 to 1, 1 and 2.
            if (found < names.size() && event.Name == names[found]) ++found;
        }
        return found == names.size();
    });
}

std::string DescribeEvents(platform::Host& host) {
    std::string text;
    for (const JournalEntry& event : host.Services().AppAnalytics.Events()) {
        text += "\n  " + event.Name;
        for (const std::string& parameter : WrittenParameters(event)) text += " " + parameter;
    }
    return text.empty() ? "none" : text;
}

std::vector<std::string> DescribeJournal(platform::Host& host) {
    constexpr const char* kFolder = "journal";
    std::vector<std::string> written;
    for (const std::string& name : host.Files().ListFilesAtAnyDepth(kFolder)) {
        const std::string text = host.Files().Read(std::string(kFolder) + "/" + name).value_or("");
        // Without a line break find gives npos, and substr then takes the whole text.
        written.push_back(name + ": " + text.substr(0, text.find('\n')));
    }
    return written;
}

}  // namespace orbika::driver
