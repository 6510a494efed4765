#pragma once

#include "framework/boot/installer.h"
#include "meta/api/application_info_config.h"
#include "ui/windows/window.h"

namespace orbika {
class Button;
}
namespace orbika::kit {
class ChunkyButton;
}

namespace orbika::meta {

// The oldest version that may be played, or none.
std::optional<Version> RequiredVersion(const std::optional<ApplicationInfoConfig>& config);
bool NeedToUpdate(const std::optional<Version>& current, const std::optional<Version>& required);

// Blocks the game for good when it is older than the configuration allows: it can only go to the store, or quit.
// A window of no layer: the scene holds it, and the version check shows it without the window manager.
class AppVersionPopupView : public ui::BaseWindow {
public:
    struct Widgets {
        Ref<SceneObject> Window;
        Ref<kit::ChunkyButton> UpdateNow;
    };

    explicit AppVersionPopupView(Widgets widgets) : _widgets(std::move(widgets)) {}
    void ActivateWindow();

private:
    void Start() override;
    void OnDestroy() override;

    Widgets _widgets;
};

class CheckAppVersionInstaller : public framework::Installer {
public:
    // The scene's popup.
    Ref<AppVersionPopupView> PopUp;

private:
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// The hidden popup, above the loading screen.
AppVersionPopupView& AddAppVersionPopup(SceneObject& root);

}  // namespace orbika::meta
