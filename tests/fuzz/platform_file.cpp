#include "fuzz/fuzz_target.h"
#include "platform/json_file.h"

// The platform's own files (the preferences, the settings, the schedule of notifications, the served remote values),
// which a player may have changed.
namespace orbika::fuzz {

void FuzzOne(std::string_view bytes) {
    using platform::JsonValue;
    platform::json_file_detail::Parsed parsed;
    try {
        parsed = platform::json_file_detail::Parse(std::string(bytes));
    } catch (const JsonValue::parse_error&) {
        return;
    } catch (const std::runtime_error&) {
        return;
    }
    Require(parsed.Repeats.size() <= platform::json_file_detail::BoundedBuilder::kMostToldRepeats,
            "a file tells of its first few repeats");
    if (parsed.IsCut) return;
    // Where the library reads the text too, its tree holds the same names, and the same values where no member was
    // left out.
    JsonValue plain;
    try {
        plain = JsonValue::parse(bytes, nullptr, true);
    } catch (const JsonValue::exception&) {
        return;
    }
    Require(parsed.Value.type() == plain.type(), "the tree is of the library's type");
    if (parsed.Repeats.empty()) {
        Require(parsed.Value == plain, "a text of no repeats reads as the library reads it");
        return;
    }
    if (!plain.is_object()) return;
    Require(parsed.Value.size() == plain.size(), "a repeat costs no name");
    for (const auto& [name, value] : plain.items()) Require(parsed.Value.contains(name), "a repeat costs no name");
    // What was read has no repeat left.
    Require(platform::json_file_detail::Parse(parsed.Value.dump()).Repeats.empty(), "no repeat is left in the tree");
}

std::vector<std::string> Seeds() {
    return {
        R"({"count": 3, "zoom": 2.5, "name": "Ada", "count": 1e999, "name": {"first": [1]}})",
        R"({"NtpHost": "time.example.org", "NtpPort": 123, "NtpHost": "other.example.org"})",
        R"({"scheduled": [{"id": 4, "title": "t", "fire": 9000000000000000000, "title": "u"}], "scheduled": []})",
        R"({"Limit": 4, "Crew": {"path": "a.json", "path": [[[{"x": 1}]]]}, "Limit": 5})",
        R"({"a": 1, "a": 2, "a": 3, "a": 4, "a": 5, "a": 6, "b": [{"c": {}, "c": 1}, 2, {"d": 3, "d": null}]})",
        R"({"deep": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
    };
}

}  // namespace orbika::fuzz
