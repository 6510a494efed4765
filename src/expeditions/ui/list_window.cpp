/*
 * Builds the scrolling list of expeditions and keeps its cards in step with the service. The
 * window rebuilds the whole list when it is enabled and when the service reports a changed list;
 * between rebuilds a card listens to its own expedition and redraws itself. A tap goes from the
 * card's button to OnItemClick, which picks an event by status, and from there to a window method
 * that opens the next window with callbacks for the way back. Those openings share one flag that
 * swallows further taps for a moment, and closing the window respects it too. Handlers have to
 * come off before a card is destroyed or the window is disabled.
 */
#include <algorithm>

#include "crew/api/crew_member.h"
#include "crew/api/crew_widgets.h"
#include "engine/controls/button.h"
#include "engine/controls/scroll_view.h"
#include "engine/tweens/tweens.h"
#include "expeditions/ui/expedition_windows.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "ui/windows/animation/layout_item_movement.h"

namespace orbika::expeditions {
namespace {

constexpr const char* kDaysKey = "Menus/welcome_time_days";
constexpr const char* kHoursKey = "Menus/welcome_time_hours";
constexpr const char* kMinutesKey = "Menus/welcome_time_minutes";
constexpr const char* kSecondsKey = "Menus/welcome_time_seconds";
constexpr const char* kUnlockKey = "Expeditions/to_unlock_complete";
constexpr const char* kPriceType = "soft";
constexpr const char* kDurationIcon = "<sprite=\"ui_icn_clock_s\" index=0>";
constexpr const char* kTimeLeftIcon = "<sprite=\"ui_icn_hourglass\" index=0>";
constexpr float kBlockSeconds = 0.25F;
// The three rows of a card are 64, 120 and 72 high, 256 together, which leaves 124 for the padding
// and the two gaps between them. A taller row has to be matched here.
constexpr float kItemHeight = 380;
// Longer than an item's glide to the top.
constexpr float kClaimMoveDelay = 0.8F;

// Normal difficulty has no case of its own and falls to blue, in step with DifficultyName, whose
// default is the normal name. A new difficulty needs a case in both.
Color DifficultyColor(EExpeditionDifficultyType difficulty) {
    switch (difficulty) {
        case EExpeditionDifficultyType::Easy: return theme::kGreen;
        case EExpeditionDifficultyType::Hard: return theme::kAmber;
        case EExpeditionDifficultyType::Boss: return theme::kRed;
        default: return theme::kBlue;
    }
}

// The amount as the list writes it: "x1.5k".
std::string RewardAmount(double value) {
    return "x" + framework::ModifiedStringFormatter::ToIdleFormat(value, true, 1, 3, true);
}

// Both looks of a crew slot are built into the same frame, one over the other. SetCrewSlot later
// shows exactly one of them.
Ref<ExpeditionCrewSlotMiniature> BuildMiniature(Ui parent) {
    const Ui frame = parent.Child("Miniature").Size(112);
    const Ui empty = frame.Picture(kit::art::kRounded, theme::kInk).Stretch().Named("Empty");
    kit::Icon(empty, "UI/Icons/ui_icn_crew", 56)->SetColor(theme::kLine);
    const auto portrait = crew::Portrait(frame).Stretch();
    return frame.Add<ExpeditionCrewSlotMiniature>(
        ExpeditionCrewSlotMiniature::Widgets{.Portrait = portrait, .Empty = Ref<SceneObject>(empty.GetObject())});
}

// A line of reward chips, filled per expedition.
void FillRewards(const Ref<SceneObject>& container, const std::vector<ExpeditionRewardData>& rewards) {
    for (SceneObject* child : container->Children()) child->DestroyImmediate();
    for (const ExpeditionRewardData& reward : rewards)
        kit::Chip(Ui(*container), ExpeditionTexts::RewardSprite(reward.Type), RewardAmount(reward.Value));
}

// Creates the parts for all statuses up front, so that a status change only has to switch them on
// and off in Redraw. Texts left empty here are filled by ExpeditionListItemView::Setup, which also
// connects the button; until then the card answers no tap.
Ref<ExpeditionListItemView> BuildItem(Ui container) {
    ExpeditionListItemView::Widgets w;
    const auto card = kit::Card(container).Height(kItemHeight).Named("Expedition");
    w.Card = card;
    const Ui column = Ui(card).Column(theme::kGapSmall).Pad(theme::kPadding, 24);

    const Ui top = column.Child("Top").Row(theme::kGap, Anchor::kLeft).Height(64);
    w.Name = kit::Heading(top, {}, TextAlign::Left).Grow();
    const auto pill = kit::Pill(top).Size(190, 56);
    w.DifficultyPill = pill;
    w.Difficulty = kit::Caption(pill);

    const Ui middle = column.Child("Middle").Row(theme::kGap, Anchor::kLeft).Height(120);
    const Ui crew = middle.Child("Crew").Row(theme::kGapSmall, Anchor::kLeft).Width(360);
    // The row gets kMostCrewSlots frames whatever the expedition allows, and Setup hides those
    // past its MaxCrewSlots. With a limit of 2, frames 0 and 1 stay visible.
    for (int i = 0; i < kMostCrewSlots; ++i) w.Miniatures.push_back(BuildMiniature(crew));
    w.Rewards = middle.Child("Rewards").Row(theme::kGapSmall, Anchor::kRight).Grow().GetObject();

    // Parts of different statuses sit side by side in this row, and Redraw leaves only the fitting
    // ones active. A running expedition shows its duration and the time left; a failed one shows
    // the duration, the price, the failure text and the retry picture.
    const Ui bottom = column.Child("Bottom").Row(theme::kGap, Anchor::kLeft).Height(72);
    const Ui duration = bottom.Child("Duration").Row(0, Anchor::kLeft).Grow();
    w.DurationItem = duration.GetObject();
    w.Duration = kit::Body(duration, {}, TextAlign::Left).Grow();
    const Ui timeLeft = bottom.Child("TimeLeft").Row(0, Anchor::kLeft).Grow();
    // A plain row with the time text, not a control of its own: a tap on it is taken by the tap
    // area that covers the card.
    w.SkipTimerButton = timeLeft.GetObject();
    w.TimeLeft = kit::Number(timeLeft, {}, TextAlign::Left).Grow();
    const kit::Figure price = kit::Chip(bottom, "UI/Icons/ui_icn_sc");
    w.PriceView = price.Root.GetObject();
    w.Price = price.Value;

    // The looks of each status, over the bottom line.
    const Ui claim = bottom.Child("Claim").Row(theme::kGapSmall, Anchor::kRight).Width(320);
    w.ClaimTextItem = claim.GetObject();
    kit::Icon(claim, "UI/Icons/ui_icn_trophy", 56);
    kit::Heading(claim, kit::Term("Expeditions/claim"))->SetColor(theme::kTextGood);
    const Ui failed = bottom.Child("Failed").Row(theme::kGapSmall, Anchor::kRight).Width(320);
    w.FailItem = failed.GetObject();
    kit::Icon(failed, "UI/Icons/ui_icn_alert", 56);
    kit::Heading(failed, kit::Term("Expeditions/failed"))->SetColor(theme::kTextBad);
    const auto retry = kit::IconButton(bottom, "UI/Icons/ui_icn_rotate", kit::ButtonColor::Amber);
    // The card does not subscribe to this button's own click. OnItemClick reads a tap on a failed
    // run as a retry, wherever on the card it lands.
    w.RetryButton = &retry.GetObject();
    const Ui claimed = bottom.Child("Claimed").Row(theme::kGapSmall, Anchor::kRight).Grow();
    w.ClaimedItem = claimed.GetObject();
    kit::Icon(claimed, kit::art::kCheck, 56)->SetColor(theme::kTextGood);
    kit::Body(claimed, kit::Term("Expeditions/claimed"), TextAlign::Left);

    // From here on the layers are stretched over the card instead of standing in a row: the
    // outline and the shine for a run that waits for its claim, and the shade with the lock for a
    // locked one.
    w.ClaimBG = card.Picture(kit::art::kOutline, theme::kGreen).Stretch().Named("ClaimGlow").GetObject();
    const auto locked = card.Picture(kit::art::kRounded, theme::kShading.WithAlpha(0.82F)).Stretch().Named("Locked");
    w.LockedBG = locked.GetObject();
    const Ui lockedColumn = Ui(locked).Column(theme::kGapSmall, Anchor::kCenter).Pad(theme::kPadding);
    kit::Icon(lockedColumn, "UI/Icons/ui_icn_lock", 80);
    w.LockedText = kit::Body(lockedColumn);
    w.SuccessItem = card.Picture(kit::art::kGlow, theme::kGreen.WithAlpha(0.25F)).Stretch().Named("Shine").GetObject();
    // Added last so that it lies over the other layers and a tap anywhere on the card reaches the
    // same handler.
    w.Button = kit::TapArea(card).Stretch();
    return card.Add<ExpeditionListItemView>(w);
}

}  // namespace

namespace ExpeditionTexts {

// Writes two neighbouring units and drops the smaller ones, with at least two digits each. A span
// of 1 day, 3 hours and 20 minutes gives 01 with the day suffix and 03 with the hour suffix; the
// 20 minutes are not shown.
std::string TimeText(framework::ILocalization& localization, TimeSpan span) {
    const auto part = [&localization](int value, const char* key) {
        return fmt::format("{:02}{}", value, localization.GetTranslation(key));
    };
    // The totals choose the pair of units, the components fill it. For 26 hours TotalDays is about
    // 1.08, so this line is taken and prints 1 day and 2 hours, padded to 01 and 02.
    if (span.TotalDays() >= 1) return part(span.Days(), kDaysKey) + " " + part(span.Hours(), kHoursKey);
    if (span.TotalHours() >= 1) return part(span.Hours(), kHoursKey) + " " + part(span.Minutes(), kMinutesKey);
    // Whatever is shorter than an hour ends here, zero included, which prints 00 for both minutes
    // and seconds.
    return part(span.Minutes(), kMinutesKey) + " " + part(span.Seconds(), kSecondsKey);
}

// Only the suffix for days is handed over translated; how the other units are written is left to
// the formatter.
std::string LengthText(framework::ILocalization& localization, TimeSpan span) {
    return framework::StringFormatterExtension::ToHumanTimeFormat(span, " ", true,
                                                                  framework::StringFormatterExtension::kAllParts, false,
                                                                  {localization.GetTranslation(kDaysKey)});
}

std::string DifficultyName(framework::ILocalization& localization, EExpeditionDifficultyType difficulty) {
    switch (difficulty) {
        case EExpeditionDifficultyType::Easy: return localization.GetTranslation("Expeditions/difficulty_easy");
        case EExpeditionDifficultyType::Hard: return localization.GetTranslation("Expeditions/difficulty_hard");
        case EExpeditionDifficultyType::Boss: return localization.GetTranslation("Expeditions/difficulty_boss");
        default: return localization.GetTranslation("Expeditions/difficulty_normal");
    }
}

// Gives markup to put inside a line of text, whereas RewardSprite names a picture for a widget. A
// type without a tag, such as either of the keys, gives an empty string, so the line goes without
// an icon.
std::string IconTag(const std::string& type) {
    if (type == "soft") return "<sprite=\"ui_icn_sc_m\" index=1>";
    if (type == "hard") return "<sprite=\"ui_icn_hc_m\" index=0>";
    if (type == "oxygen") return "<sprite=\"ui_icn_oxygen_m\" index=0>";
    if (type == "power") return "<sprite=\"ui_icn_power_m\" index=0>";
    if (type == "food") return "<sprite=\"ui_icn_food\" index=0>";
    return {};
}

Sprite RewardSprite(const std::string& type) {
    if (type == "soft") return "UI/Icons/ui_icn_sc";
    if (type == "hard") return "UI/Icons/ui_icn_hc";
    if (type == "keyTitanium") return "UI/Icons/ui_icn_key_titanium";
    if (type == "keyGold") return "UI/Icons/ui_icn_key_gold";
    if (type == "oxygen") return "UI/Icons/ui_icn_oxygen";
    if (type == "power") return "UI/Icons/ui_icn_power";
    if (type == "food") return "UI/Icons/ui_icn_food";
    // An unknown type falls back to the soft currency's picture, so a new reward type shows up as
    // soft currency until it gets a line above.
    return "UI/Icons/ui_icn_sc";
}

}  // namespace ExpeditionTexts

// Null is allowed and stands for a frame with no slot behind it; it looks the same as a slot
// without crew. The member is read only after the check that one is assigned.
void ExpeditionCrewSlotMiniature::SetCrewSlot(const ICrewSlot* slot) {
    const bool shown = slot && slot->IsAssignedCrew();
    _widgets.Portrait->GetObject().SetActive(shown);
    _widgets.Empty->SetActive(!shown);
    if (shown) _widgets.Portrait->ShowMember(*slot->AssignedCrew());
}

// Binds the card to one expedition. Old subscriptions go first, then the texts and pictures are
// filled, and the new subscriptions come last, so that no event reaches a half-filled card. The
// config and the localization are kept by address, so both must live as long as the card uses
// them.
void ExpeditionListItemView::Setup(ExpeditionPtr expedition, const ExpeditionData& config,
                                   framework::ILocalization& localization, const IExpeditionsRepository& repository) {
    // Has to run before _expedition is replaced, because Unsubscribe reaches the old run and its
    // slots through that field.
    Unsubscribe();
    _expedition = std::move(expedition);
    _config = &config;
    _localization = &localization;
    FillRewards(_widgets.Rewards, _expedition ? _expedition->Rewards() : config.Rewards);
    _widgets.Price->SetText(framework::ModifiedStringFormatter::ToIdleFormat(config.LaunchPrice, true, 1, 3, true));
    _widgets.Name->SetText(localization.GetLocale(config.NameKey));
    _widgets.Difficulty->SetText(ExpeditionTexts::DifficultyName(localization, config.Difficulty));
    _widgets.DifficultyPill->SetColor(DifficultyColor(config.Difficulty));
    for (size_t i = 0; i < _widgets.Miniatures.size(); ++i)
        _widgets.Miniatures[i]->GetObject().SetActive(static_cast<int>(i) < config.MaxCrewSlots);

    std::string locked;
    // Only the first condition is named, even if there are several. If the repository does not
    // know it, the heading stays with nothing below it.
    if (!config.UnlockConditions.empty()) {
        locked = localization.GetTranslation(kUnlockKey) + "\n";
        if (const ExpeditionData* first = repository.GetById(config.UnlockConditions.front()))
            locked += "« " + ToUpper(localization.GetLocale(first->NameKey)) + " »";
    }
    _widgets.LockedText->SetText(locked);
    _widgets.Duration->SetText(std::string(kDurationIcon) + " " +
                               ExpeditionTexts::TimeText(localization, _expedition->Length()));

    UpdateCrewViews();
    // The subscription to the time starts further down and brings only later changes, so a running
    // card gets its first time text here.
    if (_expedition->Status() == EExpeditionStatusType::InProgress) UpdateSkipTimerText(_expedition->TimeLeft());
    Redraw();
    _expedition->OnExpeditionStatusChanged.Add(this, &ExpeditionListItemView::OnRedraw);
    _expedition->OnTimeLeftChanged.Add(this, &ExpeditionListItemView::UpdateSkipTimerText);
    _widgets.Button->OnClick.Add(this, &ExpeditionListItemView::OnItemClick);
    // The handler is not told which slot changed, so one change in any slot refreshes the whole
    // row of miniatures.
    for (ICrewSlot* slot : _expedition->Slots())
        slot->OnCrewAssignStateChanged.Add(this, &ExpeditionListItemView::UpdateCrewViews);
}

// Mirrors the subscriptions at the end of Setup and must be changed together with them. A card
// without an expedition has subscribed to nothing, so it returns at once. The expedition itself is
// kept.
void ExpeditionListItemView::Unsubscribe() {
    if (!_expedition) return;
    _expedition->OnExpeditionStatusChanged.RemoveAll(this);
    _expedition->OnTimeLeftChanged.RemoveAll(this);
    for (ICrewSlot* slot : _expedition->Slots()) slot->OnCrewAssignStateChanged.RemoveAll(this);
    _widgets.Button->OnClick.RemoveAll(this);
}

// Rereads the slots from the expedition. There may be fewer slots than frames: with 2 slots, the
// frames from index 2 on get null and take the empty look.
void ExpeditionListItemView::UpdateCrewViews() {
    const auto slots = _expedition->Slots();
    for (size_t k = 0; k < _widgets.Miniatures.size(); ++k)
        _widgets.Miniatures[k]->SetCrewSlot(k < slots.size() ? slots[k] : nullptr);
}

void ExpeditionListItemView::UpdateSkipTimerText(TimeSpan timeLeft) {
    // A negative remainder is raised to zero, so an overdue run shows 00 minutes and 00 seconds
    // instead of minus signs.
    if (timeLeft < TimeSpan()) timeLeft = TimeSpan();
    _widgets.TimeLeft->SetText(std::string(kTimeLeftIcon) + " " + ExpeditionTexts::TimeText(*_localization, timeLeft));
}

// Works out the whole look from the current status and nothing else, so it may be called
// repeatedly and does not depend on the status before. A new status has to be weighed in each of
// these conditions.
void ExpeditionListItemView::Redraw() {
    using enum EExpeditionStatusType;
    const EExpeditionStatusType s = _expedition->Status();
    // The looks of each status: duration, time left, price, retry, failed, locked, claimed, claim, claim text, shine.
    _widgets.DurationItem->SetActive(s == Available || s == InProgress || s == Failed || s == Locked);
    _widgets.SkipTimerButton->SetActive(s == InProgress);
    _widgets.PriceView->SetActive(s == Available || s == Failed || s == Locked);
    _widgets.RetryButton->SetActive(s == Failed);
    _widgets.FailItem->SetActive(s == Failed);
    _widgets.LockedBG->SetActive(s == Locked);
    // An Unavailable run shares the look of a claimed one, and a tap does nothing on either.
    _widgets.ClaimedItem->SetActive(s == Unavailable || s == Claimed);
    _widgets.ClaimBG->SetActive(s == Success);
    _widgets.ClaimTextItem->SetActive(s == Success);
    _widgets.SuccessItem->SetActive(s == Success);
    // The running pulse is stopped and the scale put back before another may start. Otherwise a
    // card that leaves Success in mid-pulse would keep the size it had reached, and repeated
    // redraws would pile endless tweens on one card.
    _pulse.Kill();
    GetObject().SetLocalScale(1.0F);
    if (s == Success) {
        _pulse = Tweens::Scale(Ref<SceneObject>(GetObject()), 1.03F, 0.6F).SetLoops(kEndlessLoops, LoopType::Yoyo);
    }
}

void ExpeditionListItemView::OnRedraw(IExpedition& expedition) {
    if (&expedition != _expedition.get()) return;
    Redraw();
    using enum EExpeditionStatusType;
    const EExpeditionStatusType s = expedition.Status();
    // OnClaim goes out for an ended run as well as for a claimed one. The window's ClaimEffect
    // reads the status again to choose whether the card moves up or down; for the remaining
    // statuses the card stays where it is.
    if (s == Claimed || s == Success || s == Failed) OnClaim.Invoke(*this, expedition);
}

// The status at the moment of the tap decides which event goes out, not the look last drawn.
// Locked, claimed and unavailable cards ignore the tap.
void ExpeditionListItemView::OnItemClick() {
    switch (_expedition->Status()) {
        case EExpeditionStatusType::Available: return OnExpeditionOpenTap.Invoke(*_expedition);
        case EExpeditionStatusType::InProgress: return OnSkipExpeditionTap.Invoke(*_expedition);
        case EExpeditionStatusType::Success: return OnClaimExpeditionReward.Invoke(*_expedition);
        case EExpeditionStatusType::Failed: return OnRetryExpeditionTap.Invoke(*_expedition);
        default: return;
    }
}

void ExpeditionListWindowView::Build(Ui root) {
    // Taps outside the sheet close it too.
    const auto outside = kit::TapArea(root).Stretch().Named("OffScreenClose");
    const kit::Frame sheet = ui::SheetFrame(root, kit::Term("Expeditions/title"), 1500);
    kit::Caption(sheet.Body, kit::Term("Expeditions/subtitle"))->SetColor(theme::kTextSecondary);
    const kit::Scroll list = kit::ScrollList(sheet.Body, theme::kGap);
    // This text is a child of the same container as the cards, so it counts among the container's
    // children when MoveToEnd works out the last index.
    const auto empty = kit::Body(list.Items, kit::Term("Expeditions/none")).Named("Empty");
    // The same container is both origin and destination, because cards move within one list and
    // not from one list to another.
    const Ref<RectTransform> items = &list.Items.GetRectTransform();
    const auto movement = list.Items.Add<ui::LayoutGroupItemMovementBehaviour>(
        ui::LayoutGroupItemMovementBehaviour::Settings{.Original = items, .Destination = items, .StartDelay = 0.2F});
    ui::AddWindow<ExpeditionListWindowView>(root, sheet, Ref<SceneObject>(list.Items.GetObject()),
                                            Ref<ScrollView>(list.View), Ref<SceneObject>(empty.GetObject()),
                                            Ref<ui::LayoutGroupItemMovementBehaviour>(movement), outside);
}

void ExpeditionListWindowView::OnCreate() { BaseAnimatedWindow::OnCreate(); }

void ExpeditionListWindowView::OnEnable() {
    BaseWindow::OnEnable();
    // OnClose does nothing while this is set, so it must be cleared here or a window shown a
    // second time could not be closed.
    _hideStarted = false;
    _service->OnExpeditionListChanged.Add(this, &ExpeditionListWindowView::Setup);
    if (CloseButton) {
        CloseButton->OnClick.Add(this, &ExpeditionListWindowView::OnClose);
        _offScreenCloseWindowButton->OnClick.Add(this, &ExpeditionListWindowView::OnClose);
    }
    Setup();
    // Only an opening resets the scroll position. A rebuild caused by the service's event goes
    // through Setup alone and does not touch it.
    _scroll->SetNormalizedPosition(kVertical, 1);
}

void ExpeditionListWindowView::OnDisable() {
    _service->OnExpeditionListChanged.Remove(this, &ExpeditionListWindowView::Setup);
    if (CloseButton) CloseButton->OnClick.Remove(this, &ExpeditionListWindowView::OnClose);
    _offScreenCloseWindowButton->OnClick.Remove(this, &ExpeditionListWindowView::OnClose);
    // The cards go with the window, so that none keeps listening to its expedition while the list
    // is hidden. The next OnEnable builds them anew.
    Clear();
    WithOptions::OnDisable();
}

// Gives the sort key, lowest first. Statuses without a case, among them Success and Failed, get 0
// and lead the list; then come running, available, locked and claimed runs. Only the order of the
// numbers matters, and the gaps leave room for more.
int ExpeditionListWindowView::GetExpeditionOrder(const IExpedition& expedition) {
    switch (expedition.Status()) {
        case EExpeditionStatusType::InProgress: return 8000;
        case EExpeditionStatusType::Available: return 9000;
        case EExpeditionStatusType::Locked: return 10000;
        case EExpeditionStatusType::Claimed: return 11000;
        default: return 0;
    }
}

void ExpeditionListWindowView::Setup() {
    Clear();
    std::vector<ExpeditionPtr> shown = _service->GetExpeditions();
    // The sort is stable, so runs with equal keys keep the service's order. Keys 9000, 0, 8000,
    // 9000 come out as 0, 8000 and then the two 9000s as they stood.
    std::ranges::stable_sort(shown, {}, [](const ExpeditionPtr& e) { return GetExpeditionOrder(*e); });
    for (const ExpeditionPtr& expedition : shown) {
        const ExpeditionData* config = _repository->GetById(expedition->Id());
        // A run without a config is left out without a message. The empty text below goes by the
        // cards built, not by the runs received, so it also appears when each run was skipped
        // here.
        if (!config) continue;
        Ref<ExpeditionListItemView> item = BuildItem(Ui(*_container));
        item->Setup(expedition, *config, *_localization, *_repository);
        item->OnExpeditionOpenTap.Add(this, &ExpeditionListWindowView::OpenExpeditionWindow);
        item->OnSkipExpeditionTap.Add(this, &ExpeditionListWindowView::OpenSkipExpeditionPopup);
        item->OnClaimExpeditionReward.Add(this, &ExpeditionListWindowView::OpenClaimRewardPopup);
        item->OnRetryExpeditionTap.Add(this, &ExpeditionListWindowView::OpenExpeditionRetryPopup);
        item->OnClaim.Add(this, &ExpeditionListWindowView::ClaimEffect);
        _items.push_back(item);
    }
    _empty->SetActive(_items.empty());
}

// Handlers come off before the object goes, or an expedition's event could still call a destroyed
// card. The objects are destroyed at once because Setup fills the same container right after. A
// card that is already gone leaves an empty Ref and is passed over.
void ExpeditionListWindowView::Clear() {
    for (const Ref<ExpeditionListItemView>& item : _items) {
        if (!item) continue;
        item->Unsubscribe();
        item->GetObject().DestroyImmediate();
    }
    _items.clear();
}

// Takes the lock that the opening methods share. It returns false while an earlier tap holds it;
// otherwise it sets the lock, starts its timed release and returns true. Of two taps 0.1 seconds
// apart only the first opens something, as the release comes after 0.25 seconds.
bool ExpeditionListWindowView::BlockListElements() {
    if (!_canClickListElement) return false;
    _canClickListElement = false;
    StartRoutine(UnblockLater());
    return true;
}

Routine ExpeditionListWindowView::UnblockLater() {
    co_await WaitRealSeconds(kBlockSeconds);
    _canClickListElement = true;
}

// The cards' events carry a plain reference, while the options need an ExpeditionPtr, so the
// pointer is found by comparing addresses, not ids. The result is null if the service no longer
// holds that very object.
ExpeditionPtr ExpeditionListWindowView::Find(const IExpedition& expedition) const {
    for (const ExpeditionPtr& e : _service->AllExpeditions())
        if (e.get() == &expedition) return e;
    return nullptr;
}

void ExpeditionListWindowView::OpenExpeditionWindow(IExpedition& expedition) {
    // With nothing to set up, its failure popup only closes, and the list shows the board that took its place.
    if (!HasASetup(expedition)) return;
    // Taken after the check above, so that a tap that opens nothing does not block the next one.
    if (!BlockListElements()) return;
    auto options = std::make_shared<ExpeditionSetupWindowOptions>();
    options->Expedition = Find(expedition);
    options->OnClose = {this, &ExpeditionListWindowView::OpenThisWindow};
    _openWindowSignal->Open<ExpeditionSetupWindowView>(
        {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
}

void ExpeditionListWindowView::OpenSkipExpeditionPopup(IExpedition& expedition) {
    if (!BlockListElements()) return;
    auto options = std::make_shared<ExpeditionProgressPopupOptions>();
    options->Expedition = Find(expedition);
    options->Config = _repository->GetById(expedition.Id());
    options->OpenExpeditionWindow = {this, [this](IExpedition& e) {
                                         // The tap that opened the popup may still hold the lock.
                                         // It is released by hand, or OpenExpeditionWindow could
                                         // be turned away and nothing would open.
                                         _canClickListElement = true;
                                         OpenExpeditionWindow(e);
                                     }};
    _openWindowSignal->Open<ExpeditionProgressPopup>(
        {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
}

void ExpeditionListWindowView::OpenClaimRewardPopup(IExpedition& expedition) {
    if (!BlockListElements()) return;
    auto options = std::make_shared<SuccessExpeditionPopupOption>();
    options->Expedition = Find(expedition);
    _openWindowSignal->Open<SuccessExpeditionPopup>(
        {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
}

void ExpeditionListWindowView::OpenExpeditionRetryPopup(IExpedition& expedition) {
    if (!BlockListElements()) return;
    // The player answers after this method has returned, so the callbacks carry the pointer and
    // not the reference.
    const ExpeditionPtr target = Find(expedition);
    auto options = std::make_shared<FailExpeditionPopupOption>();
    options->OnAbort = {this, [this, target] { _service->AbortFailedExpedition(*target); }};
    options->OnRetry = {this, [this, target] {
                            // The service handles the retry first, so that HasASetup and the setup
                            // window see the run as it is afterwards.
                            _service->RetryFailedExpedition(*target);
                            _canClickListElement = true;
                            OpenExpeditionWindow(*target);
                        }};
    _openWindowSignal->Open<FailExpeditionPopup>({.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
}

// A finished run glides to the top; a claimed one to the end, where the next rebuild would put it too.
void ExpeditionListWindowView::ClaimEffect(ExpeditionListItemView& item, IExpedition& expedition) {
    const bool finished =
        expedition.Status() == EExpeditionStatusType::Success || expedition.Status() == EExpeditionStatusType::Failed;
    if (finished) return _movement->MoveItem(item.GetObject(), 0, false);
    // A claim usually follows the end at once, while the item may still be gliding up: it goes down after that.
    StartRoutine(MoveToEnd(Ref<SceneObject>(item.GetObject())));
}

Routine ExpeditionListWindowView::MoveToEnd(Ref<SceneObject> item) {
    co_await WaitRealSeconds(kClaimMoveDelay);
    // A rebuild during the wait destroys the card and empties the Ref. The move is then dropped,
    // as the rebuild has already sorted the run into its place.
    if (!item) co_return;
    // Aims at the last index among the container's children. Three cards and the empty text make 4
    // children, so the card goes to index 3; the lower bound of 0 covers an empty container.
    _movement->MoveItem(*item, std::max(static_cast<int>(_container->Children().size()) - 1, 0), false);
}

void ExpeditionListWindowView::OpenThisWindow() {
    _openWindowSignal->Open<ExpeditionListWindowView>(
        {.WindowOptions = std::make_shared<ExpeditionListWindowOptions>(), .QueueOptions = ui::QueueOptions::Force});
}

void ExpeditionListWindowView::OnClose() {
    // The tap lock counts here too, so that a tap right after a popup was opened does not also
    // close the list.
    if (_hideStarted || !_canClickListElement) return;
    _hideStarted = true;
    _closeWindow->Dispatch(ui::WindowLayers::All);
}

}  // namespace orbika::expeditions
