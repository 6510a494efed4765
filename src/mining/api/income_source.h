#pragma once

#include "engine/core/event.h"

namespace orbika::mining {

// The side of a module's shuttle manager that pays out.
class IShuttleIncomeSource {
public:
    virtual ~IShuttleIncomeSource() = default;

    // Carries the amount.
    Event<double> OnWithdrawIncomeHandler;
};

}  // namespace orbika::mining
