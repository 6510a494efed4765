/*
 * Builds the two kinds of tab row. Both make a row that leaves sizes to its tabs, fill it through
 * `NewTab`, give each tab's widgets to a view through its settings, and add the group view last.
 * Widths are worked out from the number of tabs so that the row's total stays the same whichever
 * one is active.
 */
#include "ui/kit/tab_rows.h"

#include "engine/controls/button.h"
#include "ui/kit/art.h"
#include "ui/kit/indicators.h"

namespace orbika::kit {
namespace {

struct TabWidgets {
    UiNode<Image> Background;
    UiNode<Text> Title;
};

// The tabs size themselves.
Ui NewTabRow(Ui parent, float height, float spacing) {
    // Aligned to the bottom, so a taller active tab rises above its neighbours from the same base.
    const Ui row = parent.Child("Tabs").Height(height).Row(spacing, Anchor::kBottom);
    // Otherwise the layout would set the tabs' sizes over those given by `SetSize`.
    row.GetObject().GetComponent<LinearLayout>()->SetControlsSize(false, false);
    return row;
}

TabWidgets NewTab(Ui row, const Tab& tab, Vec2 size, const ui::TabLook& look) {
    const auto background = row.Child(EnumName(tab.Type)).Background("UI/Kit/tab", look.Background);
    background.GetRectTransform().SetSize(size);
    // White leaves the background's own colour unchanged while the button is disabled.
    background.Add<orbika::Button>()->SetColors({.Disabled = Color::White()});
    const auto title = Outlined(background, tab.Title, look.TextSize).Stretch({24, 8, 24, 0});
    title->SetColor(look.TextColor);
    return {background, title};
}

}  // namespace

UiNode<ui::TabsGroupView> TabRow(Ui parent, const std::vector<Tab>& tabs, float width) {
    constexpr float kSpacing = 6;
    constexpr float kActiveExtra = 0.2f;
    constexpr float kActiveRise = 12;
    // The active tab counts as 1.2 shares. Four tabs in 980 have 980 - 18 = 962 to split into 4.2
    // shares of about 229; the active one gets about 275, and 3 * 229 + 275 + 18 is 980 again.
    // There must be at least one tab.
    const float share = (width - kSpacing * (tabs.size() - 1)) / (tabs.size() + kActiveExtra);
    const Vec2 inactive{share, theme::kTabHeight};
    const Vec2 active{share * (1 + kActiveExtra), theme::kTabHeight + kActiveRise};

    // As high as the active tab, so that it fits when it rises.
    const Ui row = NewTabRow(parent, active.y, kSpacing);
    for (const Tab& tab : tabs) {
        ui::TabView::Settings settings{.Type = tab.Type,
                                       .IsResizableHeight = true,
                                       .ActiveSize = active,
                                       .InactiveSize = inactive,
                                       .Inactive = ui::TabLook::Inactive(36)};
        const TabWidgets widgets = NewTab(row, tab, inactive, settings.Inactive);
        settings.Background = widgets.Background;
        settings.Title = widgets.Title;
        widgets.Background.Add<ui::TabView>(settings);
    }
    row.Picture(art::kCapsule, theme::kTabActive).Named("Line").Bottom(8, {.Bottom = -6});
    return row.Add<ui::TabsGroupView>();
}

UiNode<ui::ScalableTabsGroupView> ScalableTabRow(Ui parent, const std::vector<Tab>& tabs) {
    using Group = ui::ScalableTabsGroupView;
    const int count = static_cast<int>(tabs.size());
    const Vec2 size{theme::kScreenWidth / count, theme::kTabHeight};
    // The tabs overlap by as much as the active one grows.
    const float overlap = size.x * (Group::kActiveTabProportion - 1) / std::max(count - 1, 1);

    // Negative spacing makes the overlap. The negative top offset lifts the row by its own height,
    // onto the parent's top edge.
    const Ui row = NewTabRow(parent, size.y, -overlap).Top(size.y, {.Top = -size.y});
    Ref<ui::ScalableTabView> previous;
    for (int i = 0; i < count; ++i) {
        // `previous` is still null for the first tab, which therefore has no neighbour's pin to
        // move.
        ui::ScalableTabView::Settings settings{.Type = tabs[i].Type, .RelativeTab = previous, .IsDefaultTab = i == 0};
        const TabWidgets widgets = NewTab(row, tabs[i], size, settings.Inactive);
        settings.Background = widgets.Background;
        settings.Title = widgets.Title;
        // Above every tab, as the active one grows over its neighbours' corners where the pins sit.
        AlertPin(widgets.Background)
            .SortAt(ui::ScalableTabView::kActiveSortingOrder + 1)
            .GetRectTransform()
            .SetAnchoredPosition({-40, -4});
        // The view comes after the pin is in place, because on attaching it looks the pin up and
        // remembers its position. Orders fall along the row, so each tab lies over the one after
        // it.
        previous = widgets.Background.SortAt(Group::kFirstInactiveSortingOrder - i).Add<ui::ScalableTabView>(settings);
    }
    // Added once the tabs exist, since the group gathers them from below the row.
    return row.Add<Group>();
}

}  // namespace orbika::kit
