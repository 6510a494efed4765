#include "persistence/saves/save_trouble_notice.h"

#include <fmt/core.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/scene/scene.h"
#include "framework/boot/boot_signals.h"
#include "framework/loading/loader_view.h"
#include "framework/services/localization.h"
#include "framework/services/tutorial.h"
#include "persistence/api/save_service.h"
#include "persistence/storage/data_folder.h"
#include "platform/files.h"
#include "ui/api/window_services.h"
#include "ui/hud/hud_widgets.h"

namespace orbika::persistence {
namespace {

constexpr std::string_view kDiskFullTerm = "Saves/disk_full";
constexpr std::string_view kReadOnlyTerm = "Saves/read_only";
constexpr std::string_view kInUseTerm = "Saves/in_use";
constexpr std::string_view kStartAgainTerm = "Saves/start_again";
constexpr std::string_view kReplacedTerm = "Saves/replaced";
constexpr std::string_view kCannotSaveTerm = "Saves/cannot_save";
constexpr std::string_view kUnreadableTerm = "Saves/unreadable";
constexpr std::string_view kReadsAgainTerm = "Saves/reads_again";
constexpr std::string_view kSavingAgainTerm = "Saves/saving_again";

// The boot has read every record by now, those read as it ends among them (the crew's clock): what it saved lands,
// unless a record that it could not read holds it.
class LandWhatTheBootSavedCommand : public Command {
    void Execute() override { DataFiles().RecordsRead(); }
};

class StartSaveTroubleNoticeCommand : public Command {
    void Execute() override { _notice->StartWatching(); }

