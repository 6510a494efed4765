#pragma once

#include <map>
#include <string>
#include <vector>

namespace orbika::driver {

// What the player can see of their own doing, one line of text for each thing: each currency of the wallet, and for
// each record that a paying action changes only the part that the player changed on purpose (claimed, bought,
// launched, posted, levels and choices), not what moves by itself.
using Tallies = std::map<std::string, std::string>;
Tallies TakeTallies();

// What an action showed: the tallies it changed, as they were before it and as they were after.
struct Promise {
    struct Change {
        std::string Before;
        std::string After;
    };
    std::map<std::string, Change> Changes;
    // The game's clock when the promise was made.
    std::string Clock;

    // Lines of "name<TAB>before<TAB>after", and one "clock<TAB>time".
    std::string ToText() const;
    // Throws std::runtime_error for a text that ToText did not write.
    static Promise FromText(const std::string& text);
};

// The changes between two takings of the tallies that both have; empty when the action showed nothing.
Promise MakePromise(const Tallies& before, const Tallies& after, const std::string& clock);

// What is wrong when the tallies now hold neither all of what the promise had before nor all of what it had after:
// one line for each tally, saying which side it is on.
std::vector<std::string> FindBrokenPromise(const Promise& promise, const Tallies& now);

}  // namespace orbika::driver
