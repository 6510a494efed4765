/*
 * Builds the widget trees of the control panel and the low-power popup in code. Each helper
 * creates one part of the tree, gathers references to the widgets that will change, and attaches
 * the view that takes them. The figures, the clock and the start times begin empty, to be filled
 * by the views. The order of the calls matters: it sets the order of the children, and a view can
 * be added only after its widgets exist.
 */
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/controls/button.h"
#include "engine/controls/slider.h"
#include "resources/ui/control_panel.h"
#include "ui/kit/buttons/button_extended.h"
#include "ui/kit/widgets/hint_bubble.h"
#include "ui/windows/window_frames.h"

namespace orbika::resources {
namespace {

constexpr float kBarHeight = 44;

// A bar with a normal and a critical fill, a band for the preview and an alert pin.
Ref<ControlPanelProgressbarView> AddLevelBar(Ui parent, Color color) {
    const Ui bar = parent.Child("Level").Height(kBarHeight);
    // The background takes no touches, so it cannot swallow a tap meant for the row's hint area.
    bar.Background("UI/Kit/bar_track")->SetRaycastTarget(false);
    const Ui track = bar.Child("Track").Stretch({4, 4, 4, 6});
    // The band is made before the fill, so it lies behind it and shows only where it reaches past
    // the bar.
    const auto future = track.Picture({}, Color::White().WithAlpha(0.3f)).Named("FutureIncome").Left(0);
    // Both pictures sit inside this one object, which is the part the slider resizes. Normal and
    // critical therefore keep the same length, and changing between them is a matter of visibility
    // alone.
    const Ui fill = track.Child("Fill");
    const auto normal = fill.Picture("UI/Kit/bar_fill", color).Named("Normal");
    const auto critical = fill.Picture("UI/Kit/bar_fill", theme::kRed).Named("Critical").Hidden();
    // The alert hangs on the bar and not on the fill, so it keeps its place at the right end
    // whatever the level.
    const Ui alert = kit::Icon(bar, "UI/Icons/ui_icn_alert", 52).At(Anchor::kRight, -8, 0).Hidden();
    const auto slider = bar.Add<Slider>(Slider::Widgets{.Fill = RectTransform::Of(fill.GetObject())});
    // The track is passed as the rect to measure: the band and the fill both lie in it, so a width
    // worked out from it fits both.
    return bar.Add<ControlPanelProgressbarView>(ControlPanelProgressbarView::Widgets{
        slider, normal, critical, alert.GetObject(), RectTransform::Of(track.GetObject()),
        RectTransform::Of(future.GetObject())});
}

// The id is used in three names. For "power" they are the object powerRow, the icon
// UI/Icons/ui_icn_power and the hint key Menus/control_panel_hint_power, so a new id needs an icon
// and a text that match. RowView must be constructible from the widgets and the hint key.
template <class RowView>
void AddResourceRow(Ui column, const char* id, Color color, const char* nameKey) {
    const Ui panel = kit::Panel(column).Named(std::string(id) + "Row").Row(theme::kGap).Pad({24, 20, 24, 20});
    kit::Icon(panel, std::string("UI/Icons/ui_icn_") + id, 96);
    const Ui right = panel.Child("Figures").Column(theme::kGapSmall).Grow();

    const Ui top = right.Child("Top").Row(theme::kGapSmall);
    kit::Heading(top, kit::Term(nameKey), TextAlign::Left).Grow();
    ControlPanelResourceView::Widgets widgets;
    widgets.ResourceStore = kit::Number(top, {}, TextAlign::Right).Named("Store");
    widgets.Progressbar = AddLevelBar(right, color);

    const Ui rates = right.Child("Rates").Row(theme::kGap);
    widgets.Income = kit::Label(rates, {}, theme::kBody, theme::kGreen).Named("Income").Grow();
    widgets.Consumption = kit::Label(rates, {}, theme::kBody, theme::kRed).Named("Consumption");
    widgets.Consumption->SetAlign(TextAlign::Right);
    // Added after the icon and the figures, so that it lies over them and the whole row answers a
    // tap.
    widgets.HintClickZone = kit::TapArea(panel).Named("Hint");
    // The view copies the struct, so a reference set after this line would not reach it.
    panel.Add<RowView>(widgets, std::string("Menus/control_panel_hint_") + id);
}

// nameKey goes through kit::Term for the label, while hintKey is stored as it is and handed out by
// GetPhaseHint.
Ref<ControlPanelPhaseView> AddPhaseRow(Ui column, const char* sprite, const char* nameKey, const char* hintKey) {
    const Ui row = column.Child("Phase").Row(theme::kGapSmall).Height(64);
    const auto icon = kit::Icon(row, sprite, 56);
    // "Decontamination" is the longest: it shrinks rather than wraps.
    const auto name =
        kit::Label(row, kit::Term(nameKey), theme::OneLine(theme::kBody.Size, theme::kBody.Font)).Width(290);
    name->SetAlign(TextAlign::Left);
    const auto start = kit::Label(row, {}, theme::kBody, theme::kTextSecondary).Width(110);
    // The icon is 56 wide, the name 290 and the start time 110, so the bar begins after 456 units
    // and three gaps in each row, and the bars line up.
    const Ui progress = row.Child("Progress").Grow().Height(36);
    const auto slider = kit::ProgressBar(progress, theme::kViolet, 36);
    const Ui done = kit::Icon(progress, "UI/Icons/ui_icn_check", 44).At(Anchor::kCenter).Hidden();
    return row.Add<ControlPanelPhaseView>(
        ControlPanelPhaseView::Widgets{slider, slider.GetObject(), done.GetObject(), icon, start},
        std::string(hintKey));
}

void AddSchedule(Ui body) {
    kit::Section(body, kit::Term("Menus/control_panel_schedule"));
    const Ui panel = kit::Panel(body).Named("Schedule").Column(theme::kGapSmall).Pad({24, 20, 24, 20});
    ControlPanelScheduleView::Widgets widgets;

    const Ui now = panel.Child("Now").Row(theme::kGap).Height(84);
    widgets.PhaseImage = kit::Icon(now, "UI/Icons/ui_icn_phase_work", 80);
    widgets.PhaseText = kit::Heading(now, kit::Term(""), TextAlign::Left).Named("PhaseName").Grow();
    widgets.TimeText = kit::Number(now, {}, TextAlign::Right).Named("Clock");
    widgets.HintButton = kit::IconButton(now, "UI/Icons/ui_icn_info").Named("ScheduleHint");
    widgets.HintLocation = widgets.HintButton->GetObject();
    kit::Divider(panel);

    // The place in the array identifies the phase: sleep is 0, the meal 1, work 2, decontamination
    // 3 and after-hours 4. A braced list is evaluated from left to right, so the rows are also
    // created in this order; moving an entry changes both the screen and the index.
    widgets.Phases = {
        AddPhaseRow(panel, "UI/Icons/ui_icn_phase_sleep", "Menus/control_panel_phase_sleep",
                    "Menus/control_panel_phase_hint_sleep"),
        AddPhaseRow(panel, "UI/Icons/ui_icn_phase_eat", "Menus/control_panel_phase_eat",
                    "Menus/control_panel_phase_hint_eat"),
        AddPhaseRow(panel, "UI/Icons/ui_icn_phase_work", "Menus/control_panel_phase_work",
                    "Menus/control_panel_phase_hint_work"),
        AddPhaseRow(panel, "UI/Icons/ui_icn_phase_decontamination", "Menus/control_panel_phase_decontamination",
                    "Menus/control_panel_phase_hint_decontamination"),
        AddPhaseRow(panel, "UI/Icons/ui_icn_phase_after_hours", "Menus/control_panel_phase_after_hours",
                    "Menus/control_panel_phase_hint_after_hours"),
    };
    panel.Add<ControlPanelScheduleView>(widgets);
}

}  // namespace

void ControlPanelView::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Menus/control_panel_title"));
    // The frame's body is already a padded column: laying it out again would lose the padding.
    const Ui body = popup.Body;
    AddResourceRow<ControlPanelPowerView>(body, "power", theme::kAmber, "Menus/control_panel_power");
    AddResourceRow<ControlPanelOxygenView>(body, "oxygen", theme::kCyan, "Menus/control_panel_oxygen");
    AddResourceRow<ControlPanelFoodView>(body, "food", theme::kGreen, "Menus/control_panel_food");
    AddSchedule(body);
    // The bubble goes under the root and not into the body, where the column would lay it out as
    // one more row.
    ui::HintBubbleView::AddTo(root);
    ui::AddWindow<ControlPanelView>(root, popup);
}

void LowPowerPopup::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Menus/low_power_title"), 820);
    // The frame's body is already a padded column: laying it out again would lose the padding.
    const Ui body = popup.Body;
    const Ui intro = body.Child("Intro").Row(theme::kGap);
    kit::Icon(kit::RarityFrame(intro, theme::Tier::Common).Size(180), "UI/Icons/ui_icn_no_power", 130);
    kit::Body(intro, kit::Term("Menus/low_power_description"), TextAlign::Left).Grow();
    kit::Body(body, kit::Term("Menus/low_power_advice"), TextAlign::Left);
    const auto ok = kit::Button(body, kit::Term("Menus/low_power_ok")).Named("LowPowerOk");
    // The button is handed on to the popup's constructor, so it has to be built before the window
    // is added.
    ui::AddWindow<LowPowerPopup>(root, popup, Ref<ui::ButtonExtended>(ok));
}

}  // namespace orbika::resources
