#include "mining/hud/mining_hud.h"

#include "engine/canvas/ui_builder.h"
#include "engine/text/text.h"
#include "mining/hud/mining_hud_views.h"
#include "ui/hud/hud_layout.h"
#include "ui/kit/art.h"
#include "ui/kit/labels.h"
#include "ui/kit/theme.h"

namespace orbika::mining {
namespace {

// More than the plate's rounded corners
constexpr float kPlateTuck = 48;

}  // namespace

void AddMiningHud(const ui::MainScreen& hud) {
    // Income: a glow behind the coin and behind the figure, lit during the Work phase.
    const Ui income = hud.Income;
    const auto iconGlow = income.Picture(kit::art::kGlow, theme::kAmber.WithAlpha(0.8f))
                              .Named("IconGlow")
                              .At(Anchor::kLeft, 4, 0)
                              .Size(84);
    const auto textGlow = income.Picture(kit::art::kCapsule, theme::kAmber.WithAlpha(0.28f))
                              .Named("TextGlow")
                              .Stretch(Edges{60, 0, 10, 0});
    kit::Icon(income, "UI/Icons/ui_icn_sc", 48).At(Anchor::kLeft, 22, 0);
    const auto text = kit::Label(income, {}, theme::kCaption).Named("IncomeText").Stretch(Edges{80, 0, 12, 0});
    text->SetAlign(TextAlign::Left);
    iconGlow.Hidden();
    textGlow.Hidden();
    income.Add<SoftCurrencyIncomeView>(
        SoftCurrencyIncomeView::Widgets{text, iconGlow.GetObject(), textGlow.GetObject()});

    // The warning, which waits off the left edge. Its plate reaches past that edge, so that it comes out of it as a
    // tab rather than a rounded box that the screen cuts.
    const Ui warning = hud.IdleWarning;
    const Ui panel = warning.Child("Panel").Stretch();
    panel.Child("Plate").Stretch(Edges{-kPlateTuck, 0, 0, 0}).Background("UI/Kit/panel", theme::kPanel);
    kit::Icon(panel, "UI/Icons/ui_icn_shuttle_idle", 76).At(Anchor::kLeft, 18, 0);
    const auto label = kit::Label(panel, {}, theme::kCaption).Named("IdleShuttles").Stretch(Edges{104, 8, 16, 8});
    label->SetAlign(TextAlign::Left);
    ShuttleIdleWarningView::Settings settings;
    settings.Localized = true;
    settings.IdleShuttleKey = "Menus/shuttle_idle_warning";
    warning.Add<ShuttleIdleWarningView>(
        ShuttleIdleWarningView::Widgets{label, &panel.GetRectTransform(), panel.GetObject()}, settings);
}

}  // namespace orbika::mining
