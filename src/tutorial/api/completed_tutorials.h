#pragma once

#include <string>
#include <vector>

namespace orbika::persistence {
class ISaveService;
class IRemoteConfigService;
}  // namespace orbika::persistence

namespace orbika::tutorial {

// The saved ids, in the order they were completed. A save that is damaged, or missing from a game that was played past
// its main tutorial, counts as the main tutorial alone: taking it for a first run would wipe the game. The configs,
// where given, tell the starting station of the config in use, which a station that holds more modules than it can at
// the main tutorial's end is measured by; without them, the game's own.
std::vector<std::string> LoadCompletedTutorials(persistence::ISaveService& saves,
                                                persistence::IRemoteConfigService* configs = nullptr);

// The preferences are a file of their own, which may be lost whole or in part while the saves stand. Where the saves
// hold the main tutorial as completed, each of its marks that the preferences lack (those of `kMainTutorialMarks` that
// its graph leaves, the main tutorial's own and the first-run one) is put back, and the launch is no first one, so
// that what reads them (the hire catalogue, the build terms, the hard reset) treats the game as the played one it is. A
// mark that is there, set or cleared, stays.
void RestoreTheMainTutorialsMarks(persistence::ISaveService& saves,
                                  persistence::IRemoteConfigService* configs = nullptr);

}  // namespace orbika::tutorial
