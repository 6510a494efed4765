/*
 * Turns the text of a model into a tree of ModelLine. ParseModelText cuts rows, drops comments and
 * finds the block that a row's indentation points to, while ParseModelLine sorts the row's words
 * into arguments, options and settings. Values stay as text here; only their number is checked,
 * against one table of options.
 */
#include "engine/models/model_text.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/models/expression.h"

namespace orbika {
namespace {

// An option word and how many words may follow it.
struct OptionRule {
    std::string_view Name;
    size_t Least;
    size_t Most;
};

// A word listed here is taken as an option wherever it stands after the verb, so it cannot serve
// as an argument. Extending an option's values means changing its limits here.
constexpr OptionRule kOptionRules[] = {
    {"at", 3, 3},   {"turn", 3, 3},   {"yaw", 1, 1},    {"scale", 1, 3}, {"front", 0, 0}, {"if", 1, 1},
    {"ring", 1, 2}, {"repeat", 1, 4}, {"mirror", 1, 2}, {"bevel", 1, 1}, {"round", 1, 1}, {"sides", 1, 2},
    {"arc", 1, 1},  {"taper", 1, 2},  {"glow", 0, 1},   {"flat", 0, 0},  {"fade", 1, 1},  {"rough", 1, 1},
    {"spin", 3, 3}, {"bob", 2, 2},    {"slide", 2, 2},
};

const OptionRule* FindOptionRule(std::string_view word) {
    const auto* rule = std::ranges::find(kOptionRules, word, &OptionRule::Name);
    return rule == std::end(kOptionRules) ? nullptr : rule;
}

std::vector<std::string_view> SplitWords(std::string_view text) {
    // The carriage return counts as a blank, so rows that end in \r\n split cleanly.
    constexpr std::string_view kBlanks = " \t\r";
    std::vector<std::string_view> words;
    for (size_t start = text.find_first_not_of(kBlanks); start != text.npos;) {
        const size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
        words.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(kBlanks, end);
    }
    return words;
}

// Where the `=` of `name=value` is, or 0 for any other word, comparisons included.
size_t SettingSplit(std::string_view word) {
    // Stops at the first character that is no letter or digit: `tier=2` gives 4, while `a==2` and
    // `a>=2` give 0. The unsigned char matters, as isalnum is undefined for negative values.
    const size_t split = std::ranges::find_if(word, [](unsigned char c) { return !std::isalnum(c); }) - word.begin();
    const std::string_view rest = word.substr(split);
    return rest.starts_with('=') && !rest.starts_with("==") ? split : 0;
}

ModelLine ParseModelLine(std::string place, const std::vector<std::string_view>& words) {
    ModelLine line{.Place = std::move(place), .Verb = std::string(words.front())};
    // The list that plain words go to, moved on by each option word. A setting leaves it where it
    // is. Entries of a std::map stay put, so the pointer survives later insertions.
    ModelLine::Words* open = &line.Arguments;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (FindOptionRule(word)) {
            if (line.Option(word)) throw ModelError(fmt::format("{}: '{}' is given twice", line.Place, word));
            open = &line.Options[std::string(word)];
        } else if (const size_t split = SettingSplit(word)) {
            line.Settings.emplace_back(word.substr(0, split), word.substr(split + 1));
        } else {
            open->emplace_back(word);
        }
    }
    // Counted once the whole row is read, since an option's words are not complete before. Each
    // key passed FindOptionRule above, so the rule is not null.
    for (const auto& [name, values] : line.Options) {
        const OptionRule& rule = *FindOptionRule(name);
        if (values.size() < rule.Least || values.size() > rule.Most) {
            throw ModelError(fmt::format("{}: '{}' does not take {} values", line.Place, name, values.size()));
        }
    }
    return line;
}

}  // namespace

const ModelLine::Words* ModelLine::Option(std::string_view name) const {
    const auto found = Options.find(name);
    return found == Options.end() ? nullptr : &found->second;
}

std::vector<ModelLine> ParseModelText(std::string_view file, std::string_view text) {
    constexpr size_t kIndent = 2;
    std::vector<ModelLine> lines;
    for (int number = 1; !text.empty(); ++number) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view row = text.substr(0, end);
        // The min covers a last row without a newline.
        text.remove_prefix(std::min(end + 1, text.size()));
        const auto words = SplitWords(row.substr(0, row.find("//")));
        if (words.empty()) continue;

        const std::string place = fmt::format("{}:{}", file, number);
        std::vector<ModelLine>* block = &lines;
        // Each two spaces lead into the block of the last line at that level: 4 spaces reach the
        // children of its last child. An odd count ends at 1 and throws, as does a step deeper
        // than the line above allows.
        for (size_t indent = row.find_first_not_of(' '); indent > 0; indent -= kIndent) {
            if (indent < kIndent || block->empty()) throw ModelError(place + ": a block is indented by two spaces");
            block = &block->back().Children;
        }
        block->push_back(ParseModelLine(place, words));
    }
    return lines;
}

}  // namespace orbika
