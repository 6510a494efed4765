/*
 * Declares two settings pages, each with a toggle that depends on a hidden getter for its state
 * and a listener for its changes. The first keeps its state in the cheat service; the second keeps
 * a flag of its own and registers or unregisters cheats.
 */
#include "cheats/game/settings_cheats.h"

#include <limits>

namespace orbika::cheats {

void ConsoleCheats::CheatSettings::Declare() {
    auto general = Group("@cheat_settings_general", "General");
    general
        .Toggle("@showonstart_toggle", "Show On Start", [this] { _service->SetShowOnStart(!_service->ShowOnStart()); })
        .DependsOn("@showonstart_get", "@showonstart_listen");
    general.DataGetter("@showonstart_get", "", [this] { return _service->ShowOnStart(); }).Hidden();
    // This is the service's own event, so changes made through the service from elsewhere arrive
    // here too.
    general.Listener("@showonstart_listen", _service->OnShowOnStartChanged);
}

CheatClass GlobalConfigCheats::CheatSettings::Class() {
    return {.Name = "Cheat Display Settings", .Context = kGameContext, .SortingOrder = std::numeric_limits<int>::min()};
}

void GlobalConfigCheats::CheatSettings::Declare() {
    auto general = Group("general", "General");
    general.Toggle("toggle_core_cheats", "[On/Off] Core Cheats", &CheatSettings::ToggleCoreCheats)
        .DependsOn("get_show_core_cheats", "set_show_core_cheats");
    general.DataGetter("get_show_core_cheats", "", [this] { return _showCoreCheats; }).Hidden();
    general.Listener("set_show_core_cheats", _onShowCoreCheatsChanged).Hidden();
}

void GlobalConfigCheats::CheatSettings::ToggleCoreCheats() {
    _showCoreCheats = !_showCoreCheats;
    // Comes after the flip, because the getter reads the flag.
    _onShowCoreCheatsChanged.Invoke();
    if (_showCoreCheats) {
        // The view receives just the classes that this call has added.
        _cheatView->DisplayCheats(_service->RegisterCheats());
    } else {
        _cheatView->HideCheats(_service->UnregisterCheats());
    }
}

}  // namespace orbika::cheats
