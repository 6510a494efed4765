#pragma once

#include <string_view>
#include <system_error>

#include "ui/api/hud_hider.h"
#include "ui/api/toasts.h"

#include "engine/canvas/ui_builder.h"
#include "engine/controls/button.h"
#include "engine/core/event.h"
#include "engine/injection/inject.h"
#include "engine/injection/view.h"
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
// longer true. Once told, the trouble stays marked on the HUD for as long as it lasts, and the mark tells it again.
class SaveTroubleNotice : public Object {
public:
    // The text that tells the player of this trouble; none for none.
    static std::string_view TermFor(std::error_code trouble);

    // From then on it asks every frame, which allocates nothing.
    void StartWatching();

    // Whether the HUD marks that progress can't be saved: from the moment the player is shown the notice until the
    // saves land again.
    bool IsMarked() const { return _isMarked; }
    // Carries whether it is marked, at each change.
    Event<bool> OnMarkChanged;
    // Shows the notice again at once, as a tap on the mark asks; nothing while it is not marked or the notice is on its
    // way to the screen or on it.
    void TellAgain();

private:
    enum class Told { Nothing, Trouble, InUse, StartAgain, SavingAgain };
    static Told ToldOf(std::error_code trouble);

    void Check();
    void Raise(Told now, std::error_code trouble, bool isForced);
    void SetMarked(bool isMarked);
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
    bool _isMarked = false;
    // The last notice that was on screen, and whether for its whole time.
    Told _told = Told::Nothing;
    bool _isToldThrough = false;
    // The toast raised last, until it has been seen or let go.
    ui::ToastPtr _toast;
    Told _toastTells = Told::Nothing;
};

// The HUD's mark of a trouble with the saves: a side button that shows while the notice marks it, and tells the notice
// again when tapped.
class SaveTroubleMarkView : public View, public ui::IHUDHiderDataSource {
public:
    SaveTroubleMarkView(Ref<Button> button, Ref<ui::IHUDHider> hider) : _button(button), _hider(hider) {}
    bool CanShow() const override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnMarkChanged(bool isMarked);

    Inject<SaveTroubleNotice> _notice{this};
    Ref<Button> _button;
    Ref<ui::IHUDHider> _hider;
};

// Puts the mark in a side column of the HUD.
void AddSaveTroubleMark(Ui column);

// In the game scene, once the loading screen is gone.
class SaveTroubleNoticeInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    void MapCommands(CommandBinder& commands) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

}  // namespace orbika::persistence
