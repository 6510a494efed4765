/*
 * Lets the player fill an expedition's seats with crew and launch it. ExpeditionSetupWindowView
 * binds the open expedition to a row of seats, a menu and a sliding crew panel. A tapped seat
 * opens the panel for its slot, the panel reports the chosen member back, and the window assigns
 * them. The slots and the expedition then announce the change, and the seats, the top bar and the
 * launch button redraw from those events. Views are built once and bound again for later
 * expeditions, so subscriptions are paired with enabling and disabling, or made once behind a
 * flag. Launching pays the price, fades the window out and hands control back through the caller's
 * close callback.
 */
#include <algorithm>
#include <cmath>

#include "balance/api/currencies.h"
#include "crew/api/crew_assignment_manager.h"
#include "crew/api/crew_display.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_station.h"
#include "crew/api/crew_widgets.h"
#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/controls/button.h"
#include "engine/controls/scroll_view.h"
#include "engine/core/world.h"
#include "engine/data/random.h"
#include "engine/drawing/renderer.h"
#include "engine/models/models.h"
#include "engine/resources/resources.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"
#include "expeditions/ui/expedition_windows.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "rendering/api/manual_rendering.h"
#include "sdk/api/shared_data.h"
#include "shop/api/shop_signals.h"
#include "ui/api/hud_signals.h"

namespace orbika::expeditions {
namespace {

using crew::CrewMemberPtr;

constexpr const char* kAlertSprite = "\t<sprite=\"ui_icn_alert_small\" index=0>";
constexpr const char* kTimeSprite = "<sprite=\"ui_icn_clock_xxs\" index=0> ";
constexpr const char* kCrewGraph = "Animators/ExpeditionCrew";
// Comes from the crew panel's class but also times the menu's slide, because both go through
// SlideTopEdge. Changing it there changes both.
constexpr float kPanelSeconds = ExpeditionCrewListView::kAnimationSeconds;
// Used for sliding out. The crew panel slides in with a delay of 0.
constexpr float kSlideDelay = 0.1F;
// Shared by the menu's layout slot, its sliding parent and its plate. The plate keeps this height
// while the parent's top edge moves, so its contents travel with the edge and aren't squeezed.
constexpr float kMenuHeight = 470;
constexpr float kPanelHeight = 1000;
constexpr float kLaunchWait = 2;
constexpr float kFadeSeconds = 0.35F;
// Used both for the grid's cells and for the cards placed in them, so the two must stay the same.
constexpr Vec2 kCardSize{300, 360};
// Brings the figure closer than the camera's usual framing, so that it fills its seat.
constexpr Vec3 kSpawnOffset{0, 0.25F, -7.5F};

// What the crew say as they set off.
constexpr const char* kBubbleLines[] = {
    "Expeditions/bubble_1", "Expeditions/bubble_2", "Expeditions/bubble_3",
    "Expeditions/bubble_4", "Expeditions/bubble_5", "Expeditions/bubble_6",
};

Sprite OccupationSprite(int value) {
    return crew::JobSpriteCollection::GetJobSprite(static_cast<crew::ECrewMemberOccupation>(value));
}

std::string JobName(int value) {
    // Pilots' seats were turned into astronauts' ones, and read as pilots'.
    if (value == 0) value = static_cast<int>(crew::ECrewMemberOccupation::Pilot);
    return EnumName(static_cast<crew::ECrewMemberOccupation>(value));
}

// Builds the widgets but decides nothing about what they show; RequirementBadge::Initialize does
// that later. The parts scale with the badge: a size of 150 gives a 90 wide icon and pills 135
// wide, which hang over the top and bottom rims. Both callers pass false for hideIfNone, so a seat
// without requirements still shows a badge with the plain crew icon.
RequirementBadge BuildBadge(Ui parent, float size, bool hideIfNone) {
    RequirementBadge badge;
    const auto background = parent.Picture(kit::art::kCircle, theme::kRaised).Size(size).Named("Requirement");
    badge.Root = background.GetObject();
    badge.Background = background;
    badge.Icon = kit::Icon(background, "UI/Icons/ui_icn_crew", size * 0.6F);
    const auto level = kit::Pill(background).Size(size * 0.9F, 40).At(Anchor::kBottom, 0, -14);
    badge.LevelRoot = level.GetObject();
    const Ui levelRow = Ui(level).Row(4, Anchor::kCenter);
    kit::Caption(levelRow, kit::Term("Menus/label_level_short")).Named("LevelLabel");
    badge.LevelText = kit::Caption(levelRow).Named("LevelValue");
    const auto rank = kit::Pill(background).Size(size * 0.9F, 40).At(Anchor::kTop, 0, 14);
    badge.RankRoot = rank.GetObject();
    badge.RankText = kit::Caption(rank);
    badge.HideIfNoRequirements = hideIfNone;
    return badge;
}

float TopEdgeOf(SceneObject& object) { return RectTransform::Of(object).OffsetMax().y; }

// Keeps the x offset as it is, so that only the top edge moves and the right edge stays where the
// layout put it.
void PlaceTopEdge(SceneObject& object, float topEdge) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetOffsetMax({rect.OffsetMax().x, topEdge});
}

// The panel and the menu slide on their top edge while they fade; what they show hangs from that edge.
Tween SlideTopEdge(SceneObject& object, float topEdge, float alpha, float delay) {
    // The object needs a CanvasGroup for the fade; the menu and the crew panel are both built with
    // one. The x offset is read when the slide is created, so the right edge holds still.
    RectTransform& rect = RectTransform::Of(object);
    const Ref<CanvasGroup> group = object.GetComponent<CanvasGroup>();
    // The delay runs first, then the slide and the fade run side by side, so the whole takes the
    // delay plus kPanelSeconds.
    return Tweens::Sequence(&object)
        .AppendInterval(delay)
        .Append(Tweens::OffsetMax(&rect, {rect.OffsetMax().x, topEdge}, kPanelSeconds).SetEase(Ease::OutQuart))
        .Join(Tweens::Fade(group, alpha, kPanelSeconds).SetEase(Ease::OutQuart));
}

}  // namespace

// Puts the badge back to its plain look before applying the requirements, because the same badge
// is filled again for other seats and expeditions. Without the reset, a level pill or a rarity
// colour from the last use would stay visible.
void RequirementBadge::Initialize(const std::vector<ExpeditionRequirementData>& requirements) const {
    if (HideIfNoRequirements && requirements.empty()) return Root->SetActive(false);
    Background->SetColor(theme::kRaised);
    Icon->SetSprite("UI/Icons/ui_icn_crew");
    LevelRoot->SetActive(false);
    RankRoot->SetActive(false);
    // The first job found is kept and applied after the loop, since a rarity requirement also sets
    // the icon. Whichever of the two comes first in the list, the badge ends with the rarity's
    // background and the job's icon.
    const ExpeditionRequirementData* job = nullptr;
    for (const ExpeditionRequirementData& r : requirements) {
        switch (r.Category) {
            case EExpeditionRequirementType::Level:
                LevelRoot->SetActive(true);
                LevelText->SetText(std::to_string(r.Value));
                break;
            case EExpeditionRequirementType::Rank:
                RankRoot->SetActive(true);
                RankText->SetText(fmt::format("<sprite=\"ui_icn_star\" index=0>{}", r.Value));
                break;
            case EExpeditionRequirementType::Rarity:
                Background->SetColor(crew::RarityColorCollection::GetColor(static_cast<crew::RarityType>(r.Value)));
                Icon->SetSprite("UI/Icons/ui_icn_card");
                break;
            case EExpeditionRequirementType::Job:
                if (!job) job = &r;
                break;
        }
    }
    if (job) Icon->SetSprite(OccupationSprite(job->Value));
    Root->SetActive(true);
}

