/*
 * Builds and updates a line with an icon and the time left of a production change. The outcome has
 * to be set before the timer, whose text is made from the stored sign and colour.
 */
#include "critical_events/api/production_bonus_view.h"

#include "engine/data/strings.h"
#include "framework/services/localization.h"
#include "ui/kit/kit.h"

namespace orbika::critical_events {

UiNode<ProductionBonusView> ProductionBonusView::AddTo(Ui parent) {
    constexpr float kIconSize = 44;
    const Ui line = parent.Child("ProductionBonus").Row(theme::kGapSmall).Hidden();
    const auto icon = kit::Icon(line, {}, kIconSize);
    return line.Add<ProductionBonusView>(icon, kit::Label(line, {}, theme::OneLine(theme::kSmallestText)));
}

void ProductionBonusView::SetSuccess() { SetOutcome("UI/Icons/ui_icn_production_buff", "+", Color::Hex(0x0EE04D)); }

void ProductionBonusView::SetFail() { SetOutcome("UI/Icons/ui_icn_fire", "-", Color::Hex(0xFD4C24)); }

void ProductionBonusView::SetOutcome(const char* icon, const char* sign, Color color) {
    // The icon changes at once, but sign and colour show only with the next `SetTimer`.
    _icon->SetSprite(icon);
    _sign = sign;
    _activeColorHex = ToHtmlRgb(color);
}

void ProductionBonusView::SetTimer(float secondsLeft) {
    // Negative time shows as zero; 125 seconds become 2 and 5.
    const int seconds = std::max(ToInt(secondsLeft), 0);
    _timer->SetText(
        _localization->GetLocale("Menus/production_bonus", _sign, _activeColorHex, seconds / 60 % 60, seconds % 60));
}

}  // namespace orbika::critical_events
