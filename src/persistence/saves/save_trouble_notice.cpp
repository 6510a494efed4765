#include "persistence/saves/save_trouble_notice.h"

#include <cerrno>
#include <utility>

#include "engine/core/world.h"
#include "engine/scene/scene.h"
#include "framework/loading/loader_view.h"
#include "framework/loading/loading_screen_view.h"
#include "framework/services/localization.h"
#include "framework/services/tutorial.h"
#include "persistence/api/save_service.h"
#include "ui/api/window_services.h"

namespace orbika::persistence {
namespace {

constexpr std::string_view kDiskFullTerm = "Saves/disk_full";
constexpr std::string_view kReadOnlyTerm = "Saves/read_only";
constexpr std::string_view kInUseTerm = "Saves/in_use";
constexpr std::string_view kCannotSaveTerm = "Saves/cannot_save";
constexpr std::string_view kSavingAgainTerm = "Saves/saving_again";

// Only until the boot's screens are gone, which would hide the notice.
bool IsLoadingScreenUp() {
    const Ref<framework::LoaderView> loader = FindComponent<framework::LoaderView>();
    return (loader && loader->IsShowing()) || FindComponent<framework::LoadingScreenView>();
}

class StartSaveTroubleNoticeCommand : public Command {
    void Execute() override { _notice->StartWatching(); }

    Inject<SaveTroubleNotice> _notice{this};
};

}  // namespace

std::string_view SaveTroubleNotice::TermFor(std::error_code trouble) {
    if (!trouble) return {};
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
        default: return kCannotSaveTerm;
    }
}

void SaveTroubleNotice::StartWatching() {
    if (std::exchange(_isWatching, true)) return;
    World::Current().On(Phase::Update).Add(this, &SaveTroubleNotice::Check);
}

void SaveTroubleNotice::Check() {
    if (!_areBootScreensGone) {
        if (IsLoadingScreenUp()) return;
        _areBootScreensGone = true;
    }
    const std::error_code trouble = _saves->SaveTrouble();
    const bool isTrouble = static_cast<bool>(trouble);
    const Told now = !isTrouble ? Told::SavingAgain : TermFor(trouble) == kInUseTerm ? Told::InUse : Told::Trouble;
    const bool isCovered = _tutorials->IsRunning() || _windows->CoversToasts();
    if (_toast && !IsToastSettled(now, isCovered)) return;
    if (!IsOwed(now) || isCovered) return;
    _toastTells = now;
    _toast = std::make_shared<ui::AlertNotificationOptions>(
        this, _localization->GetTranslation(isTrouble ? TermFor(trouble) : kSavingAgainTerm),
        isTrouble ? ui::AlertNotificationType::Error : ui::AlertNotificationType::Info);
    _toasts->Dispatch(_toast);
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
    const bool wasTrouble = _told == Told::Trouble || _told == Told::InUse;
    switch (now) {
        case Told::Trouble: return !wasTrouble || !_isToldThrough;
        // The saves stop for the rest of the run, whatever was told of the streak before.
        case Told::InUse: return _told != Told::InUse || !_isToldThrough;
        // A player who may have glimpsed the trouble hears that it is over.
        default: return wasTrouble || (_told == Told::SavingAgain && !_isToldThrough);
    }
}

void SaveTroubleNoticeInstaller::MapInjections(Injector& injector) { injector.BindSingleton<SaveTroubleNotice>(); }

std::vector<CommandType> SaveTroubleNoticeInstaller::BootSequenceCommands() const {
    return CommandTypes<StartSaveTroubleNoticeCommand>();
}

}  // namespace orbika::persistence