namespace ExpeditionUIExtensions {

// The prefix is taken by value because the dash is put in front of it. A level requirement of 5
// with the prefix "Minimum" and addDash set gives " - Minimum Level 5". An empty prefix still
// leaves its space, giving " Level 5".
std::string GetRequirementString(const ExpeditionRequirementData& r, std::string prefix, bool addDash) {
    if (addDash) prefix = " - " + prefix;
    switch (r.Category) {
        case EExpeditionRequirementType::Level: return fmt::format("{0} {1} {2}", prefix, "Level", r.Value);
        case EExpeditionRequirementType::Rank: return fmt::format("{0} {1} {2}", prefix, "Rank", r.Value);
        case EExpeditionRequirementType::Rarity:
            return fmt::format("{0} {1}", prefix, EnumName(static_cast<crew::RarityType>(r.Value)));
        case EExpeditionRequirementType::Job: return fmt::format("{0} {1}", prefix, JobName(r.Value));
    }
    // Reached by a category outside the four handled above. A new category needs its own case
    // here, and one in RequirementBadge::Initialize if the badge is to show it.
    throw std::out_of_range("requirement category");
}

// An empty list gives an empty string, which lets ToHumanString join its three groups without
// testing each one.
std::string GetRequirementsString(const std::vector<const ExpeditionRequirementData*>& requirements,
                                  const std::string& prefix, bool addDash) {
    std::string text;
    for (size_t i = 0; i < requirements.size(); ++i) {
        if (i > 0) text += " - ";
        text += GetRequirementString(*requirements[i], prefix, addDash);
    }
    return text;
}

// Sorts the requirements into three groups by restriction type and prints them in that order,
// keeping the list's order within a group. A later group opens with a dash only if an earlier one
// has something in it. A rank of 3 with type 1 and a level of 5 with type 2 give " Rank 3 -
// Minimum Level 5".
std::string ToHumanString(const std::vector<ExpeditionRequirementData>& requirements) {
    if (requirements.empty()) return "No requirements";
    // The groups point into the caller's vector and don't outlive this call, so nothing is copied.
    std::vector<const ExpeditionRequirementData*> groups[3];
    for (const ExpeditionRequirementData& r : requirements) {
        // Types 1, 2 and 3 become indexes 0, 1 and 2. A requirement with another type is left out
        // of the text.
        const int index = static_cast<int>(r.RestrictionType) - 1;
        if (index >= 0 && index < 3) groups[index].push_back(&r);
    }
    return GetRequirementsString(groups[0], "", false) +
           GetRequirementsString(groups[1], "Minimum", !groups[0].empty()) +
           GetRequirementsString(groups[2], "Optional", !groups[0].empty() || !groups[1].empty());
}

}  // namespace ExpeditionUIExtensions

// The crew figure

void ExpeditionCrewAnimator::OnCreate() {
    // Children are searched with inactive ones included, so a body whose mesh is switched off at
    // this moment still counts as a body and isn't hidden along with the props.
    SceneObject& figure = GetObject();
    // Only the body is filmed: props that hang off the figure stay out.
    for (SceneObject* child : figure.Children())
        if (!child->GetComponentInChildren<SkinnedMeshRenderer>(Search::IncludeInactive)) child->SetActive(false);
    // The animator goes on the first child, or on the figure itself when it has no children. An
    // animator that is already there is reused.
    SceneObject& skin = figure.Children().empty() ? figure : *figure.Children().front();
    _animator = &skin.GetOrAddComponent<Animator>();
    _animator->ApplyRootMotion = true;
    // A random first wait keeps several seated figures from gesturing in step.
    _currentDelay = Random::Range(kGestureMin, kGestureMax);
}

void ExpeditionCrewAnimator::Initialize(std::string_view graphPath) {
    if (_animator) _animator->SetGraph(graphPath);
}

// Plays a gesture each time the random wait has passed, then draws a new wait between kGestureMin
// and kGestureMax. The timer goes back to 0 and the overshoot is dropped, so long frames stretch
// the gaps slightly and never cause two gestures in a row.
void ExpeditionCrewAnimator::Update() {
    _timer += Time::Delta();
    if (_timer <= _currentDelay) return;
    _timer = 0;
    _currentDelay = Random::Range(kGestureMin, kGestureMax);
    if (_animator) _animator->SetTrigger("Gesture");
}

// Restarting the timer makes the idle gesture wait its full delay again, so it doesn't cut into
// the movement fired here.
void ExpeditionCrewAnimator::Fire(const char* trigger) {
    _timer = 0;
    if (_animator) _animator->SetTrigger(trigger);
}

// The looping fades

void SelectedShadowAnimation::OnEnable() {
    // A tween left from an earlier enabling is stopped first, or two would drive the same image.
    // Show(0.4F) then sets the starting look at once, without waiting for the tween's first step.
    // The loop has no end of its own and runs until OnDisable kills it.
    _animation.Kill();
    Show(0.4F);
    _animation = Tweens::Value(0.4F, 1.0F, _duration, this, &SelectedShadowAnimation::Show)
                     .SetEase(Ease::Linear)
                     .SetLoops(kEndlessLoops);
}

void SelectedShadowAnimation::OnDisable() { _animation.Kill(); }

void SelectedShadowAnimation::Show(float x) {
    const float f = std::clamp(x - std::floor(x), 0.0F, 1.0F);
    if (_image) _image->SetColor(_image->GetColor().WithAlpha(2 * (0.5F - std::abs(f - 0.5F))));
    GetObject().SetLocalScale(Vec3{x});
}

// Moves the sine from its range of -1 to 1 into 0 to 1, then into the range from MinAlpha to
// MaxAlpha. With the seat glow's speed of 3 and its range of 0.08 to 0.35, second 0 gives 0.215,
// and a full pulse takes about 2.1 seconds.
float SineAlpha::AlphaAt(float seconds, const Settings& settings) {
    const float wave = std::clamp(std::sin(seconds * settings.Speed) * 0.5F + 0.5F, 0.0F, 1.0F);
    return settings.MinAlpha + wave * (settings.MaxAlpha - settings.MinAlpha);
}

void SineAlpha::Update() {
    // Writes white with the computed alpha, so a tint or alpha given to the image elsewhere lasts
    // only until the next update. The clock is shared, so images with the same settings pulse
    // together.
    if (_image) _image->SetColor(Color::White().WithAlpha(AlphaAt(Time::Now(), _settings)));
}

// A seat

