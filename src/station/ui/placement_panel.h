#pragma once

#include "station/api/module_configs.h"
#include "ui/windows/window.h"

namespace orbika {
class Text;
}
namespace orbika::framework {
class ILocalization;
}
namespace orbika::sdk {
class IBuildingAnalyticsServiceProvider;
}
namespace orbika::tutorial {
class ITutorialServiceProvider;
}
namespace orbika::ui {
class IWindowCacheService;
}

namespace orbika::station {

class APreviewModuleView;

struct BuilderSelectedModuleWindowOptions : ui::WindowOptions {
    Sprite DescriptionSprite;
    std::string ModuleName;
    double BuildingTime = 0;
    Ref<APreviewModuleView> ModulePreview;
    Callback<> CloseButtonAction;
    Callback<> ConfirmButtonAction;
    ModuleConfigPtr Config;
    // Run once the panel has slid in.
    Callback<> OnWindowOpened;
};

// The panel under a module that is being placed, with the buttons that accept and abandon it.
class BuilderSelectedModuleWindow : public ui::BaseOptionsWindow<BuilderSelectedModuleWindowOptions> {
public:
    // The two looks of a button. The disabled one takes the taps while it shows.
    struct Looks {
        Ref<SceneObject> Active;
        Ref<SceneObject> Disabled;

        void Show(bool isActive) const;
    };
    struct Widgets {
        Ref<Button> AcceptButton;
        Looks Accept;
        Looks Exit;
        Ref<Image> DescriptionIcon;
        Ref<Text> BuildingTime;
        Ref<Text> DescriptionText;
    };

    explicit BuilderSelectedModuleWindow(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    Tween ShowAnimation() override;
    Tween HideAnimation() override;

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ChangeButtonsState(bool isHeld);
    void ChangeConfirmButtonState(bool isErrand);
    void OnConfirmButton() { Options()->ConfirmButtonAction(); }
    void OnCloseButton() { _rejectAction(); }
    void OnOpenWindow(const ui::WindowRequestPtr& request);
    Tween SlideTo(float y, float seconds);

    Inject<framework::ILocalization> _localization{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};
    Inject<ui::IWindowCacheService> _windowCache{this};
    Inject<tutorial::ITutorialServiceProvider> _tutorials{this};
    Inject<sdk::IBuildingAnalyticsServiceProvider> _analytics{this};

    Widgets _widgets;
    Ref<APreviewModuleView> _preview;
    // Kept apart from the options, which an instant hide drops ahead of the close button's own listener.
    Callback<> _rejectAction;
    bool _isErrand = false;
    bool _isSelected = false;
};

}  // namespace orbika::station
