/*
 * Shows a fire on the main screen: a countdown, a marker that leads to the burning room, and a
 * badge for the boost or penalty that follows. AddFireHud builds the widgets and hands them to the
 * views, which then act on signals. A start signal turns on the fire mode and arms the marker,
 * service ticks move the clock, and an end signal undoes both. BoostMediator hears the end signal
 * too, fills the badge and counts it down on bonus ticks.
 */
#include "critical_events/hud/fire_hud.h"

#include <fmt/format.h>
#include <limits>

#include "camera/api/camera_signals.h"
#include "critical_events/popups/fire_popups.h"
#include "critical_events/service/crit_event_service.h"
#include "critical_events/views/fire_view.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/controls/button.h"
#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "engine/drawing/camera.h"
#include "engine/text/text.h"
#include "framework/services/localization.h"
#include "ui/hud/hud_layout.h"
#include "ui/kit/kit.h"

namespace orbika::critical_events {

// Time below zero reads as 00:00:00. Minutes wrap at 60 but hours do not wrap, so 3725 seconds
// give 01:02:05 and 360000 give 100:00:00.
std::string ClockText(float secondsLeft) {
    const int seconds = std::max(ToInt(secondsLeft), 0);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// The countdown

void CritEventUIExtinguisher::ChangeState(bool collected) {
    Collected = collected;
    if (_enabledIcon) _enabledIcon->SetActive(collected);
    if (_disabledIcon) _disabledIcon->SetActive(!collected);
}

void CriticalEventUIProgressView::Start() {
    _collectSignal->AddListener(this, &CriticalEventUIProgressView::OnCollected);
    _service->OnTimerTick.Add(this, &CriticalEventUIProgressView::OnTick);
}

void CriticalEventUIProgressView::Initialize(float length) {
    // The same icons serve each fire, so those collected in the last one go grey again here. The
    // clock is set too, or it would keep the last fire's time until a tick arrives.
    for (const auto& element : _extinguisherElements) element->ChangeState(false);
    _clockText->SetText(ClockText(length));
}

void CriticalEventUIProgressView::OnCollected() {
    for (const auto& element : _extinguisherElements) {
        // Icons fill from the front, one per signal, and a signal beyond the last icon changes
        // nothing. The Collected flags are the only count this view keeps.
        if (!element->Collected) {
            element->ChangeState(true);
            return;
        }
    }
}

void CriticalEventUIProgressView::OnTick(float secondsLeft) { _clockText->SetText(ClockText(secondsLeft)); }

void CriticalEventUIManager::Start() {
    _fireStartSignal->AddListener(this, [this](const CritEventFireStartArgs& args) {
        SetFireMode(true);
        _widgets.ProgressBlock->Initialize(_service->LengthOf(args));
    });
    _fireEndSignal->AddListener(this, [this](const CritEventFireEndSignalArgs&) { SetFireMode(false); });
}

void CriticalEventUIManager::SetFireMode(bool isOn) {
    _widgets.ProgressBlock->GetObject().SetActive(isOn);
    _widgets.Tip->SetActive(isOn);
    _widgets.BuildButton->SetActive(!isOn);
    _widgets.HireButton->SetActive(!isOn);
}

// The marker

namespace {

Vec3 MainCameraToScreen(Vec3 world) {
    const Ref<Camera> camera = Camera::Main();
    // With no main camera every corner lands on zero, VisibleShare finds an empty rectangle, and
    // the room counts as out of sight.
    return camera ? camera->WorldToScreenPoint(world) : Vec3(0);
}

}  // namespace

// Divides the on-screen part of the bounds' projected rectangle by its full area, from 0 for out
// of sight to 1 for wholly visible. On a 1000 by 1000 screen, a rectangle from -150 to 50 across
// and 0 to 100 up covers 20000 square pixels, of which 50 by 100 remain after clamping, a share of
// 0.25.
float CriticalEventDirectionView::VisibleShare(const Bounds& bounds, Vec2 screenSize, Vec3 (*toScreen)(Vec3)) {
    // The rectangle round all eight corners: seen at a slant, two opposite corners may fall on one line.
    Vec2 min(std::numeric_limits<float>::max());
    // lowest() is the most negative float. min() would be a tiny positive one and lose corners
    // left of or below the screen.
    Vec2 max(std::numeric_limits<float>::lowest());
    // Each bit of the number picks the end of one axis: corner 5, binary 101, takes Max.x, Min.y
    // and Max.z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point = toScreen({corner & 1 ? bounds.Max.x : bounds.Min.x, corner & 2 ? bounds.Max.y : bounds.Min.y,
                                     corner & 4 ? bounds.Max.z : bounds.Min.z});
        min = glm::min(min, Vec2(point));
        max = glm::max(max, Vec2(point));
    }
    const Vec2 size = max - min;
    const float full = size.x * size.y;
    // Bounds with no area, such as the single point SwitchNavigation uses without a view, give 0
    // instead of a division by zero, so the marker is shown.
    if (full <= 0) return 0;
    const Vec2 onScreen = glm::clamp(max, Vec2(0), screenSize) - glm::clamp(min, Vec2(0), screenSize);
    return onScreen.x * onScreen.y / full;
}

