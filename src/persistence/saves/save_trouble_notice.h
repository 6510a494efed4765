#pragma once

#include <string_view>
#include <system_error>

#include "engine/injection/inject.h"
#include "framework/boot/installer.h"

namespace orbika::framework {
class ILocalization;
class ITutorialService;
}  // namespace orbika::framework
namespace orbika::ui {
struct ShowNotificationSignal;
}

namespace orbika::persistence {

class ISaveService;

// Tells the player with a toast, once, that progress cannot be saved and why, while the frames' saves fail, and once
// more when they land again: a streak of failing frames is one notice. It waits for the boot's screens to go and
// while a lesson runs, and says nothing of a trouble that is over by then.
class SaveTroubleNotice : public Object {
public:
    // The text that tells the player of this trouble; none for none.
    static std::string_view TermFor(std::error_code trouble);

    // From then on it asks every frame, which allocates nothing.
    void StartWatching();

private:
    void Check();

    Inject<ISaveService> _saves{this};
    Inject<ui::ShowNotificationSignal> _toasts{this};
    Inject<framework::ILocalization> _localization{this};
    Inject<framework::ITutorialService> _tutorials{this};

    bool _isWatching = false;
    bool _areBootScreensGone = false;
    bool _isTroubleTold = false;
};

// In the game scene, once the loading screen is gone.
class SaveTroubleNoticeInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

}  // namespace orbika::persistence
