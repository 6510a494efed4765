/*
 * Builds and runs the window that reveals chest rewards one card at a time and then lists them
 * all. Enabling the window resets its state and, after a short delay, merges the rewards into a
 * list of steps and raises the chest. The end of that animation shows the first step; from then on
 * taps either speed up the running animation or move to the next step, with `_next` as the shared
 * position. When the steps run out, or on a skip, the list fades in and can be claimed. A mediator
 * passes two of the window's events on as tutorial signals.
 */
#include "shop/ui/reward_popup.h"

#include "balance/api/currencies.h"
#include "crew/api/crew_display.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_station.h"
#include "crew/api/crew_widgets.h"
#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/controls/slider.h"
#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "engine/models/models.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "rendering/api/guide.h"
#include "tutorial/api/markers.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/collect_effects.h"
#include "ui/windows/window_frames.h"

namespace orbika::shop {
namespace {

// Seconds between enabling the window and the start of the sequence; taps and skips in that time
// are ignored because no step has begun.
constexpr float kStartDelay = 0.5f;
constexpr float kCardShowSeconds = 0.5f;
// A time scale for the running animation, not a skip: its callbacks still run in their order, and
// a stretch of 1.5 seconds passes in 0.075.
constexpr float kTapSpeedUp = 20;
constexpr float kSmallCardSize = 200;
constexpr float kCountUpSeconds = 1.5f;
constexpr int kRankStars = 5;
// The chest is filmed by the guide's rig, whose view is 20 units high.
constexpr float kChestCameraSize = 10;
constexpr Vec3 kChestPlace{0, 0, 10};
constexpr Vec3 kChestTurn{15, 180, 0};
// Heights as shares of the screen, from its bottom. While the rewards come, the chest stands on its pedestal low on
// the screen and the cards rise from the middle to above it; for the haul the chest moves up, smaller, over the list.
constexpr float kPedestalHeight = 0.1875f;
constexpr float kCardsCountHeight = 0.18f;
constexpr float kChestHeight = 0.16f;
constexpr float kChestHaulHeight = 0.628f;
constexpr float kCardHeight = 0.71f;
// The marks of a member's card, in its body's top left corner, one under the other: a chip's height and a gap apart.
constexpr float kMarkInset = 16;
// The distance the rank-up mark moves down when the new mark takes the corner: from 16 below the
// top edge to 96.
constexpr float kMarkStep = 72 + 8;
constexpr float kTapHintHeight = 0.525f;
constexpr float kResultsTop = 0.655f;
// The chest starts this far above the pedestal, both from the middle of the screen.
constexpr float kChestAbovePedestal = 100;
// These names must match the triggers of the animator that `ChestTemplate` puts on the chest's
// body.
constexpr const char* kNextCardTrigger = "NextCard";
constexpr const char* kCloseTrigger = "Close";

// A chest of the catalogue, a little below the middle of the picture, with the animator of its lid.
Template ChestTemplate(EChestType type) {
    // The number of the enumerator becomes part of the model's name, so renumbering `EChestType`
    // changes which model is loaded.
    const int kind = static_cast<int>(type);
    return {"LootChest", [kind](SceneObject& root) {
                SceneObject& body = root.AddChild("Body");
                body.SetLocalPosition({0, -4.5f, 0});
                body.SetLocalScale(3);
                AddModel(body, "Models/Props/chest kind=" + std::to_string(kind));
                body.AddComponent<Animator>("Animators/Chest");
            }};
}

Sprite IconOf(EResourceRewardType type) {
    switch (type) {
        case EResourceRewardType::SoftCurrency: return "UI/Icons/ui_icn_sc";
        case EResourceRewardType::HardCurrency: return "UI/Icons/ui_icn_hc";
        case EResourceRewardType::TitaniumKeys: return "UI/Icons/ui_icn_key_titanium";
        case EResourceRewardType::GoldenKeys: return "UI/Icons/ui_icn_key_gold";
    }
    // Reached for a value outside the four cases. `ShowResource` asks for the icon before the
    // name, so such a value stops here and does not get as far as the empty name below.
    throw std::invalid_argument("no reward of type " + std::to_string(static_cast<int>(type)));
}

const char* NameOf(EResourceRewardType type) {
    switch (type) {
        case EResourceRewardType::SoftCurrency: return "Shop/cash";
        case EResourceRewardType::HardCurrency: return "Shop/section_gems";
        case EResourceRewardType::TitaniumKeys: return "Shop/titanium_key";
        case EResourceRewardType::GoldenKeys: return "Shop/gold_key";
    }
    return "";
}

// The cast carries the number over unchanged, so both enums must list their tiers in the same
// order.
theme::Tier TierOf(crew::RarityType rarity) { return static_cast<theme::Tier>(rarity); }

// Pins `node` across the middle of its parent at `share` of the parent's height; `pivot` is its point that sits there.
template <class T>
void PinAtHeight(UiNode<T> node, float share, Vec2 pivot) {
    // With both anchors on one point and a zero offset, the pivot lies exactly at the share. Later
    // moves count from there, which is why the entrance animations end at {0, 0}.
    RectTransform& rect = node.GetRectTransform();
    rect.SetAnchors({0.5f, share}, {0.5f, share});
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition({0, 0});
}

// How far above its resting place the middle of the screen lies.
float FromMiddle(const RectTransform& rect) {
    const RectTransform* parent = rect.ParentRect();
    // For a node pinned at 0.1875 in a parent 1600 high this gives (0.5 - 0.1875) * 1600 = 500. A
    // node pinned above the middle gets a negative result, and one without a parent gets 0.
    return parent ? (0.5f - rect.AnchorMin().y) * parent->Height() : 0;
}

}  // namespace

namespace {

// Body 380 wide and info 500 wide, side by side in the middle of the stage.
struct BuiltCard {
    BigCard Card;
    // The three nodes are handed back beside the card so that the crew card can put its own
    // portrait, marks and bar on them and hide the balance.
    Ui Body;
    Ui Info;
    Ui BalanceRow;
};

// Builds one card with its animation already wired to its parts. The frame is 380 + 20 + 500 = 900
// wide, and the info panel starts 400 from its left edge. The three big cards share this layout
// and the same place on the stage, so `RevealCard` keeps one of them active at a time.
BuiltCard BuildBigCard(Ui stage, std::string name) {
    constexpr float kBodyWidth = 380;
    constexpr float kInfoWidth = 500;
    constexpr float kGap = 20;
    const Ui frame = stage.Child(std::move(name)).Size(kBodyWidth + kGap + kInfoWidth, 560);
    PinAtHeight(frame, kCardHeight, Anchor::kCenter);
    const auto body = kit::Panel(frame).Named("Body").At(Anchor::kLeft).Size(kBodyWidth, 560);
    const auto info = kit::Card(frame).Named("Info").At(Anchor::kLeft, kBodyWidth + kGap, 0).Size(kInfoWidth, 460);
    // With the pivot on the left edge, a change of width moves the right edge and leaves the gap
    // to the body as it is.
    info.Pivot(Anchor::kLeft);
    const Ui column = info.Column(theme::kGapSmall, Anchor::kCenter).Pad(theme::kPadding);
    BigCard card;
    card.Icon = kit::Icon(body, {}, 240).At(Anchor::kCenter).Size(240);
    card.Name = kit::Title(column);
    card.Detail = kit::Caption(column);
    card.Received = kit::Outlined(column, {}, 64).Named("Received");
    const kit::Figure balance = kit::Amount(column, {}, "0");
    card.Balance = balance.Value;
    card.BalanceIcon = balance.Icon;
    balance.Root.GetObject().SetName("Balance");
    // The strategy sits on the frame, so switching its object on or off takes the body and the
    // info panel along.
    card.Animation = frame.Add<CardAnimationStrategy>(CardAnimationStrategy::Widgets{
        .BodyGroup = body.Add<CanvasGroup>(),
        .CardInfoGroup = info.Add<CanvasGroup>(),
        .CardInfoRect = &info.GetRectTransform(),
        .CardRect = &frame.GetRectTransform(),
    });
    return {card, body, info, balance.Root};
}

}  // namespace

// Creates the node tree and collects handles to the parts that change later; the window component
// is added last, once the handles are complete. Texts and pictures that depend on a reward stay
// empty here and are filled in by the reveal.
void LootBoxRewardPopupWindow::Build(Ui root) {
    root.Background({}, theme::kShading.WithAlpha(0.92f));
    Widgets widgets;
    const Ui stage = root.Child("Stage").Stretch();

    const Ui pedestal = stage.Child("Pedestal").Size(640, 240);
    PinAtHeight(pedestal, kPedestalHeight, Anchor::kCenter);
    pedestal.Background("UI/Shop/pedestal")->SetRaycastTarget(false);
    widgets.Pedestal = pedestal.Add<CanvasGroup>();
    const Ui chest = stage.Child("Chest").Size(620, 620);
    PinAtHeight(chest, kChestHeight, Anchor::kBottom);
    widgets.Chest = chest.Add<RawImage>();
    widgets.Chest->SetRaycastTarget(false);
    // The count is written on the pedestal's face.
    const auto count = kit::Pill(stage).Named("CardsCount").Size(420, 84);
    PinAtHeight(count, kCardsCountHeight, Anchor::kCenter);
    widgets.CardsCountRoot = count.GetObject();
    widgets.CardsCountGroup = count.Add<CanvasGroup>();
    const Ui countRow = count.Row(theme::kGapSmall).Pad(Edges::Sides(24, 0));
    kit::Caption(countRow, kit::Term("Shop/cards_left"), TextAlign::Left).Grow();
    widgets.CardsCount = kit::Number(countRow, "0", TextAlign::Right);

    // The big cards: a body with the picture and an info panel beside it.
    const BuiltCard crewCard = BuildBigCard(stage, "CrewCard");
    widgets.CrewCard = crewCard.Card;
    const Ui crewBody = crewCard.Body;
    // The crew card shows a portrait in place of the common icon, so the icon that `BuildBigCard`
    // made is switched off.
    widgets.CrewCard.Icon->GetObject().SetActive(false);
    widgets.Portrait = crew::Portrait(crewBody.Child("Portrait").At(Anchor::kCenter, 0, 40).Size(280));
    widgets.JobIcon = kit::Icon(crewBody, {}, 88).Named("Job").At(Anchor::kCenter, 110, -70);
    const Ui stars = crewBody.Child("RankStars").At(Anchor::kBottom, 0, 30).Size(320, 52).Row(6, Anchor::kCenter);
    for (int k = 0; k < kRankStars; ++k) {
        widgets.RankStars.push_back(kit::Icon(stars, "UI/Icons/ui_icn_star", 48).GetObject());
    }
    widgets.NewMark = kit::Chip(crewBody, "UI/Icons/ui_icn_star", kit::Term("Shop/new"))
                          .Root.At(Anchor::kTopLeft, kMarkInset, -kMarkInset)
                          .Fit()
                          .GetObject();
    // Built in the same corner as the new mark; `ShowCrew` moves it down when both may show.
    widgets.UpgradeMark = kit::Chip(crewBody, "UI/Icons/ui_icn_upgrade_arrow", kit::Term("Shop/upgrade"))
                              .Root.At(Anchor::kTopLeft, kMarkInset, -kMarkInset)
                              .Fit()
                              .GetObject();
    // Cards of a member count toward a rank and not toward a wallet balance, so a progress bar
    // takes the place of this row.
    crewCard.BalanceRow.GetObject().SetActive(false);
    const auto bar = kit::ProgressBar(crewCard.Info, theme::kGreen, 56);
    widgets.Progress = bar;
    widgets.ProgressText = kit::BarLabel(bar);
    widgets.KeyCard = BuildBigCard(stage, "KeyCard").Card;
    widgets.ResourceCard = BuildBigCard(stage, "ResourceCard").Card;

    // Taps anywhere go on; the skip and the claim sit above.
    widgets.ContinueButton =
        kit::TapArea(root).Named("Continue").With<tutorial::PointerMarkerView>("UILootBoxContinue");
    const auto tapHint = kit::Caption(stage, kit::Term("Shop/tap_to_continue")).Named("TapHint").Size(700, 60);
    PinAtHeight(tapHint, kTapHintHeight, Anchor::kCenter);
    widgets.TapHint = tapHint.GetObject();
    widgets.SkipButton = kit::Button(root.Child("SkipPlace").At(Anchor::kBottomRight, -40, 60).Size(280, 110),
                                     kit::Term("Shop/skip"), kit::ButtonColor::Blue)
                             .Named("Skip");

    // The haul
    // The haul, under the place where the chest ends.
    const Ui results = stage.Child("Results");
    RectTransform& resultsRect = results.GetRectTransform();
    // The anchors stretch the list from the bottom of the stage up to 0.655 of its height, while
    // the offsets below fix its width at 1000 and keep the padding at the bottom.
    resultsRect.SetAnchors({0.5f, 0}, {0.5f, kResultsTop});
    resultsRect.SetPivot(Anchor::kTop);
    resultsRect.SetOffsets({-500, theme::kPadding}, {500, 0});
    widgets.Results = results.Add<CanvasGroup>();
    const Ui resultColumn = results.Column(theme::kGap);
    widgets.YouGotGroup = kit::Title(resultColumn, kit::Term("Shop/you_got")).Add<CanvasGroup>();
    // Ten chests can deal more than fit, so the haul scrolls.
    const kit::Scroll haul = kit::ScrollList(resultColumn);
    widgets.YouGotContainerGroup = haul.View.Add<CanvasGroup>();
    // Cells are 200 wide and 260 high: the square frame takes 200, and the remaining 60 leave room
    // for the amount written under it.
    widgets.ResultList =
        haul.Items.Child("List").Add<RewardListGrid>(Vec2(kSmallCardSize, kSmallCardSize + 60), Vec2(theme::kGapSmall));
    widgets.ResultList->SetAlignment(Anchor::kTop);
    const auto claim = kit::Button(resultColumn, kit::Term("Shop/claim"), kit::ButtonColor::Green)
                           .Named("Claim")
                           .With<tutorial::PointerMarkerView>("UILootBoxClaimButton");
    widgets.ClaimButton = claim;
    widgets.CollectGroup = claim.Add<CanvasGroup>();

    root.Add<LootBoxRewardPopupWindow>(widgets);
}

// Wires the buttons once for the life of the component; what differs between openings is reset in
// `OnEnable`.
void LootBoxRewardPopupWindow::OnCreate() {
    using Self = LootBoxRewardPopupWindow;
    BaseAnimatedWindow::OnCreate();
    _widgets.ClaimButton->OnClick.Add(this, &Self::OnClaim);
    _widgets.SkipButton->OnClick.Add(this, &Self::OnSkip);
    _widgets.ContinueButton->OnClick.Add(this, &Self::OnContinue);
    // The chest is a 3D model filmed by the guide's rig. This image shows the rig's texture, so
    // moving, fading or scaling the image moves, fades or scales the chest on screen.
    _widgets.Chest->SetTexture(rendering::GuideTexture());
}

// Brings the window back to its state before a reveal, since the same object can be enabled again
// after a finished or interrupted one. The counters and flags are cleared before the sequence is
// posted, because the handlers read them to tell whether a reveal is under way.
void LootBoxRewardPopupWindow::OnEnable() {
    BaseWindow::OnEnable();
    _hasSoftCurrencyReward = false;
    _isSkipPressed = false;
    _isFinished = false;
    _clickCount = 0;
    _next = 0;
    _steps.clear();
    // Read once per opening, so the order of the steps and the rules for taps stay the same even
    // if the tutorial is completed during the reveal. Without a tutorial service the window
    // behaves as outside the tutorial.
    _isTutorial = _tutorials && !_tutorials->IsMainTutorialsCompleted();

    for (const BigCard* card : {&_widgets.CrewCard, &_widgets.KeyCard, &_widgets.ResourceCard}) {
        card->Animation->GetObject().SetActive(false);
    }
    _shown.reset();
    // Shared by the key card and the cash card: it tells whether either of them has already made
    // the full entrance in this opening.
    _hasShownResource = false;
    _isSpedUp = false;
    _widgets.Results->GetObject().SetActive(false);
    // These groups are faded in later, so they must start invisible even though some of their
    // objects are active.
    for (const Ref<CanvasGroup>& group : {_widgets.YouGotGroup, _widgets.YouGotContainerGroup, _widgets.CollectGroup,
                                          _widgets.Pedestal, _widgets.CardsCountGroup})
        group->SetAlpha(0);
    _widgets.ClaimButton->GetObject().SetActive(false);
    _widgets.ClaimButton->SetInteractable(true);
    // The tutorial has to see its cards one by one, so it gets no skip button.
    _widgets.SkipButton->GetObject().SetActive(!_isTutorial);
    _widgets.SkipButton->SetInteractable(true);
    _widgets.ContinueButton->SetInteractable(true);
    _widgets.ContinueButton->GetObject().SetActive(true);
    _widgets.CardsCountRoot->SetActive(true);
    _widgets.TapHint->SetActive(false);
    _widgets.Chest->GetObject().SetActive(false);
    // `AddSmallCard` appends to this list, so cells of an earlier opening would otherwise stand
    // among the new ones.
    _widgets.ResultList->GetObject().DestroyChildren();

    if (_critEvents) _critEvents->AddCriticalEventStartCondition(this);
    if (_tutorials) _tutorials->AddTutorialStartCondition(this);
    // Remembered so that `OnDisable` takes back exactly one registration.
    _isRegistered = true;
    // The confirmations that led here close.
    _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
    _closeWindow->Dispatch(ui::WindowLayers::PopupOverlay);
    World::Current().Post({this, [this] { ShowSequence(); }}, kStartDelay);
}

// Stops the reveal wherever it stands, lets go of the chest's picture and undoes the registrations
// made in `OnEnable`.
void LootBoxRewardPopupWindow::OnDisable() {
    // The ends of these animations lead on to the next step, which must not start in a closed
    // window.
    _activeAnimation.Kill();
    _chestAnimation.Kill();
    _countAnimation.Kill();
    HideChest();
    _widgets.ClaimButton->SetInteractable(false);
    _widgets.SkipButton->SetInteractable(false);
    _widgets.ContinueButton->SetInteractable(false);
    // Clearing the flag while testing it makes a disable without a matching enable remove nothing.
    if (std::exchange(_isRegistered, false)) {
        if (_critEvents) _critEvents->RemoveCriticalEventStartCondition(this);
        if (_tutorials) _tutorials->RemoveTutorialStartCondition(this);
    }
    WithOptions::OnDisable();
}

// The reveal

void LootBoxRewardPopupWindow::ShowSequence() {
    // Without options there are no rewards to merge and no chest type, so the window stays at its
    // reset state.
    if (!Options()) return;
    // Merging first means that the steps, the count and the haul are all taken from the same
    // combined rewards.
    const LootBoxReward merged = _rewards->MergeLootBoxRewards(Options()->Rewards);
    std::vector<Step> resources;
    std::vector<Step> crew;
    for (const ResourceReward& reward : merged.ResourceRewards) resources.push_back({reward, std::nullopt});
    for (const CrewCardsReward& reward : merged.CrewCardsRewards) crew.push_back({std::nullopt, reward});
    // During the main tutorial the crew come first.
    _steps = _isTutorial ? crew : resources;
    // The second group follows whole, so resources and crew are not mixed: two resources and three
    // members give five steps, with the members first during the tutorial and last otherwise.
    const auto& rest = _isTutorial ? resources : crew;
    _steps.insert(_steps.end(), rest.begin(), rest.end());

    _widgets.CardsCount->SetText(std::to_string(_steps.size()));
    // Both limits get the same value, so it is simply the widest row. Five steps give rows of
    // three and two; seven give rows of four and three. Two steps still make a single row of two.
    const int columns = _steps.size() < 7 ? 3 : 4;
    _widgets.ResultList->SetMaxSingleRowColumns(columns);
    _widgets.ResultList->SetMaxMultiRow(columns);
    // The reveal begins once the chest has risen into place.
    ShowChest(Options()->ChestType);
    // `ShowChest` has just assigned this animation, so the callback must be attached after that
    // call.
    _chestAnimation.OnComplete(this, [this] { ShowStep(); });
}

// Takes the next step from the list, or ends the reveal when none is left; an empty list therefore
// goes straight to the haul. The step enters the haul here, before its big card is shown, so a
// later skip has to add just the steps from `_next` on.
void LootBoxRewardPopupWindow::ShowStep() {
    if (_next >= _steps.size()) return DisplayRewardsList();
    const Step step = _steps[_next++];
    _isSpedUp = false;
    // `_next` has already moved on, so the count is what remains after this card: the first of
    // five steps shows 4.
    _widgets.CardsCount->SetText(std::to_string(_steps.size() - _next));
    // A punch still running from the step before is finished first, so the new one does not start
    // from a swollen size.
    Tweens::Complete(_widgets.CardsCountRoot);
    Tweens::PunchScale(_widgets.CardsCountRoot, Vec3(0.15f), 0.5f).OnComplete(this, [this] {
        _widgets.CardsCountRoot->SetLocalScale(1);
    });
    if (!_isSkipPressed) FireChestTrigger(kNextCardTrigger);
    AddSmallCard(step);
    // The first step has no card to move away. For later ones the step is copied into the
    // callback, since the local one is gone by the time the exit ends.
    if (!_shown) return RevealCard(step);
    // The card that is shown steps aside first.
    _activeAnimation =
        Tweens::Sequence(this).Append(ExitOf(*_shown, false)).AppendCallback(this, [this, step] { RevealCard(step); });
}

// Switches to the step's card and plays its entrance followed by the change of its numbers. Both
// tweens are built before either plays, and building the second one already writes the new texts
// and starting values, so the card comes in filled and its numbers begin to move once it has
// arrived.
void LootBoxRewardPopupWindow::RevealCard(const Step& step) {
    const BigCard& card = CardOf(step);
    for (const BigCard* other : {&_widgets.CrewCard, &_widgets.KeyCard, &_widgets.ResourceCard}) {
        // Comparing addresses works because `CardOf` returns a reference to one of these three
        // members and not a copy.
        other->Animation->GetObject().SetActive(other == &card);
    }
    const Tween entry = EntryOf(step);
    const Tween changes = step.Resource ? ShowResource(*step.Resource) : ShowCrew(*step.Cards);
    _shown = step;
    // The hint waits a further quarter of a second after the numbers stop. Until then the sequence
    // is still playing, so a tap speeds it up instead of moving on.
    _activeAnimation = Tweens::Sequence(this).Append(entry).Append(changes).AppendInterval(0.25f).OnComplete(
        this, [this] { _widgets.TapHint->SetActive(true); });
    // A tap during the exit of the previous card reached only that sequence; the flag carries the
    // speed over to this new one.
    if (_isSpedUp) _activeAnimation.SetTimeScale(kTapSpeedUp);
}

// Picks the card by reward: crew cards have their own, the two kinds of keys share one, and cash
// has another. Other types throw, and so does the reveal that asked for them.
const BigCard& LootBoxRewardPopupWindow::CardOf(const Step& step) const {
    if (step.Cards) return _widgets.CrewCard;
    const EResourceRewardType type = step.Resource->RewardType;
    if (type == EResourceRewardType::TitaniumKeys || type == EResourceRewardType::GoldenKeys) return _widgets.KeyCard;
    if (type == EResourceRewardType::SoftCurrency) return _widgets.ResourceCard;
    throw std::invalid_argument("no card for a reward of type " + EnumName(type));
}

// A crew card that ends the reveal leaves for good with `Hide`; in the other cases the card steps
// aside, as it does between two rewards.
Tween LootBoxRewardPopupWindow::ExitOf(const Step& step, bool isLast) {
    const BigCard& card = CardOf(step);
    return step.Cards && isLast ? card.Animation->Hide() : card.Animation->HideForRedraw(false);
}

// The first cash or key card rises into place; the later ones slide back in where the last one stepped aside.
Tween LootBoxRewardPopupWindow::EntryOf(const Step& step) {
    const BigCard& card = CardOf(step);
    // The test for crew comes first, so a crew step leaves the flag untouched. With cash, then
    // titanium keys, the cash card rises and sets the flag; the key card then enters by the
    // sliding path, though it has not been shown before.
    if (step.Cards || !std::exchange(_hasShownResource, true)) return card.Animation->Show(false);
    // Puts the card into its aside position at once, so the following tween has a place to slide
    // back from.
    card.Animation->HideForRedraw(true);
    return card.Animation->ShowAfterRedraw();
}

// Fills the card for a currency or a key and returns the tween that counts its balance up. The
// texts change during this call and not when the tween plays.
Tween LootBoxRewardPopupWindow::ShowResource(const ResourceReward& reward) {
    const bool isKey =
        reward.RewardType == EResourceRewardType::TitaniumKeys || reward.RewardType == EResourceRewardType::GoldenKeys;
    const BigCard& card = isKey ? _widgets.KeyCard : _widgets.ResourceCard;
    card.Icon->SetSprite(IconOf(reward.RewardType));
    card.BalanceIcon->SetSprite(IconOf(reward.RewardType));
    card.Name->SetText(_localization->GetTranslation(NameOf(reward.RewardType)));
    card.Detail->SetText(isKey ? EnumName(reward.RewardType) : "");
    card.Detail->GetObject().SetActive(isKey);
    card.Received->SetText("x" + std::to_string(reward.Amount));
    const bool isSoft = reward.RewardType == EResourceRewardType::SoftCurrency;
    // `OnClaim` reads this to decide whether coins fly to the balance.
    if (isSoft) _hasSoftCurrencyReward = true;
    // It has been paid already, so the balance counts up from what it was.
    const double now = _wallet->GetCurrency(CurrencyIdOf(reward.RewardType)).Amount();
    // With 1200 now and a reward of 200, the count runs from 1000 to 1200. If part has been spent
    // since and 50 are left, the start is held at 0 instead of -150.
    return CountUp(card, std::max(0.0, now - reward.Amount), now, isSoft);
}

// Fills the crew card and returns the tween of its bar. The member's model already includes the
// new cards, so the state before them is worked out by subtraction. A member without a model is
// shown at level 0 with one star and an empty bar.
Tween LootBoxRewardPopupWindow::ShowCrew(const CrewCardsReward& reward) {
    const crew::CrewMemberConfig& config = _crewData->GetConfigById(reward.Id);
    const std::shared_ptr<crew::ICrewMemberCardsModel> model = _crewData->GetCrewCardsModel(reward.Id);
    _widgets.Portrait->SetIcon(_crewData->GetCrewCachedSprite(config.iconAssetName));
    _widgets.Portrait->ShowRarity(config.rarity);
    _widgets.JobIcon->SetSprite(crew::JobSpriteCollection::GetJobSprite(config.Occupation));
    _widgets.CrewCard.Name->SetText(_localization->GetTranslation(config.name));

    // Stands in only where there is no model: a reward of 5 cards then starts at 0/69 and fills to
    // 5/69.
    int maximum = 69;
    int before = 0;
    std::string level = _localization->GetTranslation("Menus/label_level_short") + " 0";
    // A member at the top of the ranks, or kept past it, has no rise for the cards to fill: its bar is full and names
    // the top, as its card does, and marks no rise.
    const bool isRankMaxed = model && _progression->IsRankMaxed(config.rarity, model->CurrentRank);
    if (model) {
        // With no rank-up amount to be had, the bar keeps the maximum of the card before.
        int cards = 0;
        maximum = _progression->TryGetCardsAmountForRankUp(config.rarity, model->CurrentRank, cards)
                      ? cards
                      : static_cast<int>(_widgets.Progress->MaxValue());
        // With 30 cards now and 12 of them from this reward, the bar starts at 18.
        before = model->CardAmount - reward.CardsCount;
        // Shown as the crew's cards show it: a member kept past a lower published top stands at the top.
        level = _localization->GetTranslation("Menus/label_level_short") + " " +
                std::to_string(_progression->ShownLevel(config.rarity, model->CurrentLevel));
    }
    // A model may exist before the member has been discovered, so its presence alone does not make
    // the member known.
    const bool isNew = !model || !model->Discovered;
    _widgets.NewMark->SetActive(isNew);
    // The two marks share the corner: a member met for the first time whose cards fill a rank at once shows the
    // rank-up mark under the new one.
    RectTransform::Find(*_widgets.UpgradeMark)
        ->SetAnchoredPosition({kMarkInset, -kMarkInset - (isNew ? kMarkStep : 0)});
    // Stars with an index below the rank are lit: rank 3 lights indexes 0, 1 and 2.
    const int rank = model ? _progression->ShownRank(config.rarity, model->CurrentRank) : 1;
    for (size_t k = 0; k < _widgets.RankStars.size(); ++k) _widgets.RankStars[k]->SetActive(static_cast<int>(k) < rank);
    // Marked at once only if the earlier cards were already enough. A rank-up that these cards
    // bring is marked by `CrewChanges` when the bar gets there.
    _widgets.UpgradeMark->SetActive(!isRankMaxed && before >= maximum);
    _widgets.CrewCard.Detail->SetText(EnumName(config.rarity) + "  ·  " + level);
    _widgets.CrewCard.Received->SetText("x" + std::to_string(reward.CardsCount));
    // A full bar of 1 out of 1 with no movement: the tween still makes the bar swell, and `false`
    // keeps it from replacing the text with a count or showing the rank-up mark.
    if (isRankMaxed) {
        _widgets.Progress->SetMaxValue(1);
        _widgets.Progress->SetValue(1);
        _widgets.ProgressText->SetText(_localization->GetTranslation("Crew/rank_max"));
        return CrewChanges(1, 1, 1, false);
    }
    // A slider needs a range above zero, so the maximum is held at 1 or more here, while the text
    // keeps the number it was given.
    _widgets.Progress->SetMaxValue(static_cast<float>(std::max(1, maximum)));
    _widgets.Progress->SetValue(static_cast<float>(before));
    _widgets.ProgressText->SetText(std::to_string(before) + "/" + std::to_string(maximum));
    // The bar stops at the maximum: from 18 with 12 new cards and 20 needed, it fills to 20 and
    // not to 30.
    return CrewChanges(before, std::min(maximum, before + reward.CardsCount), maximum, true);
}

// The bar fills to what the cards bring and swells once a card, or three times for many; where the member can rise,
// its count follows and the rise is marked once the bar is full.
Tween LootBoxRewardPopupWindow::CrewChanges(int before, int after, int maximum, bool canRise) {
    // A change from 4 to 7 gives three swells, and one of twelve cards also gives three. No change
    // at all gives two, so a full bar still moves.
    const int jumps = after - before == 0 ? 2 : after - before;
    const int swells = jumps < 10 ? jumps : 3;
    const Ref<Slider> bar = _widgets.Progress;
    const Ref<Text> text = _widgets.ProgressText;
    const Ref<SceneObject> upgrade = _widgets.UpgradeMark;
    return Tweens::Value(0.0f, 1.0f, 0.75f, this,
                         [=](float x) {
                             const float value = static_cast<float>(before) + x * static_cast<float>(after - before);
                             bar->SetValue(value);
                             if (canRise) {
                                 text->SetText(std::to_string(static_cast<int>(std::nearbyint(value))) + "/" +
                                               std::to_string(maximum));
                             }
                             // Each swell is one full period that starts and ends at -1. Since
                             // `swells` is a whole number, the bar is back at its normal size when
                             // x reaches 1.
                             const float wave = std::sin(2 * glm::pi<float>() * static_cast<float>(swells) * x -
                                                         glm::half_pi<float>());
                             // The wave is brought into 0 to 1 and held at 0 from below, because a
                             // negative base with this exponent gives no number. The fourth root
                             // keeps the bar large for longer: a half becomes about 0.84, so the
                             // scale is already 1.084 of at most 1.1.
                             const float k = std::min(1.0f, std::pow(std::max(0.0f, wave * 0.5f + 0.5f), 0.25f));
                             bar->GetObject().SetLocalScale(1 + 0.1f * k);
                             // With 18 going to 20 out of 20 this is reached at the end of the
                             // tween; if the bar stops short of the maximum, the mark stays as
                             // `ShowCrew` set it.
                             if (canRise && value >= static_cast<float>(maximum)) upgrade->SetActive(true);
                         })
        .SetEase(Ease::Linear);
}

// Adds one cell to the haul, which stays inactive until the reveal is over. Both the normal steps
// and the skip come through here, so each step must be passed once.
void LootBoxRewardPopupWindow::AddSmallCard(const Step& step) {
    const Ui list(_widgets.ResultList->GetObject());
    // Resources carry no rarity, so they take the common frame.
    const auto tier = step.Cards ? TierOf(step.Cards->Rarity) : theme::Tier::Common;
    const Ui cell = list.Child("Reward").Column(4);
    const auto frame = kit::RarityFrame(cell, tier).Size(kSmallCardSize);
    if (step.Cards) {
        const crew::CrewMemberConfig& config = _crewData->GetConfigById(step.Cards->Id);
        const std::shared_ptr<crew::ICrewMemberCardsModel> model = _crewData->GetCrewCardsModel(step.Cards->Id);
        frame.Picture(_crewData->GetCrewCachedSprite(config.iconAssetName)).Stretch(12);
        kit::Icon(frame, crew::JobSpriteCollection::GetJobSprite(config.Occupation), 56).At(Anchor::kBottomLeft, 6, 6);
        const bool isNew = !model || !model->Discovered;
        // Whether a rank-up was already due before these cards came.
        int maximum = 0;
        // The order matters: the model is tested before it is used, and the lookup fills `maximum`
        // before the last comparison reads it. With 30 cards, 12 of them new, and 20 needed, 18
        // falls short, so the cell gets no arrow.
        const bool wasDue = model &&
                            _progression->TryGetCardsAmountForRankUp(config.rarity, model->CurrentRank, maximum) &&
                            model->CardAmount - step.Cards->CardsCount >= maximum;
        // A small cell has room for one mark in this corner, so the star of a new member wins over
        // the arrow, unlike on the big card, where the two stand one under the other.
        if (isNew) kit::Icon(frame, "UI/Icons/ui_icn_star", 56).Named("New").At(Anchor::kTopRight, -6, -6);
        if (wasDue && !isNew) {
            kit::Icon(frame, "UI/Icons/ui_icn_upgrade_arrow", 56).Named("Upgrade").At(Anchor::kTopRight, -6, -6);
        }
    } else {
        kit::Icon(frame, IconOf(step.Resource->RewardType), 140).At(Anchor::kCenter).Size(140);
    }
    const int amount = step.Cards ? step.Cards->CardsCount : step.Resource->Amount;
    kit::Number(cell, "x" + framework::ModifiedStringFormatter::ToIdleFormat(amount, true, 0, 1));
}

// A tap does one of two things: while an animation plays it speeds it up, and once it has ended it
// moves on. During the tutorial the first kind is swallowed, so its cards play at normal speed.
void LootBoxRewardPopupWindow::OnContinue() {
    if (_isFinished || _next == 0) return;
    if (_activeAnimation.IsPlaying()) {
        if (!_isTutorial) {
            // Counts the taps that sped something up, not those that moved on; `OnClaim` reports
            // the number.
            ++_clickCount;
            _isSpedUp = true;
            _activeAnimation.SetTimeScale(kTapSpeedUp);
        }
        return;
    }
    _widgets.TapHint->SetActive(false);
    // Sent before the next step begins, so listeners hear of the tap while the old card is still
    // up.
    if (_isTutorial) OnTutorialStep.Invoke();
    ShowStep();
}

// Finishes what is running, adds the steps not yet shown to the haul and opens it. Before the
// first step there is nothing to finish and the chest is still rising, so the press is ignored.
void LootBoxRewardPopupWindow::OnSkip() {
    if (_isFinished || _next == 0) return;
    _widgets.SkipButton->SetInteractable(false);
    _isSkipPressed = true;
    FireChestTrigger(kNextCardTrigger);
    // A card that steps aside starts the next when it is done, so both are completed.
    for (int k = 0; k < 2 && _activeAnimation.IsActive(); ++k) _activeAnimation.Complete();
    // The cards go off without an exit, and clearing `_shown` tells `DisplayRewardsList` that no
    // card is left to send away.
    for (const BigCard* card : {&_widgets.CrewCard, &_widgets.KeyCard, &_widgets.ResourceCard}) {
        card->Animation->GetObject().SetActive(false);
    }
    _shown.reset();
    // The rest is counted into the haul unseen.
    while (_next < _steps.size()) AddSmallCard(_steps[_next++]);
    // Steps added unseen did not pass through `ShowResource`, which otherwise sets this flag, so
    // the whole list is searched for cash.
    for (const Step& step : _steps)
        if (step.Resource && step.Resource->RewardType == EResourceRewardType::SoftCurrency)
            _hasSoftCurrencyReward = true;
    DisplayRewardsList();
}

// Ends the reveal, whether it ran to its last step or was skipped. The flag set here also shuts
// out later taps and skips, so the list is built up once per opening.
void LootBoxRewardPopupWindow::DisplayRewardsList() {
    if (std::exchange(_isFinished, true)) return;
    // Needed after a skip as well: completing the reveal runs its final callback, which turns the
    // hint on.
    _widgets.TapHint->SetActive(false);
    _widgets.ContinueButton->GetObject().SetActive(false);
    _widgets.SkipButton->GetObject().SetActive(false);
    _widgets.Results->GetObject().SetActive(true);
    _widgets.ClaimButton->GetObject().SetActive(true);
    const Ref<SceneObject> chest = _widgets.Chest->GetObject();
    const Ref<RectTransform> chestPlace = &RectTransform::Of(*chest);
    // The chest stays anchored at 0.16 of the height, so its new place is given as the difference:
    // on a stage 1600 high, (0.628 - 0.16) * 1600 is about 749.
    const float haulHeight = (kChestHaulHeight - kChestHeight) * chestPlace->ParentRect()->Height();
    // The last card leaves, the pedestal fades and the chest moves up, smaller; it shuts over the haul, whose title,
    // list and claim fade in one after another.
    const Tween exit = _shown ? ExitOf(*std::exchange(_shown, std::nullopt), true) : Tweens::Sequence(this);
    // The joined tweens run together with the card's exit, and the lid shuts when the longest of
    // them is over. The title, the list and the claim then take 0.65 seconds each, so the final
    // event comes 1.95 seconds after the chest closes.
    _activeAnimation = Tweens::Sequence(this)
                           .Append(exit)
                           .Join(Tweens::Fade(_widgets.Pedestal, 0, 0.35f).SetEase(Ease::OutExpo))
                           .Join(Tweens::Fade(_widgets.CardsCountGroup, 0, 0.35f).SetEase(Ease::OutExpo))
                           .Join(Tweens::Scale(chest, _scaleForSmallChest, 0.65f).SetEase(Ease::OutExpo))
                           .Join(Tweens::AnchoredMove(chestPlace, {0, haulHeight}, 0.65f))
                           .AppendCallback(this, [this] { FireChestTrigger(kCloseTrigger); })
                           .Append(Tweens::Fade(_widgets.YouGotGroup, 1, 0.65f))
                           .Append(Tweens::Fade(_widgets.YouGotContainerGroup, 1, 0.65f))
                           .Append(Tweens::Fade(_widgets.CollectGroup, 1, 0.65f))
                           .OnComplete(this, [this] { OnFinalRewardShown.Invoke(); });
}

// Reports the claim first, then sends the coins if there was cash, and opens the shop last. Both
// actions are optional, and the options are looked up again before each use, since an action may
// change them.
void LootBoxRewardPopupWindow::OnClaim() {
    // Off while the action runs, so a press that arrives during it cannot claim a second time.
    _widgets.ClaimButton->SetInteractable(false);
    if (Options() && Options()->OnClaimAction) Options()->OnClaimAction(_clickCount, _isSkipPressed);
    _widgets.ClaimButton->SetInteractable(true);
    if (_hasSoftCurrencyReward) {
        // The coins start from the middle of the screen on a whole pixel: a width of 1081 gives
        // 540.
        const Vec2 screen = World::Current().ScreenSize();
        _currencyCollect->Dispatch({.From = Vec3(std::floor(screen.x / 2), std::floor(screen.y / 2), 0),
                                    .IsScreenPoint = true,
                                    .ResourceId = "soft"});
    }
    if (Options() && Options()->OpenShopWindow) Options()->OpenShopWindow();
}

// The chest

void LootBoxRewardPopupWindow::ShowChest(EChestType type) {
    // Checked before anything is changed, so an unknown type leaves the window as it was.
    if (type != EChestType::Free && type != EChestType::Titanium && type != EChestType::Gold) {
        throw std::invalid_argument("no chest of type " + std::to_string(static_cast<int>(type)));
    }
    // Kept for `DisplayRewardsList`, which shrinks the chest to this size when it moves over the
    // haul.
    _scaleForSmallChest = type == EChestType::Free ? 0.75f : 0.83f;
    const Ref<SceneObject> chest = _widgets.Chest->GetObject();
    chest->SetActive(true);
    // The end of an earlier reveal left the chest shrunk, so it goes back to full size here.
    chest->SetLocalScale(1);
    _widgets.Chest->SetColor(Color::White().WithAlpha(0));
    // The pedestal and its count come down from the middle of the screen, the chest a little above them.
    const Ref<RectTransform> chestPlace = &RectTransform::Of(*chest);
    const Ref<RectTransform> pedestal = &RectTransform::Of(_widgets.Pedestal->GetObject());
    const Ref<RectTransform> count = &RectTransform::Of(*_widgets.CardsCountRoot);
    // The offsets count from the resting places, so each part starts at its distance to the middle
    // and moves to zero. On a stage 1600 high the pedestal starts at 500 and the chest at 0.34 *
    // 1600 + 100 = 644.
    pedestal->SetAnchoredPosition({0, FromMiddle(*pedestal)});
    count->SetAnchoredPosition({0, FromMiddle(*count)});
    chestPlace->SetAnchoredPosition({0, FromMiddle(*chestPlace) + kChestAbovePedestal});
    // The six tweens start together. The chest lands after 0.45 seconds and the pedestal after
    // 0.65, and that longest one decides when the first card comes.
    _chestAnimation = Tweens::Sequence(this)
                          .Append(Tweens::AnchoredMove(pedestal, {0, 0}, 0.65f).SetEase(Ease::OutExpo))
                          .Join(Tweens::AnchoredMove(count, {0, 0}, 0.65f).SetEase(Ease::OutExpo))
                          .Join(Tweens::AnchoredMove(chestPlace, {0, 0}, 0.45f).SetEase(Ease::OutExpo))
                          .Join(Tweens::Fade(_widgets.Pedestal, 1, 0.35f).SetEase(Ease::OutExpo))
                          .Join(Tweens::Fade(_widgets.CardsCountGroup, 1, 0.35f).SetEase(Ease::OutExpo))
                          .Join(Tweens::Fade(Ref<Graphic>(_widgets.Chest), 1, 0.35f).SetEase(Ease::OutExpo));
    // Without a guide there is no model to film, but the animation above still runs and its end
    // still starts the reveal.
    if (!_guide) return;
    SceneObject& model = _guide->RenderManual(ChestTemplate(type), kChestCameraSize);
    model.SetLocalPosition(kChestPlace);
    model.SetLocalEulerAngles(kChestTurn);
    _chestModel = model;
    // The animator sits on the body under the template's root, hence the search in the children.
    _chestAnimator = model.GetComponentInChildren<Animator>();
}

// The rig is let go only while it still films this chest.
void LootBoxRewardPopupWindow::HideChest() {
    if (_chestModel && _guide) _guide->RenderOff();
    // Emptied so that a second call does not switch off a rig that films something else by then.
    _chestModel = {};
    _chestAnimator = {};
}

void LootBoxRewardPopupWindow::FireChestTrigger(const char* trigger) const {
    // Without an animator the trigger is dropped, so the reveal works the same when no chest is
    // filmed.
    if (_chestAnimator) _chestAnimator->SetTrigger(trigger);
}

// The balance of the card's currency, from before the reward to now; cash also makes its icon swell.
Tween LootBoxRewardPopupWindow::CountUp(const BigCard& card, double from, double to, bool idleFormat) {
    const Ref<Text> text = card.Balance;
    const Ref<SceneObject> icon = card.Icon->GetObject();
    // Captures copies of the handle and the flag, because the tween calls it long after this
    // method has returned.
    const auto show = [text, idleFormat](double value) {
        const double shown = std::nearbyint(value);
        // A whole number as it reads back, which no whole type need hold.
        text->SetText(idleFormat ? framework::ModifiedStringFormatter::ToIdleFormat(shown, true, 0, 1)
                                 : ToString(shown));
    };
    // Written now and not at the tween's first frame, so the old balance is on the card while it
    // is still coming in.
    show(from);
    // Starts from the normal size, whatever an earlier count left.
    icon->SetLocalScale(1);
    Tween count = Tweens::Value(0.0f, 1.0f, kCountUpSeconds, this, [show, from, to, icon, idleFormat](float x) {
        show(from + (to - from) * x);
        if (!idleFormat) return;
        // The shift by half pi makes the wave start at its lowest point, so the icon begins at
        // scale 1. A swell takes 2/15 of the count, or 0.2 seconds of 1.5, and reaches 1.1.
        const float swell =
            std::clamp(std::sin(15 * glm::pi<float>() * x - glm::half_pi<float>()) * 0.5f + 0.5f, 0.0f, 1.0f);
        icon->SetLocalScale(1 + 0.1f * swell);
    });
    // An even pace keeps the swells equally long; the other balances use the tween's default
    // easing.
    if (idleFormat) count.SetEase(Ease::Linear);
    return count;
}

// The tutorial

void LootBoxRewardPopupMediator::OnRegister() {
    // Both handlers are added under this mediator as owner, which is what lets `OnRemove` take
    // them off again without touching other listeners.
    _view->OnTutorialStep.Add(this, &LootBoxRewardPopupMediator::SendTutorialStepSignal);
    _view->OnFinalRewardShown.Add(this, &LootBoxRewardPopupMediator::SendTutorialFinalSignal);
}

void LootBoxRewardPopupMediator::SendTutorialStepSignal() {
    // The signals are optional; without one the event ends here.
    if (_stepSignal) _stepSignal->Dispatch();
}

void LootBoxRewardPopupMediator::SendTutorialFinalSignal() {
    if (_finalSignal) _finalSignal->Dispatch();
}

void LootBoxRewardPopupMediator::OnRemove() {
    // The view must not keep calling a mediator that has been removed.
    _view->OnTutorialStep.RemoveAll(this);
    _view->OnFinalRewardShown.RemoveAll(this);
}

}  // namespace orbika::shop