void ExpeditionSlotView::Initialize(ICrewSlot& slot, ExpeditionPtr expedition,
                                    const std::vector<ExpeditionRequirementData>& requirements) {
    // A view is bound again for later expeditions. It leaves the old slot and expedition before
    // taking the new ones, or their changes would go on redrawing this seat.
    if (_crewSlot) _crewSlot->OnCrewAssignStateChanged.Remove(this, &ExpeditionSlotView::OnCrewAssigned);
    if (_expedition)
        _expedition->OnExpeditionStatusChanged.Remove(this, &ExpeditionSlotView::OnExpeditionStatusChanged);
    _crewSlot = &slot;
    _crewSlot->OnCrewAssignStateChanged.Add(this, &ExpeditionSlotView::OnCrewAssigned);
    _expedition = std::move(expedition);
    _expedition->OnExpeditionStatusChanged.Add(this, &ExpeditionSlotView::OnExpeditionStatusChanged);
    _widgets.Requirements.Initialize(requirements);
    _widgets.MandatorySlotPin->SetActive(std::ranges::any_of(
        requirements, [](const auto& r) { return r.RestrictionType == EExpeditionRestrictionType::Mandatory; }));
    GetObject().SetActive(true);
    // The seat starts as empty, silent and unpicked whatever it showed before; the crew check at
    // the end then fills it if needed.
    _widgets.NotAssignedRoot->SetActive(true);
    _widgets.AssignedRoot->SetActive(false);
    _widgets.BubbleTalk->SetActive(false);
    SetSelected(false);
    // A slot that already has crew raises no event at this point, so the filled look is drawn by
    // hand. This comes last because the lines above have just set the empty look.
    if (_crewSlot->IsAssignedCrew()) OnCrewAssigned();
}

void ExpeditionSlotView::OnEnable() {
    _widgets.AssignButton->OnClick.Add(this, &ExpeditionSlotView::Clicked);
    _widgets.ReassignButton->OnClick.Add(this, &ExpeditionSlotView::Clicked);
}

// Undoes OnEnable and also lets go of the figure and the expedition, so a hidden seat holds no
// render texture. The seat must go through Initialize again before it can show crew.
void ExpeditionSlotView::OnDisable() {
    _widgets.AssignButton->OnClick.Remove(this, &ExpeditionSlotView::Clicked);
    _widgets.ReassignButton->OnClick.Remove(this, &ExpeditionSlotView::Clicked);
    if (_expedition)
        _expedition->OnExpeditionStatusChanged.Remove(this, &ExpeditionSlotView::OnExpeditionStatusChanged);
    ReleaseRendering();
    SetSelected(false);
    _expedition = nullptr;
}

// The event goes out before the seat is marked, and the order matters. If the panel is open for
// another seat, the window's handler makes it hide, which raises OnClosed and unmarks the seats.
// Marking first would lose this seat's own mark.
void ExpeditionSlotView::Clicked() {
    if (!_crewSlot) return;
    OnClicked.Invoke(*_crewSlot);
    SetSelected(true);
}

// The picked state is stored in the outline's active flag and nowhere else, so whatever toggles
// that object changes the answer here.
bool ExpeditionSlotView::IsSelected() const { return _widgets.SelectedImage->IsActiveSelf(); }

void ExpeditionSlotView::SetSelected(bool value) {
    _widgets.SelectedImage->SetActive(value);
    _widgets.CrewSelectionRoot->SetActive(value);
    // An empty seat has no figure yet, so there may be nothing to make jump.
    if (value && _activeAnimator) _activeAnimator->PlayJump();
}

// The animator sits on the rendered object that belongs to the handle, so its pointer is dropped
// together with the handle. The image lets go of the texture for the same reason. Calling this
// with nothing rendered does no harm.
void ExpeditionSlotView::ReleaseRendering() {
    if (_renderHandle) _renderHandle->Release();
    _renderHandle = nullptr;
    _activeAnimator = nullptr;
    _widgets.RenderImage->SetTexture(nullptr);
}

// Runs both when crew is assigned and when the slot is emptied. Emptying only swaps the two halves
// of the seat; the figure is kept until the next assignment or until the seat is disabled.
void ExpeditionSlotView::OnCrewAssigned() {
    const bool hasCrew = _crewSlot && _crewSlot->IsAssignedCrew();
    _widgets.NotAssignedRoot->SetActive(!hasCrew);
    _widgets.AssignedRoot->SetActive(hasCrew);
    // OnDisable clears the expedition but leaves the slot's subscription in place, so a change
    // that arrives while the seat is hidden stops here and renders nothing.
    if (!hasCrew || !_expedition) return;
    // The old figure goes before the new one is made, so that a seat holds one render handle at a
    // time.
    ReleaseRendering();
    const crew::CrewMember& member = *_crewSlot->AssignedCrew();
    _widgets.AssignedCrewPoints->SetText(
        fmt::format("<sprite=\"ui_icn_strenth_m\" index=0> {}", _expedition->GetPointsForCrew(*_crewSlot, member)));

    // The template's builder captures this copy by value, so it doesn't depend on the member still
    // being there when it runs.
    const std::string recipe = member.ModelAssetName;
    const Template figureTemplate{.Name = "ExpeditionCrew",
                                  .Build = [recipe](SceneObject& root) { AddModel(root, recipe); }};
    // With kSpawnOffset added, the figure stands at 0, -1.35, 5.5: a little higher and much nearer
    // than the base position of 0, -1.6, 13.
    rendering::RenderObjectDescriptor subject{.Subject = figureTemplate,
                                              .LocalPosition = Vec3{0, -1.6F, 13} + kSpawnOffset,
                                              .LocalRotation = Euler(12, -180, 0)};
    const RenderTextureDescriptor texture{.Width = 1024, .Height = 1024, .Format = PixelFormat::Rgba8, .DepthBits = 24};
    _renderHandle = _manualRenderer->Render(subject, texture, {.FieldOfView = 35, .IsOrthographic = false});
    _widgets.RenderImage->SetTexture(_renderHandle->RenderTexture());
    _activeAnimator = &_renderHandle->RenderObject().AddComponent<ExpeditionCrewAnimator>();
    // The graph is set before the salute, because the salute is a trigger that the graph has to
    // answer.
    _activeAnimator->Initialize(kCrewGraph);
    _activeAnimator->PlaySalute();
    _widgets.CrewSelectionRoot->SetActive(IsSelected());
}

void ExpeditionSlotView::OnExpeditionStatusChanged(IExpedition& expedition) {
    // Switching the bubble on enables its random text component, which picks the line to say.
    // Initialize switches it off again for the next expedition.
    if (expedition.Status() == EExpeditionStatusType::InProgress) _widgets.BubbleTalk->SetActive(true);
}

void ExpeditionBubbleRandomText::OnEnable() {
    if (_randomText.empty()) return;
    // The result is used directly as an index, so the upper bound passed here must be one that
    // Range leaves out.
    const auto pick = static_cast<size_t>(Random::Range(0, static_cast<int>(_randomText.size())));
    _text->SetText(_localization->GetTranslation(_randomText[pick]));
}

void ExpeditionBubbleRandomText::OnDisable() { _text->SetText({}); }

// A candidate's card

