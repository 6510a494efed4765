/*
 * Puts together the small marks that show an amount or call for attention. `Amount` and `Chip`
 * differ only in the root they give to `FillFigure`, while `Badge` and `AlertPin` both start from
 * `CornerBadge`. Each returns the nodes to update later.
 */
#include "ui/kit/indicators.h"

#include "ui/kit/art.h"
#include "ui/kit/frames.h"

namespace orbika::kit {
namespace {

constexpr float kBadgeSize = 56;
constexpr float kFigureIconSize = 52;

UiNode<Image> CornerBadge(Ui parent) {
    constexpr float kOverhang = 12;
    return parent.Picture("UI/Kit/badge").At(Anchor::kTopRight, kOverhang, kOverhang).Size(kBadgeSize);
}

// Turns `root` into a row itself, so callers pass a node without a layout. The icon is made first
// and so stands before the number.
Figure FillFigure(Ui root, Sprite icon, Wording value) {
    root.Row(theme::kGapSmall, Anchor::kCenter);
    return {root, Icon(root, std::move(icon), kFigureIconSize), Number(root, std::move(value))};
}

}  // namespace

Figure Amount(Ui parent, Sprite icon, Wording value) {
    return FillFigure(parent.Child("Amount"), std::move(icon), std::move(value));
}

Figure Chip(Ui parent, Sprite icon, Wording value) {
    constexpr float kHeight = 72;
    const auto pill = Pill(parent).Height(kHeight);
    // A pill stops pointers as a surface; a chip is only read, so it lets them through.
    pill->SetRaycastTarget(false);
    const Figure chip = FillFigure(pill, std::move(icon), std::move(value));
    pill.Pad({14, 0, 28, 0});
    return chip;
}

Figure StatRow(Ui parent, Sprite icon, Wording name, Wording value) {
    constexpr float kHeight = 64;
    const Ui row = parent.Child("Stat").Row(16).Height(kHeight);
    // The sprite is copied, not moved, because the next line still tests it.
    const auto picture = Icon(row, icon, kFigureIconSize);
    if (!icon) picture.Hidden();
    TextStyle style = theme::OneLine(theme::kBody.Size, FontWeight::Medium);
    style.Align = TextAlign::Left;
    // The name takes the spare width, which pushes the value to the far end.
    Label(row, std::move(name), style, theme::kTextSecondary).Grow();
    return {row, picture, Number(row, std::move(value), TextAlign::Right)};
}

Count Badge(Ui parent, Wording value) {
    constexpr float kTextSize = 30;
    // A short count keeps the full badge width: text 20 wide needs 20 + 2 * 16 = 52, so 56 holds.
    // Text 40 wide widens it to 72.
    const Ui badge = CornerBadge(parent).Row(0, Anchor::kCenter).Pad(16, 0).FitWidth().MinWidth(kBadgeSize);
    return {badge, Label(badge, std::move(value), theme::OneLine(kTextSize))};
}

UiNode<ui::AlertView> AlertPin(Ui parent) {
    constexpr float kSignSize = 32;
    // With its pivot in the centre, the pin throbs about its middle.
    const Ui pin = CornerBadge(parent).Named("AlertPin").Pivot(Anchor::kCenter).Hidden();
    Icon(pin, art::kAlert, kSignSize);
    return pin.Add<ui::AlertView>();
}

}  // namespace orbika::kit
