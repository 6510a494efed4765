/*
 * Splits a time span into days, hours, minutes and seconds and writes them as text. The formatters
 * share one path: SplitIntoParts pairs the four counts with suffixes, leading zero parts are
 * dropped, and the remaining parts are written and joined. StringFormatter handles an all-zero
 * span itself and passes other spans to StringFormatterExtension. The ToTimeSpan overloads work
 * the other way and build a span from the components of a vector.
 */
#include <algorithm>
#include <array>

#include "engine/data/numbers.h"
#include "engine/data/strings.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"

namespace orbika::framework {
namespace {

// A count of days, hours, minutes or seconds.
struct TimePart {
    int Count;
    std::string Suffix;
};

// The days' term, as an expedition's card names them.
constexpr const char* kDaysKey = "Menus/welcome_time_days";
// These index the list that SplitIntoParts builds, so they must change together with its order.
constexpr size_t kMinutesPart = 2;
constexpr size_t kSecondsPart = 3;

// Given suffixes replace the defaults from the front: a list of one entry renames the days and
// leaves h, m and s, and entries past the fourth are ignored.
std::vector<TimePart> SplitIntoParts(TimeSpan span, const TimeSuffixes& suffixes) {
    std::vector<TimePart> parts = {
        {span.Days(), "d"}, {span.Hours(), "h"}, {span.Minutes(), "m"}, {span.Seconds(), "s"}};
    for (size_t i = 0; i < std::min(parts.size(), suffixes.size()); ++i) parts[i].Suffix = suffixes[i];
    return parts;
}

bool IsZeroPart(const TimePart& part) { return part.Count == 0; }

// The seconds always stay.
void DropLeadingZeroParts(std::vector<TimePart>& parts) {
    // The search ends before the last part, so 0d 0h 5m 0s becomes 5m 0s and an all-zero span
    // keeps 0s. The list must not be empty, as parts.end() - 1 has to exist.
    parts.erase(parts.begin(), std::find_if_not(parts.begin(), parts.end() - 1, IsZeroPart));
}

}  // namespace

std::string ModifiedStringFormatter::HumanTimeFormat(ILocalization& localization, float seconds) {
    const TimeSpan span = TimeSpan::FromSeconds(seconds);
    // A negative span shows its seconds alone.
    std::vector<TimePart> parts = SplitIntoParts(span < TimeSpan() ? TimeSpan::FromSeconds(-span.Seconds()) : span,
                                                 {localization.GetTranslation(kDaysKey)});
    DropLeadingZeroParts(parts);

    std::vector<std::string> texts;
    // Counts are padded to two digits, so 3723 seconds read "01h 02m 03s".
    for (const TimePart& part : parts) texts.push_back(FormatNumber(part.Count, "D2") + part.Suffix);
    return Join(texts, " ");
}

std::string StringFormatter::ToHumanTimeFormat(TimeSpan value, bool addSuffix, const TimeSuffixes& localizedSuffixes) {
    const std::vector<TimePart> parts = SplitIntoParts(value, localizedSuffixes);
    // The extension would reduce an all-zero span to a lone "0", so the minutes and seconds are
    // written here instead, as "00m:00s" with the default suffixes.
    if (std::ranges::all_of(parts, IsZeroPart)) {
        return addSuffix ? "00" + parts[kMinutesPart].Suffix + ":00" + parts[kSecondsPart].Suffix : "00:00";
    }
    return StringFormatterExtension::ToHumanTimeFormat(value, ":", addSuffix, StringFormatterExtension::kAllParts,
                                                       false, localizedSuffixes);
}

std::string StringFormatter::ToHumanTimeFormat(double seconds, bool addSuffix, const TimeSuffixes& localizedSuffixes) {
    return ToHumanTimeFormat(TimeSpan::FromSeconds(seconds), addSuffix, localizedSuffixes);
}

std::string StringFormatterExtension::ToHumanTimeFormat(TimeSpan value, std::string_view separator, bool addSuffix,
                                                        int maxCount, bool removeZero,
                                                        const TimeSuffixes& localizedSuffixes) {
    std::vector<TimePart> parts = SplitIntoParts(value, localizedSuffixes);
    DropLeadingZeroParts(parts);
    // Takes out the zeros after the first part too, so 1h 0m 5s becomes 1h 5s. A single part is
    // left alone, since it may be the zero seconds and the text would end up empty.
    if (removeZero && parts.size() > 1) std::erase_if(parts, IsZeroPart);

    std::vector<std::string> texts;
    for (const TimePart& part : parts) {
        // Counts from the largest remaining part and cuts without rounding: 1d 23h with a maxCount
        // of 1 gives one day.
        if (std::ssize(texts) >= maxCount) break;
        texts.push_back(ToString(part.Count) + (addSuffix ? part.Suffix : ""));
    }
    return Join(texts, separator);
}

std::string StringFormatterExtension::ToHumanTimeFormat(double seconds, std::string_view separator, bool addSuffix,
                                                        int maxCount, bool removeZero,
                                                        const TimeSuffixes& localizedSuffixes) {
    return ToHumanTimeFormat(TimeSpan::FromSeconds(seconds), separator, addSuffix, maxCount, removeZero,
                             localizedSuffixes);
}

TimeSpan TimeFormatter::ToTimeSpan(Vec2i value) { return {value.x, value.y, 0}; }
// The float overloads chain, so (2, 30) becomes (2, 30, 0) and then (0, 2, 30, 0).
TimeSpan TimeFormatter::ToTimeSpan(Vec2 value) { return ToTimeSpan(Vec3(value, 0)); }
TimeSpan TimeFormatter::ToTimeSpan(glm::ivec3 value) { return {value.x, value.y, value.z}; }
TimeSpan TimeFormatter::ToTimeSpan(Vec3 value) { return ToTimeSpan(Vec4(0, value)); }
TimeSpan TimeFormatter::ToTimeSpan(Vec4 value) {
    // Each component becomes a whole number on its own, so a fraction is not carried into the next
    // smaller unit.
    return {ToInt(value.x), ToInt(value.y), ToInt(value.z), ToInt(value.w)};
}

}  // namespace orbika::framework