void ExpeditionCrewCardView::Initialize(CrewMemberPtr member, int points, Callback<const CrewMemberPtr&> onSelected) {
    _member = std::move(member);
    _points = points;
    _onSelected = std::move(onSelected);
    // Cards are reused, so the click handler is added once and reads the member and the callback
    // when it fires. Adding it at each Initialize would report one tap several times.
    if (!_wired) {
        _widgets.Button->OnClick.Add(this, [this] {
            if (_member && _onSelected) _onSelected(_member);
        });
        _wired = true;
    }
    _widgets.Points->SetText(fmt::format("<sprite=\"ui_icn_strenth_m\" index=0> {}", points));
    _widgets.Portrait->ShowMember(*_member);
    _widgets.Name->SetText(_member->Name);
    _widgets.Occupation->SetSprite(crew::JobSpriteCollection::GetJobSprite(_member->Occupation));
    GetObject().SetActive(true);
}

// Initialize leaves these four marks as they were. The list has to set each of them after filling
// a card, or a reused card keeps the marks of its previous member.
void ExpeditionCrewCardView::SetBest(bool value) { _widgets.BestRoot->SetActive(value); }
void ExpeditionCrewCardView::SetWorking(bool value) { _widgets.WorkingRoot->SetActive(value); }
void ExpeditionCrewCardView::SetAssigned(bool value) { _widgets.CheckMark->SetActive(value); }
void ExpeditionCrewCardView::SetSelected(bool value) { _widgets.SelectedRoot->SetActive(value); }

// The crew panel

void ExpeditionCrewListView::OnEnable() {
    // This view sits on the very panel object that Show and Hide switch on and off, so it is
    // enabled many times. The flag keeps the buttons from being subscribed again at each opening.
    if (_wired) return;
    _wired = true;
    _widgets.CloseButton->OnClick.Add(this, [this] {
        Hide();
        _crewSlot = nullptr;
    });
    _widgets.ShopButton->OnClick.Add(this, [this] {
        if (_openShop) _openShop->Dispatch({shop::eShopSection::None});
    });
}

// Opens the panel for a slot, moves it from one slot to another, or closes it at once when either
// argument is null. Tapping the filled seat that the panel is already open for takes the crew
// member out and leaves the panel open for another choice.
void ExpeditionCrewListView::Initialize(ICrewSlot* slot, ExpeditionPtr expedition) {
    // The crew can't be changed once the expedition is running. A call with a null expedition gets
    // past this line, which is how the window closes the panel after a launch.
    if (expedition && expedition->Status() == EExpeditionStatusType::InProgress) return;
    if (slot && slot == _crewSlot && slot->IsAssignedCrew() && _shown) {
        // The marks are cleared while the slot still names its member, since the card is found by
        // comparing with AssignedCrew. After the reset there would be nothing to match.
        for (const Ref<ExpeditionCrewCardView>& card : _cards) {
            if (card && card->Member() == slot->AssignedCrew()) {
                card->SetAssigned(false);
                card->SetSelected(false);
            }
        }
        slot->ResetToDefaults();
        return;
    }
    _crewSlot = slot;
    _expedition = std::move(expedition);
    // Closes without a slide and without raising OnClosed. The edge and alpha are set to the
    // values at which Hide's slide ends, so the next Show starts from the same place.
    if (!_crewSlot || !_expedition) {
        _currentAnimation.Kill();
        PlaceTopEdge(*_widgets.Panel, 2 * _initialOffsetMax);
        _widgets.Panel->GetComponent<CanvasGroup>()->SetAlpha(0);
        _widgets.Panel->SetActive(false);
        _shown = false;
        return;
    }
    // Opens directly only if the panel is closed and at rest. If it is open or still sliding, it
    // first slides out and comes back with the new slot's cards.
    if (!_shown && !_currentAnimation.IsPlaying()) {
        Redraw();
        Show();
        return;
    }
    // A switch still waiting for its slide to end gives way to this one, so quick taps on several
    // seats end with the last seat's cards.
    _currentAnimation.Kill();
    // Hide clears _crewSlot, so the wanted slot is carried in the callback and put back before
    // Redraw, which dereferences it.
    ICrewSlot* wanted = slot;
    _currentAnimation = Hide().OnComplete(this, [this, wanted] {
        _crewSlot = wanted;
        Redraw();
        Show();
    });
}

// The resting edge is read before a slide can move the panel. Show returns to this value and Hide
// goes to twice it.
void ExpeditionCrewListView::OnCreate() { _initialOffsetMax = TopEdgeOf(*_widgets.Panel); }

Tween ExpeditionCrewListView::Show() {
    _shown = true;
    _widgets.Panel->SetActive(true);
    _currentAnimation = SlideTopEdge(*_widgets.Panel, _initialOffsetMax, 1, 0);
    return _currentAnimation;
}

// Raises OnClosed first, which lets the window unmark its seats. The slot is cleared before the
// slide starts, so a tap on a card that is still sliding out is ignored by CrewSelected. The tween
// is returned so that Initialize can carry on when it ends.
Tween ExpeditionCrewListView::Hide() {
    OnClosed.Invoke();
    _crewSlot = nullptr;
    _shown = false;
    _currentAnimation = SlideTopEdge(*_widgets.Panel, 2 * _initialOffsetMax, 0, kSlideDelay).OnComplete(this, [this] {
        // The panel may have been shown again by the time this runs, and then it must stay on.
        if (!_shown) _widgets.Panel->SetActive(false);
    });
    return _currentAnimation;
}

// Needs both the slot and the expedition to be set. Initialize makes sure of the expedition, and
// the callers there set the slot just before.
void ExpeditionCrewListView::Redraw() {
    SpawnCrewCardViews();
    const auto& requirements = _crewSlot->Requirements();
    const bool mandatory = std::ranges::any_of(
        requirements, [](const auto& r) { return r.RestrictionType == EExpeditionRestrictionType::Mandatory; });
    _widgets.MandatoryTextRoot->SetActive(mandatory);
    _widgets.OptionalTextRoot->SetActive(!mandatory);
    _widgets.RequirementsText->SetText(ExpeditionUIExtensions::ToHumanString(requirements));
    _widgets.Requirements.Initialize(requirements);
    // The list has just been filled and sorted again, so the old scroll position means nothing for
    // it.
    _widgets.Scroll->SetNormalizedPosition(kVertical, 1);
}

Ref<ExpeditionCrewCardView> ExpeditionCrewListView::MakeCard() {
    ExpeditionCrewCardView::Widgets w;
    const auto card = kit::Card(Ui(*_widgets.CardContainer)).Size(kCardSize.x, kCardSize.y).Named("CrewCard");
    const Ui column = Ui(card).Column(6, Anchor::kTop).Pad(16);
    w.Portrait = crew::Portrait(column.Child("Face").Row(0, Anchor::kCenter).Height(170)).Size(170);
    w.Name = kit::Body(column);
    const Ui line = column.Child("Line").Row(theme::kGapSmall, Anchor::kCenter).Height(60);
    w.Occupation = kit::Icon(line, {}, 52);
    w.Points = kit::Number(line);
    const auto best = card.Picture(kit::art::kCapsule, theme::kAmber).Size(120, 44).At(Anchor::kTopLeft, 8, -8);
    kit::Caption(best, kit::Term("Expeditions/best"))->SetColor(theme::kInk);
    w.BestRoot = best.GetObject();
    const auto working = kit::Icon(card, "UI/Icons/ui_icn_module", 52).At(Anchor::kTopRight, -10, -10);
    w.WorkingRoot = working.GetObject();
    const auto selected = card.Picture(kit::art::kOutline, theme::kGreen).Stretch().Named("Selected");
    w.SelectedRoot = selected.GetObject();
    const auto check = kit::Icon(card, kit::art::kCheck, 64).At(Anchor::kBottomRight, -10, 10);
    check->SetColor(theme::kTextGood);
    w.CheckMark = check.GetObject();
    // Added after the card's other parts and stretched over the whole card, so a tap anywhere on
    // it counts.
    w.Button = kit::TapArea(card).Stretch();
    return card.Add<ExpeditionCrewCardView>(w);
}

