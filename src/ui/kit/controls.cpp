/*
 * Assembles bars, rings, sliders, switches and scrolling lists from the kit's pictures and the
 * engine's controls. Bars and sliders share one track, whose fill the engine's slider drives. The
 * lists share one scroll: an unseen root, a viewport that clips, and an items node that grows with
 * its content, to which each builder then gives its layout.
 */
#include "ui/kit/controls.h"

#include "engine/controls/scrollbar.h"
#include "ui/kit/art.h"

namespace orbika::kit {
namespace {

constexpr float kKnobSize = 76;

// Returns the fill.
UiNode<Image> AddTrack(Ui track, Color color) {
    // The track lets the pointer through, so that it does not stand between the finger and the
    // control.
    track.Background("UI/Kit/bar_track")->SetRaycastTarget(false);
    const auto fill = track.Picture("UI/Kit/bar_fill", color).Named("Fill").Stretch({4, 4, 4, 6});
    // The picture keeps its full size and is revealed from the left, so its rounded end is not
    // squeezed at low values.
    fill->SetFillMethod(Image::FillMethod::FromLeft);
    return fill;
}

// Keeps another object out of sight for as long as its own shows.
class Hides : public Component {
public:
    explicit Hides(Ref<SceneObject> other) : _other(std::move(other)) {}

private:
    // The other object must be set, as neither handler checks it.
    void OnEnable() override { _other->SetActive(false); }
    void OnDisable() override { _other->SetActive(true); }

    Ref<SceneObject> _other;
};

// One of a switch's two looks.
Ui SwitchFace(Ui root, Color color, Vec2 knobSide) {
    // The dark capsule shows 4 units around the coloured one laid on it, which makes the outline.
    const Ui face = root.Picture(art::kCapsule, theme::kInk).Stretch(Edges::Sides(0, 14));
    face.Picture(art::kCapsule, color).Stretch(4);
    Icon(face, "UI/Kit/knob", kKnobSize).At(knobSide);
    return face;
}

Scroll NewScroll(Ui parent, Axis axis) {
    // The clear background lets drags be caught in the gaps between items as well.
    const Ui root = parent.Child("Scroll").Background({}, Color::Clear());
    const Ui viewport = root.Child("Viewport").Clip();
    const Ui items = viewport.Child("Items");
    if (axis == kVertical) {
        // Only the scrolling axis takes its size from the content; a vertical list is pinned to
        // the top and grows in height.
        items.Top(0).FitHeight();
    } else {
        items.Left(0).FitWidth();
    }
    const auto view = root.Add<ScrollView>(items);
    view->Vertical = axis == kVertical;
    view->Horizontal = axis == kHorizontal;
    // In a row or column the list takes the room that is left. The parent's layout has to exist by
    // now, or this is skipped.
    if (parent.GetObject().GetComponent<LinearLayout>()) root.Grow();
    return {view, items};
}

// The bar lies beside the list, in the window's padding.
Scroll NewVerticalScroll(Ui parent) {
    constexpr float kBarWidth = 8;
    const Scroll scroll = NewScroll(parent, kVertical);
    // The bar hangs on the root because the viewport would clip it: the inset of -2.5 * 8 = -20
    // puts it past the list's right edge.
    const Ui track = scroll.View.Child("Scrollbar").Right(kBarWidth, {0, 8, -2.5f * kBarWidth, 8});
    const Ui handle = track.Picture(art::kCapsule, theme::kTextSecondary.WithAlpha(0.4f));
    scroll.View->SetScrollbar(track.Add<Scrollbar>(kVertical, handle));
    return scroll;
}

}  // namespace

UiNode<orbika::Slider> ProgressBar(Ui parent, Color color, float height) {
    const Ui bar = parent.Child("Bar").Height(height);
    // Without a handle the slider only shows its value through the fill.
    return bar.Add<orbika::Slider>(orbika::Slider::Widgets{.FillImage = AddTrack(bar, color)});
}

UiNode<Text> BarLabel(Ui bar, Wording wording) {
    constexpr float kSize = 30;
    // The negative insets above and below give the text more height than a thin bar has.
    return Outlined(bar, std::move(wording), kSize).Stretch({8, -8, 8, -6});
}

UiNode<Image> ProgressRing(Ui parent, float size, Color color) {
    const auto track = Icon(parent, art::kRing, size);
    track->SetColor(theme::kInk);
    const auto fill = track.Picture(art::kRing, color).Named("Fill");
    fill->SetFillMethod(Image::FillMethod::Radial);
    // The fill is returned, not the track that holds it, so placing or hiding the whole ring has
    // to go through its parent.
    return fill;
}

UiNode<orbika::Slider> Slider(Ui parent, float min, float max) {
    constexpr float kTrackHeight = 36;
    // The root is as high as a tap target, although the visible track is only 36.
    const Ui root = parent.Child("Slider").Background({}, Color::Clear()).Height(theme::kTapTarget);
    const auto fill = AddTrack(root.Child("Track").Height(kTrackHeight), theme::kBlue);
    // Half a knob, 76 / 2 = 38, is kept free at either end, so the knob does not stick out of the
    // track at the lowest and highest values.
    const Ui handle = root.Child("HandleArea").Stretch(Edges::Sides(kKnobSize / 2, 0)).Child("Handle");
    Icon(handle, "UI/Kit/knob", kKnobSize);
    return root.Add<orbika::Slider>(orbika::Slider::Widgets{.FillImage = fill, .Handle = handle}, min, max);
}

UiNode<Toggle> Switch(Ui parent, bool isOn) {
    constexpr float kWidth = 148;
    const Ui root = parent.Child("Switch").Background({}, Color::Clear()).Size(kWidth, theme::kTapTarget);
    const Ui off = SwitchFace(root, theme::kLine, Anchor::kLeft).Named("Off");
    // The "Off" face has to exist first, because `Hides` on the "On" face refers to it. The toggle
    // then needs to know only "On", and "Off" follows as its opposite.
    const Ui on = SwitchFace(root, theme::kGreen, Anchor::kRight).Named("On").With<Hides>(off.GetObject());
    return root.Add<Toggle>(on.GetObject(), isOn);
}

Scroll ScrollList(Ui parent, float spacing) {
    const Scroll scroll = NewVerticalScroll(parent);
    scroll.Items.Column(spacing);
    return scroll;
}

Scroll ScrollGrid(Ui parent, int columns, Vec2 cellSize, float spacing) {
    const Scroll scroll = NewVerticalScroll(parent);
    scroll.Items.Grid(columns, cellSize, spacing);
    return scroll;
}

Scroll ScrollRow(Ui parent, float height, float spacing) {
    const Scroll scroll = NewScroll(parent, kHorizontal);
    // The height is set on the view, since a horizontal list fits only its width to the content.
    // It gets no scrollbar.
    scroll.View.Height(height);
    scroll.Items.Row(spacing);
    return scroll;
}

}  // namespace orbika::kit
