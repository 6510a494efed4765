#include "persistence/api/game_wipe.h"

#include "persistence/api/save_service.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/preferences.h"

namespace orbika::persistence {

void WipeTheGame(ISaveService& saves, const std::vector<std::string>& keptKeys) {
    saves.DeleteAllSavesExcept(keptKeys, UnreadFiles::Deleted);
    CurrentHost().Files().LetGoUnread(platform::Preferences::kFile);
    CurrentHost().Preferences().DeleteAll();
}

}  // namespace orbika::persistence