void CriticalEventDirectionView::Start() {
    _fireStartSignal->AddListener(this, &CriticalEventDirectionView::Activate);
    _fireEndSignal->AddListener(this, [this](const CritEventFireEndSignalArgs&) { SwitchNavigation(false); });
    _widgets.AlertArrowButton->OnClick.Add(this, &CriticalEventDirectionView::FlyToModule);
    SwitchNavigation(false);
}

void CriticalEventDirectionView::FlyToModule() {
    if (_targetModule) _focusCamera->Dispatch(TargetPosition(), Callback<>());
}

Vec3 CriticalEventDirectionView::TargetPosition() const {
    if (_targetView) return _targetView->CameraFocusPosition();
    return _targetModule ? _targetModule->Position() : Vec3(0);
}

void CriticalEventDirectionView::Activate(const CritEventFireStartArgs& args) {
    if (!args.critEventModule || !args.critEventModule->ModuleInstance) return;
    // Both targets must be set before SwitchNavigation, which reads them for the position and the
    // bounds. UpdateMarker follows at once, as the block has just been turned on without regard to
    // what is on screen.
    _targetModule = args.critEventModule->ModuleInstance;
    _targetView = args.critEventModule->Manager;
    SwitchNavigation(true);
    UpdateMarker();
}

void CriticalEventDirectionView::SwitchNavigation(bool isOn) {
    _widgets.AlertArrowBlock->GetObject().SetActive(isOn);
    _activated = isOn;
    if (!isOn) {
        for (const auto& edge : {_widgets.TopBorderHighlight, _widgets.RightBorderHighlight,
                                 _widgets.BottomBorderHighlight, _widgets.LeftBorderHighlight}) {
            edge->SetActive(false);
        }
        return;
    }
    const Vec3 centre = TargetPosition();
    // Measured once per fire, while UpdateMarker asks for the target's position anew each time.
    // This relies on the room keeping its place and size while it burns.
    _targetModuleCompositeBounds = _targetView ? _targetView->RoomBounds() : Bounds{centre, centre};
}

void CriticalEventDirectionView::Update() {
    if (_activated) UpdateMarker();
}

void CriticalEventDirectionView::UpdateMarker() {
    if (!_targetModule) return;
    const Vec2 screen = World::Current().ScreenSize();
    const Vec3 p = MainCameraToScreen(TargetPosition());
    const bool show = VisibleShare(_targetModuleCompositeBounds, screen, &MainCameraToScreen) < MarkerEnableThreshold;
    _widgets.AlertArrowBlock->GetObject().SetActive(show);

    // The marker moves within the border's rectangle, in pixels.
    const auto corners = _widgets.AlertArrowBorder->WorldCorners();
    const float left = corners[0].x;
    const float bottom = corners[0].y;
    const float right = corners[2].x;
    const float top = corners[2].y;
    // The highlights are set before the early return so that they go dark once the room is in
    // view. A target beyond a corner lights two sides at once.
    _widgets.LeftBorderHighlight->SetActive(show && p.x < left);
    _widgets.RightBorderHighlight->SetActive(show && p.x > right);
    _widgets.BottomBorderHighlight->SetActive(show && p.y < bottom);
    _widgets.TopBorderHighlight->SetActive(show && p.y > top);
    if (!show) return;

    // The marker stops at the border point nearest to the target. With left 100 and top 1800, a
    // target at (-50, 2000) puts it at (100, 1800); d is then (-150, 200), 250 long, and becomes
    // (-0.6, 0.8). std::clamp needs left <= right and bottom <= top.
    const Vec3 marker(std::clamp(p.x, left, right), std::clamp(p.y, bottom, top), 0);
    _widgets.AlertArrowBlock->GetObject().SetPosition(marker);
    Vec3 d = Vec3(p.x, p.y, 0) - marker;
    const float length = glm::length(d);
    // A target inside the border leaves no direction: d becomes zero, the angle stays 0, and
    // nothing is divided by a vanishing length.
    d = length > 1e-5f ? d / length : Vec3(0);
    float angle = 0;
    // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp.
    if (glm::length(d) >= 1e-15f) angle = glm::degrees(std::acos(std::clamp(glm::dot(d, kUp), -1.0f, 1.0f)));
    // acos gives 0 to 180 degrees whichever side the target is on, so the side sets the sign. A
    // direction of (-0.6, 0.8) turns the cursor by about 37 degrees and (0.6, 0.8) by -37.
    if (d.x > 0) angle = -angle;
    _widgets.CursorBlock->GetObject().SetLocalEulerAngles({0, 0, angle});
}

