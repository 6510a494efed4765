#include "shop/ui/reward_popup.h"

#include "balance/api/currencies.h"
#include "crew/api/crew_display.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_station.h"
#include "crew/api/crew_widgets.h"
#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/controls/slider.h"
#include "engine/core/world.h"
#include "engine/models/models.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "rendering/api/guide.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/collect_effects.h"
#include "ui/windows/window_frames.h"

namespace orbika::shop {
namespace {

constexpr float kStartDelay = 0.5f;
constexpr float kCardShowSeconds = 0.5f;
constexpr float kTapSpeedUp = 20;
constexpr float kSmallCardSize = 200;
constexpr float kCountUpSeconds = 1.5f;
constexpr int kRankStars = 5;
// The chest is filmed by the guide's rig, whose view is 20 units high.
constexpr float kChestCameraSize = 10;
constexpr Vec3 kChestPlace{0, 0, 10};
constexpr Vec3 kChestTurn{15, 180, 0};
constexpr const char* kNextCardTrigger = "NextCard";
constexpr const char* kCloseTrigger = "Close";

// A chest of the catalogue, a little below the middle of the picture, with the animator of its lid.
Template ChestTemplate(EChestType type) {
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

    widgets.Chest = stage.Child("Chest").At(Anchor::kTop, 0, 20).Size(620, 620).Add<RawImage>();
    widgets.Chest->SetRaycastTarget(false);
    const auto count = kit::Pill(stage).Named("CardsCount").At(Anchor::kTop, 0, -520).Size(420, 84);
    widgets.CardsCountRoot = count.GetObject();
    const Ui countRow = count.Row(theme::kGapSmall).Pad(Edges::Sides(24, 0));
    kit::Caption(countRow, kit::Term("Shop/cards_left"), TextAlign::Left).Grow();
    widgets.CardsCount = kit::Number(countRow, "0", TextAlign::Right);

    // The big card
    const auto card = kit::Panel(stage).Named("Card").At(Anchor::kTop, 0, -640).Size(900, 680);
    widgets.Card = card.Add<CanvasGroup>();
    const Ui cardColumn = card.Column(theme::kGapSmall).Pad(theme::kPadding);
    const Ui picture = cardColumn.Child("Picture").Height(280);
    widgets.Portrait = crew::Portrait(picture.Child("Portrait").At(Anchor::kCenter).Size(260));
    widgets.JobIcon = kit::Icon(picture, {}, 96).Named("Job").At(Anchor::kBottomRight, -250, 0);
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
    const Ui stars = cardColumn.Child("RankStars").Height(52).Row(6, Anchor::kCenter);
    for (int k = 0; k < kRankStars; ++k) {
        widgets.RankStars.push_back(kit::Icon(stars, "UI/Icons/ui_icn_star", 48).GetObject());
    }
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
    const Ui results = stage.Child("Results").At(Anchor::kTop, 0, -560).Size(1000, 1140);
    widgets.Results = results.Add<CanvasGroup>();
    const Ui resultColumn = results.Column(theme::kGap);
    kit::Title(resultColumn, kit::Term("Shop/you_got"));
    // Ten chests can deal more than fit, so the haul scrolls.
    const kit::Scroll haul = kit::ScrollList(resultColumn);
    haul.View.Height(880);
    widgets.ResultList =
        haul.Items.Child("List").Add<RewardListGrid>(Vec2(kSmallCardSize, kSmallCardSize + 60), Vec2(theme::kGapSmall));
    widgets.ResultList->SetAlignment(Anchor::kTop);
    widgets.ClaimButton = kit::Button(resultColumn, kit::Term("Shop/claim"), kit::ButtonColor::Green).Named("Claim");

    root.Add<LootBoxRewardPopupWindow>(widgets);
}

void LootBoxRewardPopupWindow::OnCreate() {
    using Self = LootBoxRewardPopupWindow;
    BaseAnimatedWindow::OnCreate();
    _widgets.ClaimButton->OnClick.Add(this, &Self::OnClaim);
    _widgets.SkipButton->OnClick.Add(this, &Self::OnSkip);
    _widgets.ContinueButton->OnClick.Add(this, &Self::OnContinue);
    _widgets.Chest->SetTexture(rendering::GuideTexture());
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
    _widgets.Chest->GetObject().SetActive(false);
    _widgets.ResultList->GetObject().DestroyChildren();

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
    _countAnimation.Kill();
    HideChest();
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
    const int columns = _steps.size() < 7 ? 3 : 4;
    _widgets.ResultList->SetMaxSingleRowColumns(columns);
    _widgets.ResultList->SetMaxMultiRow(columns);
    ShowChest(Options()->ChestType);
    ShowStep();
}

void LootBoxRewardPopupWindow::ShowStep() {
    if (_next >= _steps.size()) return DisplayRewardsList();
    const Step& step = _steps[_next++];
    _widgets.CardsCount->SetText(std::to_string(_steps.size() - _next));
    Tweens::Complete(_widgets.CardsCountRoot);
    Tweens::PunchScale(_widgets.CardsCountRoot, Vec3(0.15f), 0.5f).OnComplete(this, [this] {
        _widgets.CardsCountRoot->SetLocalScale(1);
    });
    if (!_isSkipPressed) FireChestTrigger(kNextCardTrigger);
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
    _widgets.JobIcon->GetObject().SetActive(false);
    for (const auto& star : _widgets.RankStars) star->SetActive(false);
    _widgets.RewardName->SetText(_localization->GetTranslation(NameOf(reward.RewardType)));
    const bool isSoft = reward.RewardType == EResourceRewardType::SoftCurrency;
    if (isSoft) _hasSoftCurrencyReward = true;
    // It has been paid already, so the balance counts up from what it was.
    const double now = _wallet->GetCurrency(CurrencyIdOf(reward.RewardType)).Amount();
    CountUp(std::max(0.0, now - reward.Amount), now, isSoft);
    _widgets.Received->SetText("x" + std::to_string(reward.Amount));
}

void LootBoxRewardPopupWindow::ShowCrew(const CrewCardsReward& reward) {
    const crew::CrewMemberConfig& config = _crewData->GetConfigById(reward.Id);
    const std::shared_ptr<crew::ICrewMemberCardsModel> model = _crewData->GetCrewCardsModel(reward.Id);
    _widgets.RewardIcon->GetObject().SetActive(false);
    _widgets.Portrait->GetObject().SetActive(true);
    _widgets.Portrait->SetIcon(_crewData->GetCrewCachedSprite(config.iconAssetName));
    _widgets.Portrait->ShowRarity(config.rarity);
    _widgets.JobIcon->GetObject().SetActive(true);
    _widgets.JobIcon->SetSprite(crew::JobSpriteCollection::GetJobSprite(config.Occupation));
    _countAnimation.Kill();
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
    const int rank = model ? model->CurrentRank : 1;
    for (size_t k = 0; k < _widgets.RankStars.size(); ++k) _widgets.RankStars[k]->SetActive(static_cast<int>(k) < rank);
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
    const Ui list(_widgets.ResultList->GetObject());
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
        const bool wasDue = model &&
                            _progression->TryGetCardsAmountForRankUp(config.rarity, model->CurrentRank, maximum) &&
                            model->CardAmount - step.Cards->CardsCount >= maximum;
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
    FireChestTrigger(kNextCardTrigger);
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
    FireChestTrigger(kCloseTrigger);
    _activeAnimation = Tweens::Sequence(this)
                           .Append(Tweens::Fade(_widgets.Card, 0, 0.35f).SetEase(Ease::OutExpo))
                           .Join(Tweens::Scale(chest, _scaleForSmallChest, 0.65f).SetEase(Ease::OutExpo))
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

// The chest

void LootBoxRewardPopupWindow::ShowChest(EChestType type) {
    if (type != EChestType::Free && type != EChestType::Titanium && type != EChestType::Gold) {
        throw std::invalid_argument("no chest of type " + std::to_string(static_cast<int>(type)));
    }
    _scaleForSmallChest = type == EChestType::Free ? 0.75f : 0.83f;
    const Ref<SceneObject> chest = _widgets.Chest->GetObject();
    chest->SetActive(true);
    chest->SetLocalScale(1);
    if (!_guide) return;
    SceneObject& model = _guide->RenderManual(ChestTemplate(type), kChestCameraSize);
    model.SetLocalPosition(kChestPlace);
    model.SetLocalEulerAngles(kChestTurn);
    _chestModel = model;
    _chestAnimator = model.GetComponentInChildren<Animator>();
    _chestAnimation = Tweens::PunchScale(chest, Vec3(0.12f), 0.5f);
}

// The rig is let go only while it still films this chest.
void LootBoxRewardPopupWindow::HideChest() {
    if (_chestModel && _guide) _guide->RenderOff();
    _chestModel = {};
    _chestAnimator = {};
}

void LootBoxRewardPopupWindow::FireChestTrigger(const char* trigger) const {
    if (_chestAnimator) _chestAnimator->SetTrigger(trigger);
}

// The balance of the card's currency, from before the reward to now.
void LootBoxRewardPopupWindow::CountUp(double from, double to, bool idleFormat) {
    _countAnimation.Kill();
    const Ref<Text> text = _widgets.RewardDetail;
    const auto show = [text, idleFormat](double value) {
        const double shown = std::nearbyint(value);
        text->SetText(idleFormat ? framework::ModifiedStringFormatter::ToIdleFormat(shown, true, 0, 1)
                                 : std::to_string(static_cast<long long>(shown)));
    };
    show(from);
    _countAnimation = Tweens::Value(0.0f, 1.0f, kCountUpSeconds, this, [show, from, to](float x) {
                          show(from + (to - from) * x);
                      }).SetDelay(kCardShowSeconds);
    if (idleFormat) _countAnimation.SetEase(Ease::Linear);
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
