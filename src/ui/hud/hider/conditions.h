#pragma once

#include <string>
#include <vector>

#include "engine/data/ordered_map.h"
#include "station/api/configurator_state.h"
#include "ui/api/hud_hider.h"
#include "ui/api/hud_signals.h"
#include "ui/api/window_services.h"
#include "ui/api/window_signals.h"
#include "ui/device/runtime_platform.h"

namespace orbika::framework {
class ITutorialService;
}
namespace orbika::station {
class IStationConfigurator;
}

// The conditions that a HUD element can be given. Each listens from its start.
namespace orbika::ui {

// Shows only with the listed windows, or hides with them. An opening window decides alone, whatever else is open.
class HUDHiderByWindows : public HUDHiderDataSource {
public:
    enum class Operation { Show, Hide };
    HUDHiderByWindows(Operation operation, OrderedSet<TypeId> windowTypes)
        : _operation(operation), _windowTypes(std::move(windowTypes)) {}

private:
    void Start() override;
    bool Allows(const Ref<IBaseWindow>& window) const;
    void OnWindowOpening(const Ref<IBaseWindow>& window);
    void OnWindowClosed(const Ref<IBaseWindow>& window);

    Inject<HandleOpenWindowBeforeInitSignal> _openingSignal{this};
    Inject<HandleCloseWindowSignal> _closedSignal{this};
    Operation _operation;
    OrderedSet<TypeId> _windowTypes;
    OrderedSet<Ref<IBaseWindow>> _windows;
};

// Hides while a window dims the screen behind it, and comes back once none does: a popup's edge then never cuts
// through the element, whatever the popup's height and the screen's shape. A window that a lesson keeps out of sight
// takes its shading with it, and dims again when it is back.
class HUDHiderByShading : public HUDHiderDataSource {
private:
    void Start() override;
    // A lesson sets a layer aside, and brings it back, between two windows' signals.
    void Update() override {
        if (!_isCloseDue) Check();
    }
    void OnWindowOpening(const Ref<IBaseWindow>& window);
    void OnWindowClosed(const Ref<IBaseWindow>& window);
    void Check();

    Inject<HandleOpenWindowBeforeInitSignal> _openingSignal{this};
    Inject<HandleCloseWindowSignal> _closedSignal{this};
    Inject<IWindowsModel> _windowsModel{this};
    // The window that dims each layer; a layer shows its shading for its latest window only.
    OrderedMap<WindowLayers, Ref<IBaseWindow>> _shadedWindows;
    // A window has closed in this frame, and the one that follows it may open before the frame's end.
    bool _isCloseDue = false;
};

// Hides during every tutorial but the listed ones.
class HUDHiderByTutorials : public HUDHiderDataSource {
public:
    explicit HUDHiderByTutorials(OrderedSet<std::string> allowedIds = {})
        : _allowedTutorialIds(std::move(allowedIds)) {}

private:
    void Start() override;

    Inject<framework::ITutorialService> _tutorialService{this};
    OrderedSet<std::string> _allowedTutorialIds;
};

// Hides until all the listed tutorials are done.
class HUDHiderByCompletedTutorials : public HUDHiderDataSource {
public:
    explicit HUDHiderByCompletedTutorials(std::vector<std::string> ids) : _completedTutorialsIds(std::move(ids)) {}

private:
    void Start() override;
    void Check();

    Inject<framework::ITutorialService> _tutorialService{this};
    std::vector<std::string> _completedTutorialsIds;
};

// Hides during one state of build mode.
class HUDHiderByActiveStateBuilding : public HUDHiderDataSource {
public:
    explicit HUDHiderByActiveStateBuilding(
        station::EConfiguratorState disableOnState = station::EConfiguratorState::ReadyToBuild)
        : _disableOnStates(disableOnState) {}

private:
    void Start() override;

    Inject<station::BuildingStateChangedSignal> _stateChangedSignal{this};
    station::EConfiguratorState _disableOnStates;
};

// Follows the fade requests for one main button, once the preference under the key, if it has one, is set.
class HUDHiderByFadeSignal : public HUDHiderDataSource {
public:
    explicit HUDHiderByFadeSignal(MainButtonType buttonType, std::string allowShowKey = {})
        : _buttonType(buttonType), _allowShowKey(std::move(allowShowKey)) {}

private:
    void Start() override { _fadeSignal->AddListener(this, &HUDHiderByFadeSignal::OnFade); }
    void OnFade(MainButtonType buttonType, bool show);

    Inject<UIMainButtonFadeSignal> _fadeSignal{this};
    InjectOptional<station::IStationConfigurator> _stationBuilder{this};
    MainButtonType _buttonType;
    std::string _allowShowKey;
};

// Shows only on the listed platforms.
class HUDHiderByPlatform : public View, public IHUDHiderDataSource {
public:
    bool CanShow() const override { return AllowedPlatform.contains(kRunningPlatform); }

    OrderedSet<RuntimePlatform> AllowedPlatform{RuntimePlatform::MacEditor, RuntimePlatform::WindowsEditor,
                                                RuntimePlatform::LinuxEditor, RuntimePlatform::Android,
                                                RuntimePlatform::IPhone};
};

// Switches its target off from its enabling until a window of the layer has closed, and again while one is open.
// Inverted, it does the opposite.
class UIHideElementEffector : public View {
public:
    struct Settings {
        Ref<SceneObject> TargetObject;
        WindowLayers HideOnWindowLayer = WindowLayers::Popup;
        bool InvertHiding = false;
    };
    explicit UIHideElementEffector(Settings settings) : _settings(std::move(settings)) {}

private:
    void OnEnable() override { Switch(false); }
    void Start() override;
    void SwitchFor(const IBaseWindow& window, bool activate);
    void Switch(bool activate) { _settings.TargetObject->SetActive(activate != _settings.InvertHiding); }

    Inject<HandleOpenWindowBeforeInitSignal> _openingSignal{this};
    Inject<HandleCloseWindowSignal> _closedSignal{this};
    Settings _settings;
};

}  // namespace orbika::ui
