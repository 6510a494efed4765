#pragma once

#include <memory>

#include "engine/core/callback.h"
#include "engine/injection/view.h"
#include "ui/api/toasts.h"
#include "ui/api/window_signals.h"

namespace orbika {
class Button;
}
namespace orbika::cheats {
class ICheatService;
}
namespace orbika::framework {
class IContextStateModel;
class ILocalization;
}  // namespace orbika::framework
namespace orbika::station {
class IModuleRequirementsValidator;
struct StationModuleUpgradedSignal;
struct StationModuleUpgradedSignalArgs;
}  // namespace orbika::station
namespace orbika::ui {
class AlertView;
struct HudButton;
}  // namespace orbika::ui

namespace orbika::expeditions {

class IExpedition;
class IExpeditionGlobalRepository;
class IExpeditionService;

// The HUD's expedition button, with a badge for results to collect and a shade while it is locked.
class ExpeditionButtonView : public View {
public:
    struct Widgets {
        Ref<orbika::Button> Button;
        Ref<ui::AlertView> Badge;
        Ref<SceneObject> ShadingPlate;
    };
    explicit ExpeditionButtonView(Widgets widgets) : _widgets(std::move(widgets)) {}

    // Replaces the previous action.
    void OnExpeditionButtonClick(Callback<> action);
    void RemoveListener(const Callback<>& action);
    // Shows the shade.
    void SetActive(bool shaded);
    void ChangeNotificationState(bool visible);

private:
    Widgets _widgets;
    Callback<> _action;
};

class ExpeditionButtonMediator : public MediatorOf<ExpeditionButtonView> {
private:
    void OnRegister() override;
    void OnRemove() override;
    void CheckRequirements();
    void OnUpgradeModule(const station::StationModuleUpgradedSignalArgs& args);
    void ExpeditionListChangedHandler();
    void OpenWindow();
    // The first run on the board that has ended and waits for the player, or none.
    std::shared_ptr<IExpedition> Owed() const;
    void OpenOwed(const std::shared_ptr<IExpedition>& owed);
    void ShowLocked();

    Inject<framework::IContextStateModel> _context{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};
    // Built by the boot, once the configs are in.
    InjectLazy<IExpeditionService> _service{this};
    Inject<IExpeditionGlobalRepository> _global{this};
    Inject<station::StationModuleUpgradedSignal> _upgraded{this};
    Inject<station::IModuleRequirementsValidator> _validator{this};
    Inject<ui::ShowNotificationSignal> _toast{this};
    Inject<framework::ILocalization> _localization{this};

    bool _canShow = false;
    std::string _lockedMessage;
    Callback<> _open;
};

// For testers, with the cheat console wired: the space key opens the setup of a random listed expedition.
class ExpeditionRuntimeTests : public View {
private:
    void Update() override;

    InjectLazy<IExpeditionService> _service{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};
    Inject<cheats::ICheatService> _cheats{this};
};

// Gives the HUD's expedition button its view.
void AddExpeditionButton(const ui::HudButton& button);

}  // namespace orbika::expeditions