// Picks the members who may take this seat, fills one pooled card for each and ranks them by
// points. Members who are dead, away on an expedition or refused by the slot get no card.
void ExpeditionCrewListView::SpawnCrewCardViews() {
    std::vector<CrewMemberPtr> candidates;
    for (const CrewMemberPtr& member : _station->GetAllCrew()) {
        bool recommended = false;
        if (member->IsAlive() && member->CurrentState != crew::CrewMemberState::InExpedition &&
            _crewSlot->CanAssign(*member, recommended))
            candidates.push_back(member);
    }
    _widgets.NoAvailableCrewRoot->SetActive(candidates.empty());
    _widgets.Scroll->GetObject().SetActive(!candidates.empty());
    // Switches the whole pool off, and Initialize switches back on the cards that are used. With
    // five cards and three candidates, two stay hidden; with eight candidates, three more cards
    // are made and kept for later.
    for (const Ref<ExpeditionCrewCardView>& card : _cards) card->GetObject().SetActive(false);
    while (_cards.size() < candidates.size()) _cards.push_back(MakeCard());

    std::vector<Ref<ExpeditionCrewCardView>> shown;
    const auto slots = _expedition->Slots();
    for (size_t i = 0; i < candidates.size(); ++i) {
        const CrewMemberPtr& member = candidates[i];
        const Ref<ExpeditionCrewCardView>& card = _cards[i];
        card->Initialize(member, _expedition->GetPointsForCrew(*_crewSlot, *member),
                         {this, &ExpeditionCrewListView::CrewSelected});
        // The check mark means the member sits in some seat of this expedition, while the
        // selection below means this very seat. An empty seat names no member and so matches no
        // card.
        card->SetAssigned(
            std::ranges::any_of(slots, [&member](const ICrewSlot* s) { return s->AssignedCrew() == member; }));
        card->SetSelected(_crewSlot->AssignedCrew() == member);
        card->SetWorking(_assignments->GetCrewMemberAssignmentModule(member) != nullptr);
        shown.push_back(card);
    }
    // Highest points come first, and the stable sort keeps the station's order between equals.
    // Only the cards' places under their parent change; _cards keeps its own order.
    std::ranges::stable_sort(shown, std::greater{}, &ExpeditionCrewCardView::PointsProvided);
    for (size_t i = 0; i < shown.size(); ++i) shown[i]->GetObject().SetSiblingIndex(static_cast<int>(i));
    // Everyone who ties for the highest score is marked: with 40, 40 and 25 points, the first two
    // are. The empty case is tested because front() needs at least one card.
    const int best = shown.empty() ? 0 : shown.front()->PointsProvided();
    for (const Ref<ExpeditionCrewCardView>& card : shown) card->SetBest(card->PointsProvided() == best);
}

// Only reports the choice. The window decides whether to assign the member and closes the panel
// itself.
void ExpeditionCrewListView::CrewSelected(const CrewMemberPtr& member) {
    if (_crewSlot) OnCrewSelected.Invoke(*_crewSlot, member);
}

// The window

