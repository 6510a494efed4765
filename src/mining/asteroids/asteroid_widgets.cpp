/*
 * Builds the two widgets that stand over an asteroid, an ore bar and a row of shuttle icons, and
 * keeps them current. The Build functions lay out the objects in code and are handed out as
 * templates; the component each adds last holds references to the parts it will change. Initialize
 * has to come before the amounts, since it sets the capacity that they are measured against.
 */
#include "mining/asteroids/asteroid_widgets.h"

#include <fmt/core.h>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/ui_builder.h"
#include "engine/drawing/camera.h"
#include "engine/text/text.h"
#include "engine/tweens/tweens.h"
#include "ui/kit/art.h"
#include "ui/kit/labels.h"
#include "ui/kit/theme.h"

namespace orbika::mining {
namespace {

// Both widgets are drawn at the interface's scale, on canvases this many units to a world unit.
constexpr float kUnitSize = 28;

// The root starts inactive and ShowCapacityView switches that same root, so a new bar stays hidden
// until it is asked for. The canvas of 260 by 64 units comes out at about 9.3 by 2.3 world units.
void BuildCapacityView(SceneObject& root) {
    root.SetActive(false);
    root.AddComponent<RareCameraFacing>();
    const Ui canvas = MakeWorldCanvas(root.AddChild("Canvas"), Vec2{260, 64}, 1 / kUnitSize);
    const Ui body = canvas.Child("Bar").At(Anchor::kCenter).Size(220, 44);
    body.Background(kit::art::kCapsule, theme::kInk.WithAlpha(0.85f));
    const auto fill = body.Child("Fill").Stretch(5).Background(kit::art::kCapsule, Color::Hex(0xFF8A3D));
    // SetAmount changes nothing but the fill amount, so this method is what makes the bar shrink
    // towards the left.
    fill->SetFillMethod(Image::FillMethod::FromLeft);
    kit::Icon(body, "UI/Icons/ui_icn_asteroid", 56).At(Anchor::kLeft, -18, 0);
    const auto label = kit::Outlined(body, {}, 32).Named("Amount").Stretch(Edges::Sides(30, 0));
    root.AddComponent<AsteroidCapacityView>(AsteroidCapacityView::Widgets{fill, label});
}

void BuildShuttleIcon(SceneObject& root) {
    const Ui icon = Ui(root).At(Anchor::kCenter).Size(64);
    const auto inactive = icon.Child("Inactive").Stretch();
    inactive.Background(kit::art::kCircle, theme::kInk.WithAlpha(0.8f));
    // The name is what lets the next line find the picture again and dim it.
    kit::Icon(inactive, "UI/Icons/ui_icn_shuttle", 46).At(Anchor::kCenter).GetObject().SetName("Shape");
    inactive.GetObject().Find("Shape")->GetComponent<Image>()->SetColor(Color::White().WithAlpha(0.35f));
    const auto assigned = icon.Child("Assigned").Stretch();
    assigned.Background(kit::art::kCircle, Color::Hex(0xFF8A3D));
    kit::Icon(assigned, "UI/Icons/ui_icn_shuttle", 46).At(Anchor::kCenter);
    const auto automatic = icon.Child("Auto").At(Anchor::kBottomRight, 6, -6).Size(26);
    automatic.Background(kit::art::kCircle, Color::Hex(0x3DDCFF));
    // Matches _isAssigned, which starts false, so the first SwitchState(true) is seen as a change
    // and plays its animation.
    assigned.Hidden();
    automatic.Hidden();
    root.AddComponent<AsteroidShuttleIconView>(
        AsteroidShuttleIconView::Widgets{assigned.GetObject(), inactive.GetObject(), automatic.GetObject()});
}

// Icons are 64 units wide and 76 apart, which leaves gaps of 12. Five take 4 * 76 + 64 = 368 of
// the canvas's 420 units, while six would take 444.
void BuildAssigningView(SceneObject& root) {
    root.AddComponent<RareCameraFacing>();
    const Ui canvas = MakeWorldCanvas(root.AddChild("Canvas"), Vec2{420, 80}, 1 / kUnitSize);
    const Ui container = canvas.Child("Icons").At(Anchor::kCenter).Size(64);
    root.AddComponent<AsteroidShuttleAssigningView>(container.GetObject(),
                                                    Template{"AsteroidShuttleIcon", BuildShuttleIcon}, 76.0f);
}

}  // namespace

void RareCameraFacing::LateUpdate() {
    // The old value is compared, so counts 0 to 143 return early and 144 goes on to align.
    // Enabling the object aligns it at once but does not reset this count.
    if (_frame++ < kRefreshRate) return;
    _frame = 0;
    Align();
}

void RareCameraFacing::Align() {
    const Ref<Camera> camera = Camera::Main();
    // Copies the camera's rotation instead of aiming at its position, so the widgets lie parallel
    // to the screen. With no main camera the last rotation stays.
    if (camera) GetObject().SetRotation(camera->GetObject().Rotation());
}

void AsteroidCapacityView::Initialize(float maxOreCapacity) {
    // SetAmount divides by this, so a capacity of zero or less is replaced by 1. The label and
    // _shownAmount still take the value as given.
    _fullAmount = maxOreCapacity > 0 ? maxOreCapacity : 1;
    _shownAmount = maxOreCapacity;
    if (_widgets.Label) _widgets.Label->SetText(fmt::format("{:.0f}", maxOreCapacity));
    if (_widgets.Fill) _widgets.Fill->SetFillAmount(1);
}

void AsteroidCapacityView::ShowCapacityView(bool show) { GetObject().SetActive(show); }

// With a full amount of 1200, 300 shows "300" and a quarter of the bar. An amount of -5 shows "0"
// and an empty bar, though ShownAmount() still returns -5.
void AsteroidCapacityView::SetAmount(IAsteroid&, float amount) {
    _shownAmount = amount;
    if (_widgets.Label) _widgets.Label->SetText(fmt::format("{:.0f}", std::max(amount, 0.0f)));
    if (_widgets.Fill) _widgets.Fill->SetFillAmount(std::clamp(amount / _fullAmount, 0.0f, 1.0f));
}

void AsteroidShuttleIconView::SwitchState(bool assigned) {
    // The old state is tested before it is overwritten, so only a newly taken icon bounces. The
    // row calls this for its icons on each change of the count, including those that stay
    // assigned.
    if (assigned && !_isAssigned) BubblyAnimation();
    _isAssigned = assigned;
    if (_widgets.Assigned) _widgets.Assigned->SetActive(assigned);
    if (_widgets.Inactive) _widgets.Inactive->SetActive(!assigned);
}

void AsteroidShuttleIconView::SwitchAuto(bool show) {
    if (_widgets.Auto) _widgets.Auto->SetActive(show);
}

// Ends a running tween and puts the icon back to rest, so punches do not build on each other. The
// rest scale is read on the first call alone; reading it later could take a half-finished punch
// for the normal size.
void AsteroidShuttleIconView::Restart() {
    Tweens::Complete(GetObject());
    Tweens::Kill(GetObject());
    if (!std::exchange(_hasRest, true)) _restScale = GetObject().LocalScale();
    GetObject().SetLocalScale(_restScale);
    GetObject().SetLocalRotation(Quat(1, 0, 0, 0));
}

void AsteroidShuttleIconView::ShakeAnimation() {
    Restart();
    Tweens::PunchRotation(GetObject(), {0, 0, 30}, 1, {10, 1});
}

void AsteroidShuttleIconView::BubblyAnimation() {
    Restart();
    // _restScale is valid here because Restart has just run and stored it.
    Tweens::PunchScale(GetObject(), _restScale * 0.3f, 1, {10, 1});
}

// The capacity is set first because SetShuttlesAmount returns early while it is below one.
void AsteroidShuttleAssigningView::Initialize(int miningPoints) {
    _capacity = miningPoints;
    SetAsteroidCapacity(miningPoints);
    SetShuttlesAmount(0, 0);
}

void AsteroidShuttleAssigningView::SetAsteroidCapacity(int count) {
    while (std::ssize(_icons) < count) {
        _icons.push_back(Instantiate(_icon, _container.Get()).GetComponent<AsteroidShuttleIconView>());
    }
    while (std::ssize(_icons) > count) {
        if (_icons.back()) _icons.back()->GetObject().Destroy();
        _icons.pop_back();
    }
    for (int i = 0; i < count; ++i) {
        // Centres the row on its container. With three icons 76 apart the places are -76, 0 and
        // 76; with four they are -114, -38, 38 and 114.
        const float x = _iconsOffset * static_cast<float>(i) - _iconsOffset * static_cast<float>(count - 1) / 2;
        RectTransform::Of(_icons[i]->GetObject()).SetAnchoredPosition({x, 0});
    }
}

// Icons fill from the left, and the automatic marks go on the first of them. With three icons, 2
// used and 1 automatic, the first is assigned and marked, the second assigned, the third inactive.
// Zero used hides the container but leaves the root active.
void AsteroidShuttleAssigningView::SetShuttlesAmount(int used, int automatic) {
    if (_capacity < 1) return;
    _shuttlesAmount = used;
    if (_container) _container->SetActive(used >= 1);
    for (int i = 0; i < std::ssize(_icons); ++i) {
        if (!_icons[i]) continue;
        _icons[i]->SwitchState(used >= 1 && i < used);
        _icons[i]->SwitchAuto(used >= 1 && i < automatic);
    }
}

// More than a query: when the row is full it also shakes the icons, so call it once per tap.
bool AsteroidShuttleAssigningView::CheckFullyAssigned() {
    if (_shuttlesAmount < _capacity) return false;
    for (const Ref<AsteroidShuttleIconView>& icon : _icons) {
        if (icon) icon->ShakeAnimation();
    }
    return true;
}

// Looks at the root and not the container, so it can be true while no shuttle is assigned and the
// icons are hidden.
bool AsteroidShuttleAssigningView::IsVisible() const { return GetObject().IsActiveInHierarchy(); }

Template AsteroidCapacityViewTemplate() { return {"AsteroidCapacityView", BuildCapacityView}; }

Template AsteroidShuttleAssigningViewTemplate() { return {"AsteroidShuttleAssigningView", BuildAssigningView}; }

}  // namespace orbika::mining
