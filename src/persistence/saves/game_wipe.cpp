#include "persistence/api/game_wipe.h"

#include "engine/core/world.h"
#include "persistence/api/save_service.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/preferences.h"

namespace orbika::persistence {

void WipeTheGame(ISaveService& saves, const std::vector<std::string>& keptKeys) {
    // The saves and the preferences go in one group, which lands wholly or not at all: a kill never leaves a wiped
    // station with the old game's flags.
    World::Current().InFrame([&] {
        saves.DeleteAllSavesExcept(keptKeys, UnreadFiles::Deleted);
        CurrentHost().Files().LetGoUnread(platform::Preferences::kFile);
        CurrentHost().Preferences().DeleteAll();
    });
}

}  // namespace orbika::persistence