// The badge

void ProductionBoostView::OnCreate() {
    _minutesText = _localization->GetLocale("Menus/welcome_time_minutes");
    _secondsText = _localization->GetLocale("Menus/welcome_time_seconds");
    SetActive(false);
}

void ProductionBoostView::SetActive(bool isActive) {
    if (_widgets.Gm) _widgets.Gm->SetActive(isActive);
    if (_widgets.BgImage) _widgets.BgImage->SetEnabled(isActive);
    if (_widgets.IconImage) _widgets.IconImage->SetEnabled(isActive);
    if (_widgets.Timer) _widgets.Timer->SetEnabled(isActive);
}

void ProductionBoostView::SetSuccess() {
    if (_widgets.BgImage) _widgets.BgImage->SetColor(Color::Hex(0xA8F5BC));
    if (_widgets.IconImage) _widgets.IconImage->SetSprite("UI/Icons/ui_icn_production_buff");
    if (_widgets.Timer) _widgets.Timer->SetColor(Color::Hex(0x0EE04D));
}

// Sets the same three widgets as SetSuccess, so a new ending fully replaces the look of the one
// before.
void ProductionBoostView::SetFail() {
    if (_widgets.BgImage) _widgets.BgImage->SetColor(Color::Hex(0xFFB3A8));
    if (_widgets.IconImage) _widgets.IconImage->SetSprite("UI/Icons/ui_icn_fire");
    if (_widgets.Timer) _widgets.Timer->SetColor(Color::Hex(0xFD4C24));
}

void ProductionBoostView::SetTimer(float secondsLeft) {
    if (_widgets.Timer) _widgets.Timer->SetText(BoostTimeText(secondsLeft, _minutesText, _secondsText));
}

void BoostMediator::OnRegister() {
    _critEventSignal->AddListener(this, &BoostMediator::Show);
    _offlineEndSignal->AddListener(this, &BoostMediator::Show);
    _tickSignal->AddListener(this, &BoostMediator::Tick);
    // A view made while a bonus already runs has missed the end signal, so the ending is rebuilt
    // from what the service holds.
    if (_critEventService->BonusTimeLeft > 0) {
        Show({.critEventModule = _critEventService->Module(),
              .Success = _critEventService->Success,
              .ProductionDuration = _critEventService->BonusTimeLeft});
    }
}

void BoostMediator::Show(const CritEventFireEndSignalArgs& args) {
    IProductionBoostView& view = ProductionBoost();
    view.SetActive(true);
    view.SetEnable(true);
    args.Success ? view.SetSuccess() : view.SetFail();
    // Its time, until the first tick tells it.
    view.SetTimer(args.ProductionDuration);
}

void BoostMediator::Tick(float secondsLeft) {
    IProductionBoostView& view = ProductionBoost();
    view.SetTimer(secondsLeft);
    // ProductionBoost counts in whole seconds, so the last tick may fall below zero, as -0.5 does
    // after 0.5. A boost of no length is hidden by the tick sent when it starts.
    if (secondsLeft <= 0) {
        view.SetActive(false);
        view.SetEnable(false);
    }
}

// The HUD's part

