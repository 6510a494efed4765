#pragma once

#include <string_view>
#include <system_error>

#include "ui/api/toasts.h"

#include "engine/injection/inject.h"
#include "framework/boot/installer.h"

namespace orbika::ui {
class IWindowsModel;
}
namespace orbika::framework {
class ILocalization;
class ITutorialService;
}  // namespace orbika::framework
namespace orbika::persistence {

class ISaveService;

// Tells the player with a toast, once, that progress cannot be saved and why, while the frames' saves fail, and once
// more when they land again: a streak of failing frames is one notice, but for a turn to a folder that another game
// holds, which stops the saves for the rest of the run and is told too. It waits for the boot's screens to go, while a
// lesson runs and while a window covers the HUD's toasts, and says nothing of a trouble that is over by then. A notice
// counts as told once its toast has been on screen for its whole time: one that another toast cut off or dropped, or
// that a window or a lesson came to cover, is raised again after, and one that waits is withdrawn once it is no
// longer true.
class SaveTroubleNotice : public Object {
public:
    // The text that tells the player of this trouble; none for none.
    static std::string_view TermFor(std::error_code trouble);

    // From then on it asks every frame, which allocates nothing.
    void StartWatching();

private:
    enum class Told { Nothing, Trouble, InUse, SavingAgain };

    void Check();
    // Learns what became of the notice's toast, and cuts off one that has become covered; false while it is still to
    // be known.
    bool IsToastSettled(Told now, bool isCovered);
    bool IsOwed(Told now) const;

    Inject<ISaveService> _saves{this};
    Inject<ui::ShowNotificationSignal> _toasts{this};
    Inject<ui::HideNotificationSignal> _hideToasts{this};
    Inject<ui::IWindowsModel> _windows{this};
    Inject<framework::ILocalization> _localization{this};
    Inject<framework::ITutorialService> _tutorials{this};

    bool _isWatching = false;
    bool _areBootScreensGone = false;
    // The last notice that was on screen, and whether for its whole time.
    Told _told = Told::Nothing;
    bool _isToldThrough = false;
    // The toast raised last, until it has been seen or let go.
    ui::ToastPtr _toast;
    Told _toastTells = Told::Nothing;
};

// In the game scene, once the loading screen is gone.
class SaveTroubleNoticeInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

}  // namespace orbika::persistence
