#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace orbika::driver {

// The command line or the script is malformed.
using UsageError = std::invalid_argument;

// The game did not do what a step expects.
class StepFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Word {
    std::string Text;
    bool IsQuoted = false;
};

// A step's name and its arguments.
struct Step {
    std::vector<Word> Words;
    // "file:line", and the line as it was written
    std::string Place;
    std::string Source;

    const std::string& Name() const { return Words.front().Text; }
    int ArgumentCount() const { return static_cast<int>(Words.size()) - 1; }
    const Word& Argument(int index) const { return Words.at(index + 1); }
    // Both throw UsageError for anything but a finite number; seconds may not be negative.
    double Number(int index) const;
    double Seconds(int index, double whenAbsent = 0) const;
    // A number, or a share of the extent written as a percentage, such as "25%" for a quarter of it.
    double Length(int index, double extent) const;
    // "on" or "off"
    bool Switch(int index) const;
    // The step that begins at an argument, as in `repeat 3 tap Buy`.
    Step From(int index) const;
};

struct Script {
    std::vector<Step> Steps;
    // What follows "# options:" on the first line.
    std::string Options;
    // Where includes are looked for first.
    std::string Folder;
};

// Both throw UsageError. The path "-" is standard input.
Script ParseScript(std::istream& input, const std::string& name);
Script ReadScript(const std::string& path);

}  // namespace orbika::driver