void ExpeditionSetupWindowView::Build(Ui root) {
    ExpeditionSetupWindowView::Widgets w;
    const kit::Frame page = ui::PageFrame(root, {});
    w.WindowRoot = page.Root.GetObject();
    // Hangs from the root and not from the page, so it can go on covering the screen after
    // FadeOutAndReturn has switched the page off.
    w.Fade = root.Picture(kit::art::kRounded, theme::kInk).Stretch(-40).Named("Fade").GetObject();
    w.Name = page.Title;

    // The top bar: points, the points needed, the rate and the time.
    const auto bar = kit::Panel(page.Body).Height(120);
    const Ui barRow = Ui(bar).Row(theme::kGap, Anchor::kCenter).Pad(theme::kPadding, 0);
    kit::Icon(barRow, "UI/Icons/ui_icn_strength", 64);
    w.AssignedPoints = kit::Number(barRow, {}, TextAlign::Right);
    w.RequiredPoints = kit::Number(barRow, {}, TextAlign::Left);
    w.RequiredPoints->SetColor(theme::kTextSecondary);
    w.SuccessRate = kit::Number(barRow, {}, TextAlign::Center).Grow();
    w.ExpeditionTime = kit::Body(barRow, {}, TextAlign::Right).Named("Length");

    // The seats.
    const Ui seats = page.Body.Child("Seats").Row(theme::kGap, Anchor::kCenter).Height(560);
    // Builds the largest number of seats once. SetupExpeditionSlots later shows as many as the
    // open expedition needs.
    for (int i = 0; i < kMostCrewSlots; ++i) {
        ExpeditionSlotView::Widgets s;
        const auto seat = kit::Card(seats).Size(300, 540).Named(fmt::format("Seat{}", i));
        const auto selected = seat.Picture(kit::art::kOutline, theme::kCyan).Stretch(-6).Named("Selected");
        s.SelectedImage = selected.GetObject();
        // A ring that keeps spreading behind the figure while its seat is picked.
        const auto shadow = selected.Picture(kit::art::kRing, theme::kCyan).Size(280).At(Anchor::kTop, 0, -110);
        // The ring is a child of the outline, so it starts and stops spreading as SetSelected
        // switches the outline on and off.
        shadow.Add<SelectedShadowAnimation>(shadow, 1.2F);
        const Ui empty = Ui(seat).Child("Empty").Stretch().Column(theme::kGap, Anchor::kCenter).Pad(24);
        s.NotAssignedRoot = empty.GetObject();
        s.Requirements = BuildBadge(empty, 150, false);
        const auto assign = kit::IconButton(empty, kit::art::kPlus, kit::ButtonColor::Green);
        s.AssignButton = assign;
        const Ui filled = Ui(seat).Child("Filled").Stretch();
        s.AssignedRoot = filled.GetObject();
        s.RenderImage = filled.Child("Figure").Size(300).At(Anchor::kTop, 0, -70).Add<RawImage>();
        s.AssignedCrewPoints = kit::Number(filled).Bottom(80);
        const auto reassign = kit::IconButton(filled, "UI/Icons/ui_icn_swap", kit::ButtonColor::Blue);
        reassign.Size(96).At(Anchor::kTopRight, -12, -12);
        s.ReassignButton = reassign;
        const auto glow = seat.Picture(kit::art::kGlow, Color::White().WithAlpha(0.3F)).Stretch().Named("Glow");
        // The component overwrites the picture's alpha of 0.3 at each update, so the strength of
        // the glow is tuned in these settings.
        glow.Add<SineAlpha>(glow, SineAlpha::Settings{.Speed = 3, .MinAlpha = 0.08F, .MaxAlpha = 0.35F});
        s.CrewSelectionRoot = glow.GetObject();
        const auto pin = kit::Icon(seat, "UI/Icons/ui_icn_alert", 56).At(Anchor::kTopLeft, 12, -12);
        s.MandatorySlotPin = pin.GetObject();
        const auto bubble =
            seat.Picture(kit::art::kRounded, Color::White()).Size(280, 80).At(Anchor::kTop, 0, -12).Named("Bubble");
        s.BubbleTalk = bubble.GetObject();
        const auto line = kit::Caption(bubble);
        line->SetColor(theme::kInk);
        bubble.Add<ExpeditionBubbleRandomText>(
            line, std::vector<std::string>(std::begin(kBubbleLines), std::end(kBubbleLines)));
        w.SlotViews.push_back(seat.Add<ExpeditionSlotView>(s));
    }

    // The menu.
    const Ui menuSlot = page.Body.Child("MenuSlot").Height(kMenuHeight);
    const Ui menuSlide = menuSlot.Child("Menu").Bottom(kMenuHeight).With<CanvasGroup>();
    w.Menu = menuSlide.GetObject();
    const auto menu = kit::Panel(menuSlide).Top(kMenuHeight).Named("Plate");
    const Ui menuColumn = Ui(menu).Column(theme::kGapSmall).Pad(theme::kPadding);
    const Ui head = menuColumn.Child("Head").Row(theme::kGap, Anchor::kLeft).Height(56);
    kit::Caption(head, kit::Term("Expeditions/difficulty"), TextAlign::Left)->SetColor(theme::kTextSecondary);
    w.DifficultyText = kit::Heading(head, {}, TextAlign::Left).Grow().Named("Difficulty");
    w.Description = kit::Body(menuColumn, {}, TextAlign::Left);
    const Ui rewards = menuColumn.Child("Rewards").Row(theme::kGap, Anchor::kLeft).Height(64);
    kit::Caption(rewards, kit::Term("Expeditions/rewards"), TextAlign::Left)->SetColor(theme::kTextSecondary);
    w.RewardsText = kit::Heading(rewards, {}, TextAlign::Left).Grow();
    const Ui startRow = menuColumn.Child("Start").Row(0, Anchor::kCenter).Height(140);
    const auto start = kit::PriceButton(startRow, "UI/Icons/ui_icn_sc", kit::Term("Expeditions/launch")).Width(560);
    w.StartButton = start;
    // The price is the start button's own label. OnStartPressed reads it back to put the same
    // price on the low success popup.
    w.PriceText = start->Label();
    w.ButtonShadingPlate =
        start.Picture(kit::art::kRounded, theme::kShading.WithAlpha(0.55F)).Stretch().Named("Shade").GetObject();

    // The crew panel over the lower half.
    ExpeditionCrewListView::Widgets c;
    // A child of the page's root and not of its body, so the panel lies over the menu and takes no
    // place in the column.
    const Ui panelSlide = page.Root.Child("CrewPanel").Bottom(kPanelHeight, {24, 0, 24, 24}).With<CanvasGroup>();
    c.Panel = panelSlide.GetObject();
    const auto panel = kit::Panel(panelSlide).Top(kPanelHeight).Named("Plate");
    const Ui panelColumn = Ui(panel).Column(theme::kGapSmall).Pad(theme::kPadding);
    const Ui panelHead = panelColumn.Child("Head").Row(theme::kGap, Anchor::kLeft).Height(110);
    c.Requirements = BuildBadge(panelHead, 96, false);
    const Ui headings = panelHead.Child("Headings").Column(4).Grow();
    c.MandatoryTextRoot = kit::Heading(headings, kit::Term("Expeditions/required_crew"), TextAlign::Left).GetObject();
    c.OptionalTextRoot = kit::Heading(headings, kit::Term("Expeditions/any_crew"), TextAlign::Left).GetObject();
    c.RequirementsText = kit::Caption(headings, {}, TextAlign::Left);
    c.CloseButton = kit::CloseButton(panelHead);
    const kit::Scroll scroll = kit::ScrollGrid(panelColumn, 3, kCardSize, theme::kGap);
    c.Scroll = scroll.View;
    c.CardContainer = scroll.Items.GetObject();
    const Ui none = panelColumn.Child("NoCrew").Column(theme::kGap, Anchor::kCenter).Pad(theme::kPadding);
    c.NoAvailableCrewRoot = none.GetObject();
    kit::Icon(none, "UI/Icons/ui_icn_crew_add", 120);
    kit::Body(none, kit::Term("Expeditions/no_crew"));
    c.ShopButton = kit::Button(none, kit::Term("Expeditions/get_crew"), kit::ButtonColor::Blue, "UI/Icons/ui_icn_shop");
    w.CrewList = panelSlide.Add<ExpeditionCrewListView>(c);

    ui::AddWindow<ExpeditionSetupWindowView>(root, page, w);
}

// Makes the connections that last as long as the window. What belongs to one expedition is
// subscribed in OnEnable and removed in OnDisable.
void ExpeditionSetupWindowView::OnCreate() {
    BaseAnimatedWindow::OnCreate();
    // Read before HideMenu can move the edge, since ShowMenu puts the menu back to this height.
    _menuInitialOffsetMax = TopEdgeOf(*_widgets.Menu);
    _widgets.StartButton->OnClick.Add(this, &ExpeditionSetupWindowView::OnStartPressed);
    _widgets.CrewList->OnCrewSelected.Add(this, &ExpeditionSetupWindowView::OnCrewSelected);
    _widgets.CrewList->OnClosed.Add(this, [this] {
        for (const auto& view : _widgets.SlotViews) view->SetSelected(false);
    });
    for (const auto& view : _widgets.SlotViews) {
        // The expedition is read when the seat is tapped, so this one subscription serves
        // whichever expedition is open.
        view->OnClicked.Add(this, [this](ICrewSlot& slot) { _widgets.CrewList->Initialize(&slot, _expedition); });
    }
}

void ExpeditionSetupWindowView::OnEnable() {
    BaseWindow::OnEnable();
    _topScreen->Dispatch(TypeId::Of<ExpeditionSetupWindowView>(), true);
    // A launch leaves the flag set and the input off, so both are put back before the window is
    // used again.
    _launching = false;
    TakeInput(true);
    _expedition = Options()->Expedition;
    _onClose = Options()->OnClose;
    _config = _expedition ? _repository->GetById(_expedition->Id()) : nullptr;
    // Leaves before anything is subscribed or drawn, because the code below reads both the
    // expedition and its config freely.
    if (!_expedition || !_config) return Hide();
    _expedition->OnExpeditionSuccessRateChanged.Add(this, &ExpeditionSetupWindowView::OnExpeditionSuccessRateChanged);
    if (CloseButton) CloseButton->OnClick.Add(this, &ExpeditionSetupWindowView::OnCloseClicked);
    _widgets.Fade->SetActive(false);
    _widgets.WindowRoot->SetActive(true);
    ShowMenu();

    // The menu.
    _widgets.Name->SetText(_localization->GetLocale(_config->NameKey));
    _widgets.Description->SetText(_localization->GetLocale(_config->DescriptionKey));
    _widgets.DifficultyText->SetText(ExpeditionTexts::DifficultyName(*_localization, _config->Difficulty));
    // A reward type with its own icon tag uses that; the others get a tag built from the name of
    // their sprite.
    std::string rewards = " ";
    for (const ExpeditionRewardData& reward : _config->Rewards) {
        rewards += ExpeditionTexts::IconTag(reward.Type);
        if (ExpeditionTexts::IconTag(reward.Type).empty())
            rewards +=
                fmt::format("<sprite=\"{}\" index=0>", std::string(ExpeditionTexts::RewardSprite(reward.Type).Name()));
        rewards += " " + framework::ModifiedStringFormatter::ToIdleFormat(reward.Value, true, 1, 3, true) + "  ";
    }
    _widgets.RewardsText->SetText(rewards);
    _widgets.PriceText->SetText(
        framework::ModifiedStringFormatter::ToIdleFormat(_config->LaunchPrice, true, 1, 3, true));
    for (ICrewSlot* slot : _expedition->Slots())
        slot->OnCrewAssignStateChanged.Add(this, &ExpeditionSetupWindowView::RequirementsCheck);
    // No slot has changed yet, so the button's first state is worked out by hand.
    RequirementsCheck();

    SetupExpeditionSlots();
    SetupTopBar();
    // Null arguments close the panel at once, whatever state the last visit left it in.
    _widgets.CrewList->Initialize(nullptr, nullptr);
    _analytics->OnExpeditionMissionOpen(_config->Id, _config->NameKey, Global<sdk::SharedData>().CommandModuleLevel,
                                        _config->IsMandatory);
}

