#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orbika {

// One line of a model file, split into its words, with the lines indented under it.
struct ModelLine {
    using Words = std::vector<std::string>;

    // "file:line", for messages.
    std::string Place;
    std::string Verb;
    // The words between the verb and the first option or setting.
    Words Arguments;
    // `at 0 1 0`: an option word and the words that follow it.
    std::map<std::string, Words, std::less<>> Options;
    // `tier=2`: the values handed to a part, a model or a block.
    std::vector<std::pair<std::string, std::string>> Settings;
    std::vector<ModelLine> Children;

    // The words of an option, or null when the line does not have it.
    const Words* Option(std::string_view name) const;
};

// Splits the text of a model into lines and blocks. Throws ModelError.
std::vector<ModelLine> ParseModelText(std::string_view file, std::string_view text);

}  // namespace orbika
