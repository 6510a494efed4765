#pragma once

#include "cheats/api/cheat_service.h"
#include "cheats/api/cheat_set.h"

// The two pages that are about the console itself.
namespace orbika::cheats {
namespace ConsoleCheats {

// Whether the console is open at the next start.
class CheatSettings : public CheatSet {
public:
    static CheatClass Class() { return {.Name = "Cheat Settings", .SortingOrder = 9999}; }

private:
    void Declare() override;

    Inject<ICheatService> _service{this};
};

}  // namespace ConsoleCheats

namespace GlobalConfigCheats {

// Brings back the core cheats, which the game scene hides when it starts.
class CheatSettings : public CheatSet {
public:
    static CheatClass Class();

private:
    void Declare() override;
    void ToggleCoreCheats();

    Inject<ICheatService> _service{this};
    Inject<IMainCheatView> _cheatView{this};
    bool _showCoreCheats = false;
    Event<> _onShowCoreCheatsChanged;
};

}  // namespace GlobalConfigCheats
}  // namespace orbika::cheats