void ExpeditionSetupWindowView::OnDisable() {
    if (_expedition) {
        _expedition->OnExpeditionSuccessRateChanged.Remove(this,
                                                           &ExpeditionSetupWindowView::OnExpeditionSuccessRateChanged);
        // The slots are left before ResetCurrentExpedition below empties them, so the reset
        // doesn't run RequirementsCheck on a closing window.
        for (ICrewSlot* slot : _expedition->Slots())
            slot->OnCrewAssignStateChanged.Remove(this, &ExpeditionSetupWindowView::RequirementsCheck);
    }
    if (CloseButton) CloseButton->OnClick.Remove(this, &ExpeditionSetupWindowView::OnCloseClicked);
    _topScreen->Dispatch(TypeId::Of<ExpeditionSetupWindowView>(), false);
    // A launch ends with the fade on and the page off. Both are turned back here, so that the next
    // opening doesn't start covered or blank.
    _widgets.Fade->SetActive(false);
    _widgets.WindowRoot->SetActive(true);
    // Has to come before the pointer is cleared, since it works on _expedition.
    ResetCurrentExpedition();
    _expedition = nullptr;
    WithOptions::OnDisable();
}

// Hides every seat first, so seats left from a larger expedition don't stay visible. Slots() must
// hold an entry for each seat shown, as the loop is bounded by the config and the number of views.
void ExpeditionSetupWindowView::SetupExpeditionSlots() {
    for (const auto& view : _widgets.SlotViews) view->GetObject().SetActive(false);
    const auto slots = _expedition->Slots();
    for (int i = 0; i < _config->MaxCrewSlots && i < static_cast<int>(_widgets.SlotViews.size()); ++i) {
        // Stands in for seats that the config lists no requirements for. It is static so that the
        // reference below can bind to a lasting object without copying a vector.
        static const std::vector<ExpeditionRequirementData> kNone;
        const auto& requirements =
            i < static_cast<int>(_config->Requirements.size()) ? _config->Requirements[i] : kNone;
        _widgets.SlotViews[i]->Initialize(*slots[i], _expedition, requirements);
    }
}

void ExpeditionSetupWindowView::SetupTopBar() {
    OnExpeditionSuccessRateChanged();
    _widgets.ExpeditionTime->SetText(kTimeSprite + ExpeditionTexts::LengthText(*_localization, _config->Duration));
}

// Redraws the points and the rate. The rate is a fraction, so 0.456 reads as 45.6%. The threshold
// that colours the points and adds the alert is the one OnStartPressed uses, so the alert tells in
// advance that the popup will ask for confirmation.
void ExpeditionSetupWindowView::OnExpeditionSuccessRateChanged() {
    if (!Options() || !_expedition) return;
    const float rate = _expedition->SuccessRate();
    const bool low = rate < _global->GlobalData().LowSuccessRate;
    _widgets.AssignedPoints->SetText(fmt::format("{}", _expedition->CrewPoints()));
    _widgets.AssignedPoints->SetColor(low ? theme::kTextBad : theme::kTextGood);
    _widgets.RequiredPoints->SetText(fmt::format("/{}", _config->ExpeditionPoints));
    _widgets.SuccessRate->SetText(fmt::format("{0:.1f}%  {1}", rate * 100, low ? kAlertSprite : ""));
}

// Shades the start button unless the price is covered, the mandatory seats are filled and someone
// is assigned. The button isn't disabled here, so a press still reaches OnStartPressed, which
// tells the player what is lacking. The price's colour follows the money alone.
void ExpeditionSetupWindowView::RequirementsCheck() {
    if (!_expedition || !_config) return;
    const auto slots = _expedition->Slots();
    const double soft = _wallet->GetCurrency("soft").Amount();
    const bool affordable = soft >= _config->LaunchPrice;
    // Also true when the expedition has no mandatory seats, which is why anyCrew is tested
    // separately.
    const bool mandatoryFilled =
        std::ranges::all_of(slots, [](const ICrewSlot* s) { return !s->IsMandatorySlot() || s->IsAssignedCrew(); });
    const bool anyCrew = std::ranges::any_of(slots, [](const ICrewSlot* s) { return s->IsAssignedCrew(); });
    _widgets.ButtonShadingPlate->SetActive(!(affordable && mandatoryFilled && anyCrew));
    _widgets.PriceText->SetColor(affordable ? Color::White() : theme::kTextBad);
}

void ExpeditionSetupWindowView::TakeInput(bool value) {
    if (const Ref<CanvasGroup> group = GetObject().GetComponent<CanvasGroup>()) group->SetInteractable(value);
}

void ExpeditionSetupWindowView::ShowMenu() {
    // A slide still running would go on moving the menu after it was put back.
    _menuAnimation.Kill();
    if (_menuInitialOffsetMax != 0) PlaceTopEdge(*_widgets.Menu, _menuInitialOffsetMax);
    _widgets.Menu->GetComponent<CanvasGroup>()->SetAlpha(1);
    _widgets.StartButton->SetInteractable(true);
}

void ExpeditionSetupWindowView::HideMenu() {
    // The button stops at once, while the menu itself only starts to leave after the delay.
    _widgets.StartButton->SetInteractable(false);
    _menuAnimation = SlideTopEdge(*_widgets.Menu, kMenuHiddenTopEdge, 0, kSlideDelay);
}

