/*
 * Binds the HUD's signals and the collect effect service, and during the boot creates the main and
 * top canvases under the context root. The boot command then listens to `TopScreenSignal` and
 * keeps a set of those who want the top canvas raised. It goes up with the first requester and
 * comes down when the last one withdraws.
 */
#include "ui/hud/main_screen_installer.h"

#include "engine/canvas/canvas.h"
#include "engine/data/ordered_map.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "framework/services/logging.h"
#include "station/api/configurator_state.h"
#include "ui/api/collect_effects.h"
#include "ui/api/hud_signals.h"

namespace orbika::ui {
namespace {

// Builds the canvases, then stays to raise the top one for as long as anyone asks.
class InitializeMainScreenCommand : public Command {
    // Below the popup layer, and between it and the notification popups.
    static constexpr int kDefaultSortingLayer = 0;
    static constexpr int kEnabledSortingLayer = 7;

    void Execute() override {
        // A missing template is logged in `Build` and ends the command here, so the listener is
        // added only when both canvases exist.
        if (!Build(kMainScreenCanvas)) return;
        const Ref<SceneObject> topScreen = Build(kTopScreenCanvas);
        if (!topScreen) return;
        _topScreenCanvas = topScreen->GetComponent<Canvas>();
        _topScreenSignal->AddListener(this, &InitializeMainScreenCommand::TopScreenSignalHandler);
    }

    Ref<SceneObject> Build(const char* path) {
        if (const Template recipe = Resources::LoadTemplate(path)) return Instantiate(recipe, &*_contextView);
        _logger->PrintLog(fmt::format("{}: {} prefab not found in Resources, cannot instantiate!", TypeName(), path),
                          LogType::Error);
        return nullptr;
    }

    void TopScreenSignalHandler(TypeId requester, bool on) {
        // A set rather than a count: asking twice still takes one withdrawal, and withdrawing
        // without having asked changes nothing. If A and B ask and A withdraws, the order stays 7
        // until B withdraws too.
        on ? _topScreenOrderHistory.insert(requester) : _topScreenOrderHistory.erase(requester);
        // The set is updated before this check, so it stays right even when there is no canvas to
        // raise.
        if (!_topScreenCanvas) return;
        _topScreenCanvas->SetSortingOrder(_topScreenOrderHistory.empty() ? kDefaultSortingLayer : kEnabledSortingLayer);
    }

    Inject<SceneObject> _contextView{this, kContextRoot};
    Inject<TopScreenSignal> _topScreenSignal{this};
    Inject<framework::ILoggerService> _logger{this};
    OrderedSet<TypeId> _topScreenOrderHistory;
    Ref<Canvas> _topScreenCanvas;
};

}  // namespace

std::vector<CommandType> MainScreenInstaller::BootSequenceCommands() const {
    return CommandTypes<InitializeMainScreenCommand>();
}

void MainScreenInstaller::MapInjections(Injector& injector) {
    injector.BindSignals<ResourcesCollectedSignal, WithdrawModuleIncomeSignal>(Scope::Shared);
    injector.BindSignals<TopScreenSignal>();
    injector.BindSingleton<CollectCurrencyEffectService, ICollectCurrencyEffectService>(Scope::Shared);
    // Other features raise these, and the HUD listens.
    injector.BindSignals<CurrencyCollectSignal, UIMainButtonFadeSignal, station::BuildingStateChangedSignal>();
}

}  // namespace orbika::ui
