/*
 * Declares a view that holds one text label and redraws it from the status events of an injected
 * robot service.
 */
#pragma once

#include "framework/context_state/extended_view.h"
#include "framework/services/logging.h"
#include "station/api/robots.h"

namespace orbika {
class Text;
}

namespace orbika::station {

// Shows how many of the builder robots are free.
class UIRobotAmountView : public framework::ExtendedView {
public:
    explicit UIRobotAmountView(Ref<Text> amountText) : _amountText(std::move(amountText)) {}

private:
    void ExtendedStart() override;
    void Show(const BotsStatusChangeEventArgs& status);

    Inject<IAIAgent> _robots{this};
    Inject<framework::ILoggerService> _logger{this};
    // May be empty after construction; ExtendedStart checks it before anything writes to it.
    Ref<Text> _amountText;
};

}  // namespace orbika::station
