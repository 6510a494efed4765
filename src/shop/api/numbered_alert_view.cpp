/*
 * Shows a count on a badge, or hides the badge.
 */
#include "shop/api/numbered_alert_view.h"

#include "engine/text/text.h"

namespace orbika::shop {

void NumberedAlertView::Show(int number) {
    GetObject().SetActive(number > 0);
    if (number <= 0) return;
    // With a maximum of 99, 99 reads "99" and 100 reads "99+".
    _label->SetText(number > _maxNumber ? std::to_string(_maxNumber) + "+" : std::to_string(number));
}

void NumberedAlertView::Hide() { GetObject().SetActive(false); }

}  // namespace orbika::shop
