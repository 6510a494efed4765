#pragma once

#include <vector>

#include "ui/kit/labels.h"
#include "ui/kit/tabs/scalable_tabs.h"

namespace orbika::kit {

struct Tab {
    ui::ETabType Type;
    Wording Title;
};

// Tabs that share `width`, standing on a line. None is active until `Init` or `ActivateTab`.
UiNode<ui::TabsGroupView> TabRow(Ui parent, const std::vector<Tab>& tabs, float width = 980);
// Tabs that stand on the top edge of their parent, a `TabbedSheet`'s root. Each has an alert pin; the first is the
// default. They draw at the sorting orders 59 to 63, so their window lies below those.
UiNode<ui::ScalableTabsGroupView> ScalableTabRow(Ui parent, const std::vector<Tab>& tabs);

}  // namespace orbika::kit
