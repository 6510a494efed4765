/*
 * Builds the kit's buttons and paints them to match their state. The coloured ones are made in the
 * same order: `NewFace` makes an unseen root with a picture on it, the builder lays its icon and
 * texts on that picture, and `FinishButton` puts the `ChunkyButton` on the root and the squash on
 * the face. From then on `Paint` picks sprite and outline from the colour and the button's own
 * switch. `Pressable` gives the squash to an existing picture, and `TapArea` is a bare engine
 * button with neither.
 */
#include "ui/kit/buttons.h"

#include "ui/kit/art.h"
#include "ui/kit/buttons/button_animations.h"

namespace orbika::kit {
namespace {

struct ButtonPaint {
    const char* Face;
    // The outline of its text.
    Color Ink;
};

// Indexed by the value of `ButtonColor`, so the rows must keep the order of that enum, and a new
// colour needs its row at the same place.
constexpr ButtonPaint kButtonPaints[] = {
    {"UI/Kit/button_green", Color::Hex(0x17611F)},  {"UI/Kit/button_blue", Color::Hex(0x153A91)},
    {"UI/Kit/button_violet", Color::Hex(0x431C91)}, {"UI/Kit/button_amber", Color::Hex(0x8F4506)},
    {"UI/Kit/button_red", Color::Hex(0x85152D)},    {"UI/Kit/button_grey", Color::Hex(0x39425E)},
    {"UI/Kit/button_navy", Color::Hex(0x121B3D)},
};

// The bottom leaves the lip free.
constexpr Edges kFacePadding{28, 6, 28, 22};
constexpr float kLabelSize = 44;
constexpr float kNarrowestButton = 220;
constexpr float kButtonIconSize = 60;

// `face` is both the object that the animation sits on and the picture that it darkens. `feel`
// brings the curves; its `Tint` is overwritten here.
void AddSquash(ui::ButtonExtended& button, Ref<Image> face, ui::OrbikaButtonDefaultAnimation::Settings feel = {}) {
    feel.Tint = face;
    face->GetObject().AddComponent<ui::OrbikaButtonDefaultAnimation>(std::move(feel));
    // The engine's own transition is off, so that only the squash animates the face.
    button.SetTransition(Selectable::Transition::None);
    // This comes after the component is added, because `AddTarget` passes on the current state at
    // once and looks the animation up on the face to do so.
    button.AddTarget({.Target = face, .Transition = ui::ExtendedTransitions::Animation});
}

// The unseen root takes the pointer, so that the target does not shrink along with the face.
UiNode<Image> NewFace(Ui parent) {
    const Ui root = parent.Child("Button").Background({}, Color::Clear()).Row().Expand();
    return root.Picture({}).Named("Face");
}

UiNode<ChunkyButton> FinishButton(const ChunkyButton::Widgets& widgets, ButtonColor color) {
    // The face's parent is the root from `NewFace`. The button goes there, so the sizes that
    // builders set on the result apply to the root and not to the face.
    const auto button = Ui(*widgets.Face->GetObject().Parent()).Add<ChunkyButton>(widgets, color);
    AddSquash(*button, widgets.Face);
    return button;
}

}  // namespace

// The colour is kept even while the button is off. It then stays grey, and shows the new colour at
// the first repaint after it is switched on.
void ChunkyButton::SetColor(ButtonColor color) {
    _color = color;
    Paint();
}

void ChunkyButton::OnAttached() {
    ButtonExtended::OnAttached();
    SetTargetGraphic(_widgets.Face);
    Paint();
}

void ChunkyButton::DoStateTransition(SelectionState state, bool instant) {
    ButtonExtended::DoStateTransition(state, instant);
    Paint();
}

// Only its own switch greys it, or every button would flash grey while its window slides in.
void ChunkyButton::Paint() {
    if (!_widgets.Face) return;
    // A blue button has index 1 and shows `button_blue`; switched off, it takes index 5,
    // `button_grey`, while `_color` remains blue.
    const ButtonPaint& paint = kButtonPaints[static_cast<int>(Interactable() ? _color : ButtonColor::Grey)];
    _widgets.Face->SetSprite(paint.Face);
    // Either text may be unset, depending on the builder. The new outline is applied to the text's
    // current style, so a repaint does not need to know the label's size.
    for (const Ref<Text>& text : {_widgets.Label, _widgets.Caption}) {
        if (text) text->SetStyle(theme::Outlined(text->Style(), paint.Ink));
    }
}

UiNode<ChunkyButton> Button(Ui parent, Wording label, ButtonColor color, Sprite icon) {
    const auto face = NewFace(parent).Row(theme::kGapSmall, Anchor::kCenter).Pad(kFacePadding);
    ChunkyButton::Widgets widgets{face};
    if (icon) widgets.Icon = Icon(face, std::move(icon), kButtonIconSize);
    widgets.Label = Outlined(face, std::move(label), kLabelSize);
    return FinishButton(widgets, color).Height(theme::kButtonHeight).MinWidth(kNarrowestButton);
}

// The pointer area is widened by half of what `size` lacks to `kTapTarget` on each side, and by
// nothing for larger buttons.
UiNode<ChunkyButton> IconButton(Ui parent, Sprite icon, ButtonColor color, float size) {
    constexpr float kLipHeight = 12;
    constexpr float kIconShare = 0.58f;
    const auto face = NewFace(parent);
    // The sign is shifted to sit in the middle of the face without its lip. For a size of 84 it
    // measures 48.72 and moves by 8.4, on a button of 84 by 96.
    const auto sign = Icon(face, std::move(icon), size * kIconShare).At(Anchor::kCenter, 0, kLipHeight * 0.7f);
    const auto button = FinishButton({face, sign}, color).Size(size, size + kLipHeight);
    // A small button is still as easy to hit as any.
    button.GetObject().GetComponent<Image>()->SetRaycastPadding(std::max((theme::kTapTarget - size) / 2, 0.0f));
    return button;
}

UiNode<ChunkyButton> CloseButton(Ui parent) {
    constexpr float kSize = 84;
    return IconButton(parent, art::kClose, ButtonColor::Red, kSize).Named("Close");
}

UiNode<ChunkyButton> PriceButton(Ui parent, Sprite currency, Wording caption, ButtonColor color) {
    constexpr float kCurrencySize = 52;
    constexpr float kCaptionSize = 30;
    constexpr float kCaptionRoom = 20;
    const auto face = NewFace(parent).Column(-2, Anchor::kCenter).Pad(kFacePadding);
    ChunkyButton::Widgets widgets{face};
    if (!caption.Value.empty()) widgets.Caption = Outlined(face, std::move(caption), kCaptionSize);
    const Ui price = face.Child("Price").Row(theme::kGapSmall, Anchor::kCenter);
    if (currency) widgets.Icon = Icon(price, std::move(currency), kCurrencySize);
    // The amount starts out empty, and `SetText` fills it in later.
    widgets.Label = Outlined(price, {}, kLabelSize);
    const float height = theme::kButtonHeight + (widgets.Caption ? kCaptionRoom : 0);
    return FinishButton(widgets, color).Height(height).MinWidth(kNarrowestButton);
}

UiNode<ChunkyButton> VideoButton(Ui parent, Wording label) {
    return Button(parent, std::move(label), ButtonColor::Amber, art::kVideo);
}

UiNode<ui::ButtonExtended> Pressable(UiNode<Image> picture) {
    picture->SetRaycastTarget(true);
    // Here the button sits on the picture itself, without an unseen root, so the area that takes
    // the pointer scales along with it.
    const auto button = picture.Add<ui::ButtonExtended>();
    // Cards are large, so a little goes a long way.
    AddSquash(*button, picture, {.ScaleEaseIn = Curve::Constant(0.97f), .ScaleEaseOut = {{0, 1.03f}, {1, 1}}});
    return button;
}

// The clear background is there to catch the pointer. As a plain engine button it neither squashes
// nor takes part in the shared debounce.
UiNode<orbika::Button> TapArea(Ui parent) {
    return parent.Child("TapArea").Stretch().Background({}, Color::Clear()).Add<orbika::Button>();
}

}  // namespace orbika::kit
