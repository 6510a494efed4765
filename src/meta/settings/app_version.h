#pragma once

#include "engine/injection/view.h"
#include "framework/boot/installer.h"
#include "meta/api/application_info_config.h"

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
class AppVersionPopupView : public View {
public:
    struct Widgets {
        Ref<SceneObject> Window;
        Ref<kit::ChunkyButton> UpdateNow;
        Ref<Button> Close;
    };

    explicit AppVersionPopupView(Widgets widgets) : _widgets(std::move(widgets)) {}
    void ActivateWindow();

private:
    void OnCreate() override;

    Widgets _widgets;
};

class CheckAppVersionInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};

// The hidden popup, above the loading screen.
void AddAppVersionPopup(SceneObject& root);

}  // namespace orbika::meta
