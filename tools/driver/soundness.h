#pragma once

#include <map>
#include <string>
#include <vector>

namespace orbika::driver {

// What no play may bring about: an amount of a currency or a station resource that is negative or not finite, or a
// stock over the room that the game keeps it up to (`AStationResource::KeptRoom`).
std::vector<std::string> FindUnsoundAmounts();

// What the wallet holds, by currency.
std::map<std::string, double> WalletAmounts();

// Every file of the data folder that does not read as the game reads it: saves that do not open to an envelope,
// cached configs and other JSON files that do not parse, services' records that do not read, and files left unfinished.
// A kill in the middle of a write leaves that file's temporary twin, which the game skips and its next write of the
// file takes over; `afterAKill` lets such twins be.
std::vector<std::string> FindDamagedFiles(const std::string& dataFolder, bool afterAKill = false);

}  // namespace orbika::driver