    Inject<SaveTroubleNotice> _notice{this};
};

}  // namespace

std::string_view SaveTroubleNotice::TermFor(std::error_code trouble) {
    if (!trouble) return {};
    if (trouble.category() == platform::UnreadableFileCategory()) {
        // The file reads again, as the player gave the game the right to it: the run played on without it.
        return trouble.value() == platform::kReadsAgain ? kReadsAgainTerm : kUnreadableTerm;
    }
    // Both hold the numbers of errno.
    if (trouble.category() != std::system_category() && trouble.category() != std::generic_category()) {
        return kCannotSaveTerm;
    }
    switch (trouble.value()) {
        case ENOSPC:
        case EDQUOT: return kDiskFullTerm;
        case EROFS:
        case EACCES:
        case EPERM: return kReadOnlyTerm;
        // The file layer's word for a data folder whose lock another game holds.
        case EWOULDBLOCK: return kInUseTerm;
        // The same, once that game has ended: this run can no longer save there.
        case EOWNERDEAD: return kStartAgainTerm;
        // The folder went in play and another stands at its name, as an older copy put back.
        case ENOTRECOVERABLE: return kReplacedTerm;
        default: return kCannotSaveTerm;
    }
}

void SaveTroubleNotice::StartWatching() {
    if (std::exchange(_isWatching, true)) return;
    World::Current().On(Phase::Update).Add(this, &SaveTroubleNotice::Check);
}

void SaveTroubleNotice::Check() {
    if (!_areBootScreensGone) {
        // Only once the boot's screens, which would hide the notice, are gone.
        if (framework::IsLoadingScreenUp()) return;
        _areBootScreensGone = true;
    }
    const std::error_code trouble = _saves->SaveTrouble();
    const bool isTrouble = static_cast<bool>(trouble);
    const Told now = !isTrouble ? Told::SavingAgain : ToldOf(trouble);
    const bool isCovered = _tutorials->IsRunning() || _windows->CoversToasts();
    const bool isSettled = !_toast || IsToastSettled(now, isCovered);
    SetMarked(isTrouble && _told != Told::Nothing && _told != Told::SavingAgain);
    if (!isSettled || !IsOwed(now) || isCovered) return;
    Raise(now, trouble, false);
}

void SaveTroubleNotice::TellAgain() {
    if (!_isMarked || _toast) return;
    const std::error_code trouble = _saves->SaveTrouble();
    if (!trouble) return;
    // The player asked: it cuts in rather than waiting for the toasts before it.
    Raise(ToldOf(trouble), trouble, true);
}

SaveTroubleNotice::Told SaveTroubleNotice::ToldOf(std::error_code trouble) {
    const std::string_view term = TermFor(trouble);
    if (term == kInUseTerm) return Told::InUse;
    return term == kStartAgainTerm || term == kReplacedTerm || term == kReadsAgainTerm ? Told::StartAgain
                                                                                       : Told::Trouble;
}

void SaveTroubleNotice::Raise(Told now, std::error_code trouble, bool isForced) {
    _toastTells = now;
    std::string text = _localization->GetTranslation(trouble ? TermFor(trouble) : kSavingAgainTerm);
    // It names what could not be read, which the player can give the game the right to.
    if (TermFor(trouble) == kUnreadableTerm || TermFor(trouble) == kReadsAgainTerm) {
        const std::optional<std::string> unread = DataFiles().UnreadName();
        text = fmt::format(fmt::runtime(text), unread ? fmt::format("\"{}\"", *unread) : std::string("a file"));
    }
    _toast = std::make_shared<ui::AlertNotificationOptions>(
        this, std::move(text), trouble ? ui::AlertNotificationType::Error : ui::AlertNotificationType::Info);
    _toast->Force = isForced;
    _toasts->Dispatch(_toast);
}

void SaveTroubleNotice::SetMarked(bool isMarked) {
    if (std::exchange(_isMarked, isMarked) != isMarked) OnMarkChanged.Invoke(isMarked);
}

bool SaveTroubleNotice::IsToastSettled(Told now, bool isCovered) {
    switch (_toast->Fate) {
        case ui::ToastFate::Waiting:
            if (_toastTells == now && !isCovered) return false;
            _toast->Withdraw();
            break;
        case ui::ToastFate::Showing:
            if (!isCovered) {
                _told = _toastTells;
                _isToldThrough = false;
                return false;
            }
            // What a window or a lesson covers is not read: it is told again once nothing covers it.
            _hideToasts->Dispatch(this);
            [[fallthrough]];
        case ui::ToastFate::Seen:
        case ui::ToastFate::CutOff:
            _told = _toastTells;
            _isToldThrough = _toast->Fate == ui::ToastFate::Seen;
            break;
        case ui::ToastFate::Dropped: break;
    }
    _toast = nullptr;
    return true;
}

bool SaveTroubleNotice::IsOwed(Told now) const {
    const bool wasTrouble = _told != Told::Nothing && _told != Told::SavingAgain;
    switch (now) {
        case Told::Trouble: return !wasTrouble || !_isToldThrough;
        // The saves stop for the rest of the run, whatever was told of the streak before.
        case Told::InUse:
        case Told::StartAgain: return _told != now || !_isToldThrough;
        // A player who may have glimpsed the trouble hears that it is over.
        default: return wasTrouble || (_told == Told::SavingAgain && !_isToldThrough);
    }
}

bool SaveTroubleMarkView::CanShow() const { return _notice && _notice->IsMarked(); }

void SaveTroubleMarkView::OnCreate() {
    _notice->OnMarkChanged.Add(this, &SaveTroubleMarkView::OnMarkChanged);
    _button->OnClick.Add(this, [this] { _notice->TellAgain(); });
    if (_hider) _hider->AddHiderCondition(*this);
}

void SaveTroubleMarkView::OnDestroy() {
    if (_hider) _hider->RemoveHiderCondition(*this);
}

void SaveTroubleMarkView::OnMarkChanged(bool /*isMarked*/) { OnValueChanged.Invoke(this, true); }

void AddSaveTroubleMark(Ui column) {
    const ui::HudButton button = ui::SideButton(column, "SaveTrouble", "UI/Icons/ui_icn_save_off");
    button.Root.Add<SaveTroubleMarkView>(button.Button, button.Hider);
}

void SaveTroubleNoticeInstaller::MapInjections(Injector& injector) { injector.BindSingleton<SaveTroubleNotice>(); }

void SaveTroubleNoticeInstaller::MapCommands(CommandBinder& commands) {
    // A command of the boot's end runs after each of its listeners.
    commands.Bind<framework::PostInstallersSignal>().To<LandWhatTheBootSavedCommand>();
}

std::vector<CommandType> SaveTroubleNoticeInstaller::BootSequenceCommands() const {
    return CommandTypes<StartSaveTroubleNoticeCommand>();
}

}  // namespace orbika::persistence
