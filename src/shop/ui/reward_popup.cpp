#include "shop/ui/reward_popup.h"

#include "balance/api/currencies.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_station.h"
#include "crew/api/crew_widgets.h"
#include "engine/canvas/canvas.h"
#include "engine/controls/slider.h"
#include "engine/core/world.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "shop/ui/shop_art.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/collect_effects.h"
#include "ui/windows/window_frames.h"

namespace orbika::shop {
namespace {

constexpr float kStartDelay = 0.5f;
constexpr float kCardShowSeconds = 0.5f;
constexpr float kTapSpeedUp = 20;
constexpr float kSmallCardSize = 200;

Sprite IconOf(EResourceRewardType type) {
    switch (type) {
        case EResourceRewardType::SoftCurrency: return "UI/Icons/ui_icn_sc";
        case EResourceRewardType::HardCurrency: return "UI/Icons/ui_icn_hc";
        case EResourceRewardType::TitaniumKeys: return "UI/Icons/ui_icn_key_titanium";
        case EResourceRewardType::GoldenKeys: return "UI/Icons/ui_icn_key_gold";
    }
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

theme::Tier TierOf(crew::RarityType rarity) { return static_cast<theme::Tier>(rarity); }

}  // namespace

void LootBoxRewardPopupWindow::Build(Ui root) {
    root.Background({}, theme::kShading.WithAlpha(0.92f));
    Widgets widgets;
    const Ui stage = root.Child("Stage").At(Anchor::kCenter).Size(theme::kScreenWidth, 1700);

    widgets.Chest = stage.Picture({}).Named("Chest").At(Anchor::kTop, 0, -40).Size(520, 460);
    const auto count = kit::Pill(stage).Named("CardsCount").At(Anchor::kTop, 0, -520).Size(420, 84);
    widgets.CardsCountRoot = count.GetObject();
    const Ui countRow = count.Row(theme::kGapSmall).Pad(Edges::Sides(24, 0));
    kit::Caption(countRow, kit::Term("Shop/cards_left"), TextAlign::Left).Grow();
    widgets.CardsCount = kit::Number(countRow, "0", TextAlign::Right);

    // The big card
    const auto card = kit::Panel(stage).Named("Card").At(Anchor::kTop, 0, -640).Size(900, 620);
    widgets.Card = card.Add<CanvasGroup>();
    const Ui cardColumn = card.Column(theme::kGapSmall).Pad(theme::kPadding);
    const Ui picture = cardColumn.Child("Picture").Height(280);
    widgets.Portrait = crew::Portrait(picture.Child("Portrait").At(Anchor::kCenter).Size(260));
    widgets.RewardIcon = kit::Icon(picture, {}, 220).At(Anchor::kCenter).Size(220);
    widgets.NewMark = kit::Chip(picture, "UI/Icons/ui_icn_star", kit::Term("Shop/new"))
                          .Root.At(Anchor::kTopLeft, 60, 0)
                          .Fit()
                          .GetObject();
    widgets.UpgradeMark = kit::Chip(picture, "UI/Icons/ui_icn_upgrade_arrow", kit::Term("Shop/upgrade"))
                              .Root.At(Anchor::kTopRight, -60, 0)
                              .Fit()
                              .GetObject();
    widgets.RewardName = kit::Title(cardColumn);
    widgets.RewardDetail = kit::Caption(cardColumn);
    widgets.Received = kit::Outlined(cardColumn, {}, 64);
    const auto bar = kit::ProgressBar(cardColumn, theme::kGreen, 56);
    widgets.Progress = bar;
    widgets.ProgressText = kit::BarLabel(bar);

    // Taps anywhere go on; the skip and the claim sit above.
    widgets.ContinueButton = kit::TapArea(root).Named("Continue");
    widgets.TapHint = kit::Caption(stage, kit::Term("Shop/tap_to_continue"))
                          .Named("TapHint")
                          .At(Anchor::kTop, 0, -1300)
                          .Size(700, 60)
                          .GetObject();
    widgets.SkipButton = kit::Button(root.Child("SkipPlace").At(Anchor::kBottomRight, -40, 60).Size(280, 110),
                                     kit::Term("Shop/skip"), kit::ButtonColor::Blue)
                             .Named("Skip");

    // The haul
    const Ui results = stage.Child("Results").At(Anchor::kTop, 0, -560).Size(1000, 1000);
    widgets.Results = results.Add<CanvasGroup>();
    const Ui resultColumn = results.Column(theme::kGap);
    kit::Title(resultColumn, kit::Term("Shop/you_got"));
    widgets.ResultList =
        resultColumn.Child("List").Grid(4, Vec2(kSmallCardSize, kSmallCardSize + 60), theme::kGapSmall).GetObject();
    widgets.ClaimButton = kit::Button(resultColumn, kit::Term("Shop/claim"), kit::ButtonColor::Green).Named("Claim");

    root.Add<LootBoxRewardPopupWindow>(widgets);
}

void LootBoxRewardPopupWindow::OnCreate() {
    using Self = LootBoxRewardPopupWindow;
    BaseAnimatedWindow::OnCreate();
    _widgets.ClaimButton->OnClick.Add(this, &Self::OnClaim);
    _widgets.SkipButton->OnClick.Add(this, &Self::OnSkip);
    _widgets.ContinueButton->OnClick.Add(this, &Self::OnContinue);
}

void LootBoxRewardPopupWindow::OnEnable() {
    BaseWindow::OnEnable();
    _hasSoftCurrencyReward = false;
    _isSkipPressed = false;
    _isFinished = false;
    _clickCount = 0;
    _next = 0;
    _steps.clear();
    _isTutorial = _tutorials && !_tutorials->IsMainTutorialsCompleted();

    _widgets.Card->SetAlpha(0);
    _widgets.Results->SetAlpha(0);
    _widgets.Results->GetObject().SetActive(false);
    _widgets.ClaimButton->GetObject().SetActive(false);
    _widgets.ClaimButton->SetInteractable(true);
    _widgets.SkipButton->GetObject().SetActive(!_isTutorial);
    _widgets.SkipButton->SetInteractable(true);
    _widgets.ContinueButton->SetInteractable(true);
    _widgets.ContinueButton->GetObject().SetActive(true);
    _widgets.CardsCountRoot->SetActive(true);
    _widgets.TapHint->SetActive(false);
    _widgets.Chest->SetSprite(ChestPicture(Options()->ChestType));
    _widgets.Chest->GetObject().SetActive(true);
    _widgets.ResultList->DestroyChildren();

    if (_critEvents) _critEvents->AddCriticalEventStartCondition(this);
    if (_tutorials) _tutorials->AddTutorialStartCondition(this);
    _isRegistered = true;
    // The confirmations that led here close.
    _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
    _closeWindow->Dispatch(ui::WindowLayers::PopupOverlay);
    World::Current().Post({this, [this] { ShowSequence(); }}, kStartDelay);
}

void LootBoxRewardPopupWindow::OnDisable() {
    _activeAnimation.Kill();
    _chestAnimation.Kill();
    _widgets.ClaimButton->SetInteractable(false);
    _widgets.SkipButton->SetInteractable(false);
    _widgets.ContinueButton->SetInteractable(false);
    if (std::exchange(_isRegistered, false)) {
        if (_critEvents) _critEvents->RemoveCriticalEventStartCondition(this);
        if (_tutorials) _tutorials->RemoveTutorialStartCondition(this);
    }
    WithOptions::OnDisable();
}

// The reveal

void LootBoxRewardPopupWindow::ShowSequence() {
    if (!Options()) return;
    const LootBoxReward merged = _rewards->MergeLootBoxRewards(Options()->Rewards);
    std::vector<Step> resources;
    std::vector<Step> crew;
    for (const ResourceReward& reward : merged.ResourceRewards) resources.push_back({reward, std::nullopt});
    for (const CrewCardsReward& reward : merged.CrewCardsRewards) crew.push_back({std::nullopt, reward});
    // During the main tutorial the crew come first.
    _steps = _isTutorial ? crew : resources;
    const auto& rest = _isTutorial ? resources : crew;
    _steps.insert(_steps.end(), rest.begin(), rest.end());

    _widgets.CardsCount->SetText(std::to_string(_steps.size()));
    _chestAnimation = Tweens::PunchScale(_widgets.Chest->GetObject(), Vec3(0.15f), 0.5f);
    ShowStep();
}

void LootBoxRewardPopupWindow::ShowStep() {
    if (_next >= _steps.size()) return DisplayRewardsList();
    const Step& step = _steps[_next++];
    _widgets.CardsCount->SetText(std::to_string(_steps.size() - _next));
    Tweens::PunchScale(_widgets.CardsCountRoot, Vec3(0.15f), 0.5f);
    _chestAnimation = Tweens::PunchRotation(_widgets.Chest->GetObject(), Vec3(0, 0, 8), 0.5f);
    if (step.Resource)
        ShowResource(*step.Resource);
    else
        ShowCrew(*step.Cards);
    AddSmallCard(step);

    const Ref<SceneObject> card = _widgets.Card->GetObject();
    card->SetLocalScale(Vec3(0.6f));
    _widgets.Card->SetAlpha(0);
    _activeAnimation = Tweens::Sequence(this)
                           .Append(Tweens::Fade(_widgets.Card, 1, kCardShowSeconds).SetEase(Ease::OutExpo))
                           .Join(Tweens::Scale(card, 1, kCardShowSeconds).SetEase(Ease::OutBack))
                           .AppendInterval(0.25f)
                           .OnComplete(this, [this] { _widgets.TapHint->SetActive(true); });
}

void LootBoxRewardPopupWindow::ShowResource(const ResourceReward& reward) {
    _widgets.Portrait->GetObject().SetActive(false);
    _widgets.RewardIcon->GetObject().SetActive(true);
    _widgets.RewardIcon->SetSprite(IconOf(reward.RewardType));
    _widgets.NewMark->SetActive(false);
    _widgets.UpgradeMark->SetActive(false);
    _widgets.Progress->GetObject().SetActive(false);
    _widgets.RewardName->SetText(_localization->GetTranslation(NameOf(reward.RewardType)));
    if (reward.RewardType == EResourceRewardType::SoftCurrency) _hasSoftCurrencyReward = true;
    // It has been paid already, so the balance counts up from what it was.
    const double now = _wallet->GetCurrency(CurrencyIdOf(reward.RewardType)).Amount();
    _widgets.RewardDetail->SetText(
        framework::ModifiedStringFormatter::ToIdleFormat(std::max(0.0, now - reward.Amount), true, 0, 1) + "  →  " +
        framework::ModifiedStringFormatter::ToIdleFormat(now, true, 0, 1));
    _widgets.Received->SetText("x" + std::to_string(reward.Amount));
}

void LootBoxRewardPopupWindow::ShowCrew(const CrewCardsReward& reward) {
    const crew::CrewMemberConfig& config = _crewData->GetConfigById(reward.Id);
    const std::shared_ptr<crew::ICrewMemberCardsModel> model = _crewData->GetCrewCardsModel(reward.Id);
    _widgets.RewardIcon->GetObject().SetActive(false);
    _widgets.Portrait->GetObject().SetActive(true);
    _widgets.Portrait->SetIcon(_crewData->GetCrewCachedSprite(config.iconAssetName));
    _widgets.Portrait->ShowRarity(config.rarity);
    _widgets.RewardName->SetText(_localization->GetTranslation(config.name));

    int maximum = 69;
    int before = 0;
    std::string level = _localization->GetTranslation("Menus/label_level_short") + " 0";
    if (model) {
        int cards = 0;
        if (_progression->TryGetCardsAmountForRankUp(config.rarity, model->CurrentRank, cards)) maximum = cards;
        before = model->CardAmount - reward.CardsCount;
        level = _localization->GetTranslation("Menus/label_level_short") + " " + std::to_string(model->CurrentLevel);
    }
    _widgets.NewMark->SetActive(!model || !model->Discovered);
    const int after = std::min(maximum, before + reward.CardsCount);
    _widgets.UpgradeMark->SetActive(maximum > 0 && after >= maximum);
    _widgets.RewardDetail->SetText(EnumName(config.rarity) + "  ·  " + level);
    _widgets.Received->SetText("x" + std::to_string(reward.CardsCount));
    _widgets.Progress->GetObject().SetActive(true);
    _widgets.Progress->SetMaxValue(static_cast<float>(std::max(1, maximum)));
    _widgets.Progress->SetValue(static_cast<float>(before));
    _widgets.ProgressText->SetText(std::to_string(after) + "/" + std::to_string(maximum));
    const Ref<Slider> progress = _widgets.Progress;
    Tweens::Value(static_cast<float>(before), static_cast<float>(after), 0.75f, this, [progress](float value) {
        progress->SetValue(value);
    }).SetDelay(kCardShowSeconds);
}

void LootBoxRewardPopupWindow::AddSmallCard(const Step& step) {
    const Ui list(*_widgets.ResultList);
    const auto tier = step.Cards ? TierOf(step.Cards->Rarity) : theme::Tier::Common;
    const Ui cell = list.Child("Reward").Column(4);
    const auto frame = kit::RarityFrame(cell, tier).Size(kSmallCardSize);
    if (step.Cards) {
        const crew::CrewMemberConfig& config = _crewData->GetConfigById(step.Cards->Id);
        frame.Picture(_crewData->GetCrewCachedSprite(config.iconAssetName)).Stretch(12);
    } else {
        kit::Icon(frame, IconOf(step.Resource->RewardType), 140).At(Anchor::kCenter).Size(140);
    }
    const int amount = step.Cards ? step.Cards->CardsCount : step.Resource->Amount;
    kit::Number(cell, "x" + framework::ModifiedStringFormatter::ToIdleFormat(amount, true, 0, 1));
}

void LootBoxRewardPopupWindow::OnContinue() {
    if (_isFinished || _steps.empty()) return;
    if (_activeAnimation.IsPlaying()) {
        if (!_isTutorial) {
            ++_clickCount;
            _activeAnimation.SetTimeScale(kTapSpeedUp);
        }
        return;
    }
    _widgets.TapHint->SetActive(false);
    if (_isTutorial) OnTutorialStep.Invoke();
    ShowStep();
}

void LootBoxRewardPopupWindow::OnSkip() {
    if (_isFinished || _steps.empty()) return;
    _widgets.SkipButton->SetInteractable(false);
    _isSkipPressed = true;
    _activeAnimation.Complete();
    // The rest is counted into the haul unseen.
    while (_next < _steps.size()) AddSmallCard(_steps[_next++]);
    for (const Step& step : _steps)
        if (step.Resource && step.Resource->RewardType == EResourceRewardType::SoftCurrency)
            _hasSoftCurrencyReward = true;
    DisplayRewardsList();
}

void LootBoxRewardPopupWindow::DisplayRewardsList() {
    if (std::exchange(_isFinished, true)) return;
    _widgets.TapHint->SetActive(false);
    _widgets.ContinueButton->GetObject().SetActive(false);
    _widgets.CardsCountRoot->SetActive(false);
    _widgets.SkipButton->GetObject().SetActive(false);
    _widgets.Results->GetObject().SetActive(true);
    _widgets.ClaimButton->GetObject().SetActive(true);
    const Ref<SceneObject> chest = _widgets.Chest->GetObject();
    _activeAnimation = Tweens::Sequence(this)
                           .Append(Tweens::Fade(_widgets.Card, 0, 0.35f).SetEase(Ease::OutExpo))
                           .Join(Tweens::Scale(chest, 0.6f, 0.65f).SetEase(Ease::OutExpo))
                           .Append(Tweens::Fade(_widgets.Results, 1, 0.65f))
                           .OnComplete(this, [this] { OnFinalRewardShown.Invoke(); });
}

void LootBoxRewardPopupWindow::OnClaim() {
    _widgets.ClaimButton->SetInteractable(false);
    if (Options() && Options()->OnClaimAction) Options()->OnClaimAction(_clickCount, _isSkipPressed);
    _widgets.ClaimButton->SetInteractable(true);
    if (_hasSoftCurrencyReward) {
        const Vec2 screen = World::Current().ScreenSize();
        _currencyCollect->Dispatch({.From = Vec3(std::floor(screen.x / 2), std::floor(screen.y / 2), 0),
                                    .IsScreenPoint = true,
                                    .ResourceId = "soft"});
    }
    if (Options() && Options()->OpenShopWindow) Options()->OpenShopWindow();
}

// The tutorial

void LootBoxRewardPopupMediator::OnRegister() {
    _view->OnTutorialStep.Add(this, [this] {
        if (_stepSignal) _stepSignal->Dispatch();
    });
    _view->OnFinalRewardShown.Add(this, [this] {
        if (_finalSignal) _finalSignal->Dispatch();
    });
}

void LootBoxRewardPopupMediator::OnRemove() {
    _view->OnTutorialStep.RemoveAll(this);
    _view->OnFinalRewardShown.RemoveAll(this);
}

}  // namespace orbika::shop
