/*
 * Turns a script's text into steps, and a step's words into typed values. ReadScript opens the
 * source and hands it to ParseScript, which makes one step of a line that holds words. Words stay
 * text until an accessor such as Number or Switch converts them, so a bad number surfaces when its
 * step asks for it, not while parsing.
 */
#include "driver/script.h"

#include <fmt/core.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace orbika::driver {
namespace {

constexpr std::string_view kOptionsMark = "# options:";

std::vector<Word> SplitWords(const std::string& line, const std::string& place) {
    std::vector<Word> words;
    std::istringstream rest(line);
    // A # opens a comment only where a word would start: a#b stays one word, and a quoted "#3" is
    // kept. The eof test ends the loop at trailing blanks.
    while (rest >> std::ws && !rest.eof() && rest.peek() != '#') {
        Word& word = words.emplace_back(Word{.IsQuoted = rest.peek() == '"'});
        if (!(rest >> std::quoted(word.Text))) throw UsageError(place + ": a quote is not closed");
    }
    return words;
}

}  // namespace

Script ParseScript(std::istream& input, const std::string& name) {
    Script script;
    std::string line;
    for (int number = 1; std::getline(input, line); ++number) {
        if (number == 1 && line.starts_with(kOptionsMark)) script.Options = line.substr(kOptionsMark.size());
        const std::string place = fmt::format("{}:{}", name, number);
        if (auto words = SplitWords(line, place); !words.empty()) script.Steps.push_back({words, place, line});
    }
    return script;
}

double Step::Number(int index) const {
    const std::string& text = Argument(index).Text;
    const char* end = text.data() + text.size();
    double number = 0;
    // Parsing stops at the first character that does not fit, so 12px is caught by stop, while inf
    // and nan parse and need the finite test.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end || !std::isfinite(number)) {
        throw UsageError(fmt::format("\"{}\" is not a number", text));
    }
    return number;
}

double Step::Length(int index, double extent) const {
    const std::string& text = Argument(index).Text;
    if (!text.ends_with('%')) return Number(index);
    // Leaves out the sign: "25%" of an extent of 800 reads 25 and gives 200. A lone "%" leaves an
    // empty range, which is an error.
    const char* end = text.data() + text.size() - 1;
    double percent = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, percent);
    if (error != std::errc() || stop != end || !std::isfinite(percent)) {
        throw UsageError(fmt::format("\"{}\" is not a percentage", text));
    }
    return extent * percent / 100;
}

double Step::Seconds(int index, double whenAbsent) const {
    const double seconds = index < ArgumentCount() ? Number(index) : whenAbsent;
    if (seconds < 0) throw UsageError("a time cannot be negative");
    return seconds;
}

bool Step::Switch(int index) const {
    const std::string& text = Argument(index).Text;
    if (text != "on" && text != "off") throw UsageError(fmt::format("\"{}\" is neither on nor off", text));
    return text == "on";
}

// From(1) of `repeat 3 tap Buy` is `tap Buy`, with the place and source of the whole line. Unlike
// Argument this checks no range, so index must be below ArgumentCount().
Step Step::From(int index) const { return {{Words.begin() + index + 1, Words.end()}, Place, Source}; }

Script ReadScript(const std::string& path) {
    if (path == "-") return ParseScript(std::cin, "stdin");

    std::ifstream file(path);
    if (!file || std::filesystem::is_directory(path)) throw UsageError("cannot read the script " + path);
    Script script = ParseScript(file, path);
    script.Folder = std::filesystem::path(path).parent_path();
    return script;
}

}  // namespace orbika::driver
