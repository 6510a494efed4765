/*
 * Builds the windows' frames and the surfaces that go inside them. Each window function makes a
 * root column, puts a header in it and hands both to `Furnish`, which adds the title, the close
 * button and the body. Windows of a given height also go through `WithFullBody`, while a popup
 * takes its height from its content. Nothing is kept between calls, so the caller gets all it
 * needs later in the returned `Frame`.
 */
#include "ui/kit/frames.h"

#include "engine/core/world.h"

namespace orbika::kit {
namespace {

// The rim that the pictures of windows and sheets have.
constexpr float kWindowRim = 10;
// Added to the last edge of a popup's padding only: 10 + 10 = 20 there, against 10 on the other
// three.
constexpr float kWindowShadow = 10;

// The title and the close button in `header`, and a body after it.
Frame Furnish(Ui root, Ui header, Wording title) {
    // The same 128 on both sides keeps the title centred and clear of the close button on the
    // right.
    constexpr Edges kTitleMargins{128, 4, 128, 16};
    // Braces evaluate from left to right, so the children are made in this order. The header
    // already exists as an argument, which puts the body after it in the column.
    return {
        root, Title(header, std::move(title)).Stretch(kTitleMargins), CloseButton(header).At(Anchor::kRight, -18, 4),
        root.Child("Body").Column(theme::kGap).Pad({theme::kPadding, theme::kGap, theme::kPadding, theme::kPadding})};
}

Ui HeaderOf(Ui root) { return root.Picture("UI/Kit/header").Named("Header").Height(theme::kHeaderHeight); }

// Has the name and height of the pictured header but draws nothing, so the backdrop behind it
// shows through.
Ui PlainHeaderOf(Ui root) { return root.Child("Header").Height(theme::kHeaderHeight); }

Ui NewSheet(Ui parent, Sprite sprite, float height) {
    return parent.Child("Sheet").Background(std::move(sprite)).Bottom(height).Width(theme::kScreenWidth).Column();
}

// Lets the body take the height that the header leaves. `Popup` must not use it, as its height
// follows the body.
Frame WithFullBody(Frame frame) {
    frame.Body.Grow();
    return frame;
}

}  // namespace

Frame Popup(Ui parent, Wording title, float width) {
    const Ui root = parent.Child("Popup").Background("UI/Kit/window").At(Anchor::kCenter).Width(width).FitHeight();
    root.Column().Pad({kWindowRim, kWindowRim, kWindowRim, kWindowRim + kWindowShadow});
    return Furnish(root, HeaderOf(root), std::move(title));
}

// The last edge has no padding, so the body runs down to the end of the sheet.
Frame BottomSheet(Ui parent, Wording title, float height) {
    const Ui root = NewSheet(parent, "UI/Kit/sheet", height).Pad({kWindowRim, kWindowRim, kWindowRim, 0});
    return WithFullBody(Furnish(root, HeaderOf(root), std::move(title)));
}

Frame TabbedSheet(Ui parent, Wording title, float height) {
    const Ui root = NewSheet(parent, "UI/Kit/sheet_tabbed", height);
    return WithFullBody(Furnish(root, PlainHeaderOf(root), std::move(title)));
}

Frame Page(Ui parent, Wording title) {
    const auto page = parent.Child("Page").Stretch().Background("UI/Kit/page");
    page->SetPreserveAspect(false);
    // Made before the column, so it lies behind it. It reaches down by the top bar and the header
    // together; the column starts below the top bar, so its header ends where this picture ends.
    page.Picture("UI/Kit/page_header").Top(theme::kTopBarHeight + theme::kHeaderHeight);

    const Ui column = page.Child("Content").Stretch({.Top = theme::kTopBarHeight}).Width(theme::kScreenWidth).Column();
    Frame frame = WithFullBody(Furnish(column, PlainHeaderOf(column), std::move(title)));
    // `Furnish` took the column for the root. An animation has to move the backdrop too, so the
    // whole page replaces it.
    frame.Root = page;
    return frame;
}

void PreparePages() {
    // A page covers the whole screen and does not keep its backdrop's aspect, as an image drawing it asks.
    const Sprite backdrop("UI/Kit/page");
    // One scale for each axis, of which the larger is used: a 1000 by 2400 screen over a 500 by
    // 800 picture gives 2 and 3, and 3 leaves neither side short of pixels. A screen side of 0
    // gives 0, and nothing is rasterised.
    const Vec2 scale = World::Current().ScreenSize() / backdrop.NativeSize();
    if (scale.x > 0 && scale.y > 0) backdrop.Rasterise(std::max(scale.x, scale.y));
}

UiNode<Image> Panel(Ui parent) { return parent.Child("Panel").Background("UI/Kit/panel"); }

UiNode<Image> Card(Ui parent) { return parent.Child("Card").Background("UI/Kit/card"); }

UiNode<Image> Well(Ui parent) { return parent.Child("Well").Background("UI/Kit/well"); }

UiNode<Image> Pill(Ui parent) { return parent.Child("Pill").Background("UI/Kit/pill"); }

UiNode<Image> RarityFrame(Ui parent, theme::Tier tier) { return parent.Child("Rarity").Background(RaritySprite(tier)); }

// The tier's value is the index, so the names must stay in the order of `theme::Tier`, whose
// values here must lie in 0 to 3.
Sprite RaritySprite(theme::Tier tier) {
    constexpr const char* kFrames[] = {"UI/Kit/rarity_common", "UI/Kit/rarity_rare", "UI/Kit/rarity_epic",
                                       "UI/Kit/rarity_legendary"};
    return kFrames[static_cast<int>(tier)];
}

UiNode<Image> Divider(Ui parent) {
    constexpr float kThickness = 4;
    return parent.Picture({}, theme::kLine).Named("Divider").Height(kThickness);
}

// Both lines grow, so they split the width the heading leaves. Only the text is returned; the row
// around it is its parent.
UiNode<Text> Section(Ui parent, Wording heading) {
    constexpr float kHeadingSize = 36;
    const Ui row = parent.Child("Section").Row(theme::kGap, Anchor::kCenter);
    Divider(row).Grow();
    const auto label = Label(row, std::move(heading), theme::OneLine(kHeadingSize), theme::kTextSecondary);
    Divider(row).Grow();
    return label;
}

}  // namespace orbika::kit