namespace {

Ref<CriticalEventUIProgressView> AddCountdown(Ui column) {
    const Ui block = kit::Panel(column).Named("FireCountdown").Row(theme::kGap, Anchor::kCenter).Pad(theme::kGapSmall);
    kit::Icon(block, "UI/Icons/ui_icn_fire", 72);
    const auto clock = kit::Label(block, {}, theme::OneLine(theme::kNumber.Size), theme::kText).Named("FireClock");
    std::vector<Ref<CritEventUIExtinguisher>> icons;
    for (int i = 0; i < ACritEventService::kMinigameEndProgress; ++i) {
        const Ui slot = block.Child("Extinguisher").Size(80, 80);
        const auto off = kit::Icon(slot, "UI/Icons/ui_icn_extinguisher", 72);
        off->SetColor(Color::Hex(0x7C89AD).WithAlpha(0.55f));
        const Ui on = slot.Child("Collected");
        kit::Icon(on, "UI/Icons/ui_icn_extinguisher", 72);
        kit::Icon(on, "UI/Icons/ui_icn_check", 40).At(Anchor::kBottomRight, 0, 0);
        // The grey icon goes first. Both parameters have the same type, so a swap would compile
        // and show the states reversed.
        icons.push_back(slot.Add<CritEventUIExtinguisher>(off.GetObject(), on.GetObject()));
    }
    return block.Add<CriticalEventUIProgressView>(clock, std::move(icons));
}

// A glow along one side of the screen, fading inwards.
enum class Side { Top, Right, Bottom, Left };

Ref<SceneObject> AddEdge(Ui overlay, const char* name, Side side) {
    constexpr float kDepth = 140;
    const bool isVertical = side == Side::Left || side == Side::Right;
    Ui edge =
        overlay.Child(name).Picture(isVertical ? "UI/Fire/edge_left" : "UI/Fire/edge_top", theme::kRed.WithAlpha(0.8f));
    switch (side) {
        case Side::Top: edge = edge.Top(kDepth); break;
        case Side::Bottom: edge = edge.Bottom(kDepth); break;
        case Side::Left: edge = edge.Left(kDepth); break;
        case Side::Right: edge = edge.Right(kDepth); break;
    }
    // Mirrored about its own middle, so that it stays on its side of the screen.
    edge = edge.Pivot({0.5f, 0.5f});
    edge.GetObject().SetLocalScale(Vec3(side == Side::Right ? -1 : 1, side == Side::Bottom ? -1 : 1, 1));
    edge.GetObject().SetActive(false);
    return edge.GetObject();
}

}  // namespace

void AddFireHud(SceneObject& root, const ui::MainScreen& hud) {
    // The countdown and the tip, under the gauges.
    const Ref<CriticalEventUIProgressView> countdown = AddCountdown(hud.Announcements);
    const Ui tip = kit::Pill(hud.Announcements).Named("FireTip").Row(0, Anchor::kCenter).Pad(theme::kGapSmall);
    kit::Caption(tip, kit::Term("CriticalEvents/tip"));
    root.AddComponent<CriticalEventUIManager>(CriticalEventUIManager::Widgets{
        .ProgressBlock = countdown,
        .Tip = tip.GetObject(),
        .BuildButton = hud.Building.Button.GetObject(),
        .HireButton = hud.Crew.Button.GetObject(),
    });
    countdown->GetObject().SetActive(false);
    tip.GetObject().SetActive(false);

    // The badge of the boost or penalty.
    const Ui badge =
        kit::Pill(hud.Announcements).Named("ProductionBoost").Row(theme::kGapSmall, Anchor::kCenter).Pad(8);
    const auto icon = kit::Icon(badge, "UI/Icons/ui_icn_production_buff", 48);
    const auto time = kit::Label(badge, {}, theme::OneLine(theme::kBody.Size), theme::kText);
    badge.Add<ProductionBoostView>(ProductionBoostView::Widgets{
        .Gm = badge.GetObject(), .BgImage = badge.GetObject().GetComponent<Image>(), .IconImage = icon, .Timer = time});

    // The marker at the screen's edges.
    const Ui overlay = hud.Overlay.Child("FireDirection").Stretch({});
    CriticalEventDirectionView::Widgets widgets{
        .TopBorderHighlight = AddEdge(overlay, "TopEdge", Side::Top),
        .RightBorderHighlight = AddEdge(overlay, "RightEdge", Side::Right),
        .BottomBorderHighlight = AddEdge(overlay, "BottomEdge", Side::Bottom),
        .LeftBorderHighlight = AddEdge(overlay, "LeftEdge", Side::Left),
    };
    // Clear of the side buttons, the main buttons, and the countdown with its tip, a phase's banner and a boost's
    // badge.
    const Ui border = overlay.Child("ArrowBorder").Stretch({220, 860, 220, 340});
    widgets.AlertArrowBorder = &border.GetRectTransform();
    const Ui block = overlay.Child("FireMarker").Size(150, 150);
    widgets.AlertArrowBlock = &block.GetRectTransform();
    const auto button = kit::IconButton(block, "UI/Icons/ui_icn_fire", kit::ButtonColor::Red).Named("FireMarkerButton");
    widgets.AlertArrowButton = button;
    const Ui cursor = block.Child("Cursor").Size(150, 150);
    // A down arrow turned by 180 degrees points up, the direction that UpdateMarker treats as
    // angle 0. It sits at the top of the cursor block, so turning the block carries it round the
    // marker.
    kit::Icon(cursor, "UI/Icons/ui_icn_arrow_down", 56)
        .At(Anchor::kTop, 0, 30)
        .GetObject()
        .SetLocalEulerAngles({0, 0, 180});
    widgets.CursorBlock = &cursor.GetRectTransform();
    // Added to the overlay and not to the marker's block, because the view switches that block off
    // and still has to bring it back.
    overlay.Add<CriticalEventDirectionView>(widgets);
}

}  // namespace orbika::critical_events
