#pragma once

#include "station/api/module_type.h"

namespace orbika::module_window {

// Decides which modules a tap may select, so that a tutorial can narrow them down.
class IWindowControl {
public:
    virtual ~IWindowControl() = default;

    virtual bool IsConditionalSelectionAllowed(station::EModuleType moduleType, int idx) const = 0;
    // `None` stands for any type, and a negative index for any index.
    virtual void AllowWindowOpen(station::EModuleType moduleType, int idx) = 0;
    virtual void DenyWindowOpen() = 0;
};

}  // namespace orbika::module_window
