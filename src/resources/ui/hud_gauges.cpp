/*
 * Assembles the HUD's gauges from widgets that the layout has already made. Each gauge gets a bar,
 * and the bar's two critical-level events drive the icon's pulse and the notch's colour. A label
 * component reads its figures from the same bar.
 */
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "resources/ui/control_panel.h"
#include "resources/ui/gauges.h"
#include "ui/hud/hud_layout.h"

namespace orbika::resources {
namespace {

// Red up to the critical level, then the resource's own colour.
Gradient CriticalGradient(Color color) { return {{0, theme::kRed}, {0.2f, theme::kRed}, {0.2f, color}, {1, color}}; }

// Bar has to derive from ResourceProgressbarView, which supplies the widgets, the events and the
// figures used here; the derived class picks the resource.
template <class Bar>
void AddGauge(const ui::HudGauge& gauge, Color color) {
    const ResourceProgressbarView::Widgets widgets{gauge.Fill, RectTransform::Of(gauge.CriticalPointer.GetObject()),
                                                   RectTransform::Of(gauge.Track.GetObject()),
                                                   RectTransform::Of(gauge.FutureIncome.GetObject())};
    auto& bar = *gauge.Root.Add<Bar>(widgets, CriticalGradient(color));
    auto& pulse = *gauge.Root.Add<ResourceIconAnimation>(gauge.Icon);
    // The notch is the same object that the bar receives as its pointer: the bar has its
    // transform, this component its colour.
    auto& notch = *gauge.Root.Add<ResourceIconColor>(gauge.CriticalPointer, theme::kRed, theme::kGreen);
    bar.OnBelowCritLevel.Add(&pulse, &ResourceIconAnimation::StartAnimation);
    bar.OnBelowCritLevel.Add(&notch, &ResourceIconColor::CriticalLevel);
    bar.OnAboveCriticalLevel.Add(&pulse, &ResourceIconAnimation::StopAnimation);
    bar.OnAboveCriticalLevel.Add(&notch, &ResourceIconColor::NormalLevel);
    gauge.Root.Add<GaugeValuesPresentation>(bar, gauge.Value);
}

}  // namespace

void AddHudGauges(const ui::HudResources& hud) {
    AddGauge<PowerProgressbarView>(hud.Power, theme::kAmber);
    AddGauge<OxygenProgressbarView>(hud.Oxygen, theme::kCyan);
    AddGauge<FoodProgressbarView>(hud.Food, theme::kGreen);
    hud.Root.Add<ControlPanelButtonView>(hud.Button);
}

}  // namespace orbika::resources
