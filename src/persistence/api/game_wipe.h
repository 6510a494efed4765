#pragma once

#include <string>
#include <vector>

namespace orbika::persistence {

class ISaveService;

// Deletes the old game as a reset does, the hard reset or one that a tester asks for: every save but those of the kept
// keys, which stay as they are, byte for byte, and every preference. A save or the preferences that this start could
// not read go too, so that no later start which can read them brings them back into the new game. All of it lands
// as one group, with the frame's other changes or as a frame of its own between frames.
void WipeTheGame(ISaveService& saves, const std::vector<std::string>& keptKeys);

}  // namespace orbika::persistence
