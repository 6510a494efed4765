/*
 * Keeps a label in step with the robot service: it draws the current numbers at start, then
 * redraws whenever the service reports a change.
 */
#include "station/ui/robot_amount_view.h"

#include "engine/text/text.h"
#include "station/ui/builder_texts.h"

namespace orbika::station {

void UIRobotAmountView::ExtendedStart() {
    // Without a label the view disables itself before subscribing, so Show never meets an empty
    // reference.
    if (!_amountText) {
        _logger->PrintLog(std::string(TypeName()) + ": '_amountText' is not set, robot amount view disabled.",
                          LogType::Assert);
        return SetEnabled(false);
    }
    _robots->OnBotChangeStatusEventHandler.Add(this, &UIRobotAmountView::Show);
    // The free count is derived here: 3 available with 1 busy gives 2 free of 3.
    Show({.FreeBots = _robots->BotsAvailable() - _robots->BusyBots(), .TotalBots = _robots->BotsAvailable()});
}

void UIRobotAmountView::Show(const BotsStatusChangeEventArgs& status) {
    _amountText->SetText(OutOfText(status.FreeBots, status.TotalBots));
}

}  // namespace orbika::station