// Assigns a free member at once. One who works in a module is moved only after the player agrees
// in a popup. Picking the member who already has this seat does nothing.
void ExpeditionSetupWindowView::OnCrewSelected(ICrewSlot& slot, const CrewMemberPtr& member) {
    if (!member || !_expedition || slot.AssignedCrew() == member) return;
    const crew::CrewModulePtr module = _assignments->GetCrewMemberAssignmentModule(member);
    if (!module) return AssignCrewToSlot(slot, member, nullptr);
    auto options = std::make_shared<ExpeditionCrewRelocateWindowOptions>();
    options->CrewMember = member;
    options->ExpeditionPoints = _expedition->GetPointsForCrew(slot, *member);
    ICrewSlot* target = &slot;
    // The popup can be answered after the window has closed or opened another expedition.
    // Comparing with the one captured here drops such a late answer before the slot pointer is
    // used.
    const ExpeditionPtr expedition = _expedition;
    options->RelocateButtonClicked = {this, [this, target, member, module, expedition] {
                                          if (_expedition == expedition) AssignCrewToSlot(*target, member, module);
                                      }};
    _openWindowSignal->Open<ExpeditionCrewRelocatePopup>({.WindowOptions = options});
}

// Seats the member and reports it. The module is used only for the report, where "none" means the
// member had no module.
void ExpeditionSetupWindowView::AssignCrewToSlot(ICrewSlot& slot, const CrewMemberPtr& member,
                                                 const crew::CrewModulePtr& module) {
    // Read before the slot is emptied, because it decides below whether this counts as a
    // replacement or a first assignment. Moving someone from another seat into an empty one counts
    // as an assignment.
    const CrewMemberPtr previous = slot.AssignedCrew();
    // Takes the member out of any other seat of this expedition, so that one person never fills
    // two.
    for (ICrewSlot* other : _expedition->Slots())
        if (other->AssignedCrew() == member) other->ResetToDefaults();
    slot.ResetToDefaults();
    // A refusal leaves the seat empty and the panel open, and nothing is reported.
    if (!slot.TryAssignCrew(member)) return;
    const std::string moduleId = module ? module->Id : "none";
    // Taken after the assignment, so it includes the new member. The cast cuts off the fraction: a
    // rate of 0.678 is reported as 67.
    const int rate = static_cast<int>(_expedition->SuccessRate() * 100);
    const auto slots = _expedition->Slots();
    const bool minimum = std::ranges::all_of(
        slots, [](const ICrewSlot* s) { return !s->IsMandatoryOrMinimumSlot() || s->IsAssignedCrew(); });
    const int count = _expedition->AssignedCrewAmount();
    const std::string rarity = EnumName(member->Rarity);
    if (previous) {
        _analytics->OnExpeditionMissionReplaceCrew(_config->Id, _config->NameKey, moduleId, member->Id,
                                                   member->CurrentRank, member->CurrentLevel, rarity, minimum, rate,
                                                   _config->IsMandatory);
    } else {
        _analytics->OnExpeditionMissionAssignCrew(_config->Id, _config->NameKey, moduleId, member->Id,
                                                  member->CurrentRank, member->CurrentLevel, rarity, count, minimum,
                                                  rate, _config->IsMandatory);
    }
    _widgets.CrewList->Hide();
}

void ExpeditionSetupWindowView::Toast(const std::string& text) { _toast->Show(this, text); }

// Checks money, then crew, then mandatory seats, and names the first thing lacking. A low success
// rate doesn't forbid the launch; it passes the final step to a popup that calls StartExpedition
// if the player accepts.
void ExpeditionSetupWindowView::OnStartPressed() {
    if (!_expedition || _launching || _expedition->Status() != EExpeditionStatusType::Available) return;
    const auto slots = _expedition->Slots();
    if (_wallet->GetCurrency("soft").Amount() < static_cast<double>(_config->LaunchPrice))
        return Toast("Not enough cash");
    if (std::ranges::none_of(slots, [](const ICrewSlot* s) { return s->IsAssignedCrew(); }))
        return Toast("You need to assign at least one crew member to start the expedition.");
    if (std::ranges::any_of(slots, [](const ICrewSlot* s) { return s->IsMandatorySlot() && !s->IsAssignedCrew(); }))
        return Toast("You need to assign a crew member to all mandatory slots to start the expedition.");
    if (_expedition->SuccessRate() < _global->GlobalData().LowSuccessRate) {
        auto options = std::make_shared<ExpeditionLowSuccessRatePopupOptions>();
        options->OnAccept = {this, &ExpeditionSetupWindowView::StartExpedition};
        options->AcceptText = _widgets.PriceText->GetText();
        _openWindowSignal->Open<ExpeditionLowSuccessRatePopup>({.WindowOptions = options});
        return;
    }
    StartExpedition();
}

// Reached directly or from the popup. The status and the balance are tested again because either
// may have changed while the popup was open.
void ExpeditionSetupWindowView::StartExpedition() {
    if (!_expedition || _launching || _expedition->Status() != EExpeditionStatusType::Available) return;
    balance::ICurrency& soft = _wallet->GetCurrency("soft");
    if (soft.Amount() < static_cast<double>(_config->LaunchPrice)) return Toast("Not enough cash");
    // The price and the launch go together, before anything can interrupt them.
    _launching = true;
    _expedition->Start();
    soft.SetAmount(soft.Amount() - _config->LaunchPrice);
    HideMenu();
    TakeInput(false);
    _widgets.CrewList->Initialize(nullptr, nullptr);
    _topScreen->Dispatch(TypeId::Of<ExpeditionSetupWindowView>(), false);
    // The expedition is passed by value because OnDisable clears the member, while the routine
    // still needs it after its waits.
    StartRoutine(FadeOutAndReturn(_expedition));
}

// Leaves the crew a moment to speak, reports the launch, then fades to a solid cover and closes.
// The waits run in real time, so a changed game speed doesn't stretch them.
Routine ExpeditionSetupWindowView::FadeOutAndReturn(ExpeditionPtr expedition) {
    co_await WaitRealSeconds(kLaunchWait);
    const ExpeditionData* config = _repository->GetById(expedition->Id());
    if (config) {
        // The price has already been paid by now, so the soft balance reported is what is left
        // after the launch.
        _analytics->OnExpeditionLaunch(config->Id, config->NameKey, static_cast<int>(config->Duration.TotalSeconds()),
                                       config->LaunchPrice, _wallet->GetCurrency("soft").Amount(), 0,
                                       _wallet->GetCurrency("hard").Amount(),
                                       Global<sdk::SharedData>().CommandModuleLevel, config->IsMandatory);
    }
    _widgets.Fade->SetActive(true);
    Ref<Image> fade = _widgets.Fade->GetComponent<Image>();
    // Made transparent right after it is switched on, with no wait in between, so the cover
    // doesn't flash before the fade.
    fade->SetColor(theme::kInk.WithAlpha(0));
    co_await Tweens::Fade(fade, 1, kFadeSeconds).InRealTime();
    _widgets.WindowRoot->SetActive(false);
    // Copied before Hide, so that the call below doesn't depend on the window's fields once it has
    // closed.
    const Callback<> onClose = _onClose;
    Hide();
    if (onClose) onClose();
}

void ExpeditionSetupWindowView::OnCloseClicked() {
    const Callback<> onClose = _onClose;
    if (onClose) onClose();
    // If the callback has already closed the window, OnDisable has done the reset and cleared the
    // expedition, and this call finds nothing to do.
    ResetCurrentExpedition();
}

// Only an expedition that was never launched forgets its crew: one that is running, or already over, keeps them.
void ExpeditionSetupWindowView::ResetCurrentExpedition() {
    if (_expedition && _expedition->Status() == EExpeditionStatusType::Available) _expedition->ResetToDefaults();
}

}  // namespace orbika::expeditions
