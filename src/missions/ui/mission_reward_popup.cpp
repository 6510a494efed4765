/*
 * Shows claimed rewards one at a time in a large popup. OnEnable copies the rewards from the
 * options and draws the first; each tap on the continue button runs Next, which draws the
 * following one or, after the last, hides the window and sends the rewards flying.
 * SystemTransitionReward turns a reward into a picture and an amount, while the inner animation
 * component scales and fades the body around each change. Both sit on objects made in Build, and
 * _currentNumberReward is the position that Next, Draw and CurrentReward share.
 */
#include "missions/ui/mission_reward_popup.h"

#include <algorithm>
#include <charconv>

#include "balance/api/currencies.h"
#include "engine/canvas/canvas.h"
#include "engine/data/enums.h"
#include "engine/data/format.h"
#include "engine/text/text.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"
#include "framework/services/localization.h"
#include "framework/services/logging.h"
#include "missions/api/mission_strategy.h"
#include "missions/ui/reward_effects.h"
#include "ui/api/collect_effects.h"

namespace orbika::missions {
namespace {

// The shortest text that reads back as the same number.
std::string ShortestDecimal(double value) {
    // The shortest form of a double takes at most 24 characters, so 32 are enough. std::to_chars
    // writes no terminating zero, which is why the string is cut at result.ptr: 2.5 gives "2.5"
    // and 150 gives "150".
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The table that SystemTransitionReward searches by type. A reward type without a row here gets no
// picture, only an error in the log.
std::vector<SystemTransitionReward::RewardImagePair> RewardPictures() {
    return {
        {RewardType::Soft, "UI/MenuList/ui_icn_reward_sc", "", theme::kText},
        {RewardType::Hard, "UI/MenuList/ui_icn_reward_hc", "", theme::kText},
        {RewardType::Power, "UI/MenuList/ui_icn_mission_menu_reward_power", "", theme::kText},
        {RewardType::Oxygen, "UI/MenuList/ui_icn_mission_menu_reward_oxygen", "", theme::kText},
        {RewardType::Food, "UI/MenuList/ui_icn_mission_menu_reward_food", "", theme::kText},
        {RewardType::KeyA, "UI/MenuList/ui_icn_mission_menu_big_reward_keyA", "", theme::ColorOf(theme::Tier::Rare)},
        {RewardType::KeyB, "UI/MenuList/ui_icn_mission_menu_big_reward_keyB", "",
         theme::ColorOf(theme::Tier::Legendary)},
    };
}

}  // namespace

// Returns the first row of that type, or null. The pointer leads into _rewardData, so it holds
// only as long as that vector is left unchanged.
const SystemTransitionReward::RewardImagePair* SystemTransitionReward::Find(RewardType type) const {
    const auto found = std::ranges::find(_rewardData, type, &RewardImagePair::Reward);
    return found == _rewardData.end() ? nullptr : &*found;
}

void SystemTransitionReward::SetReward(const RewardData& reward) {
    const RewardImagePair* pair = Find(reward.Type);
    if (!pair) {
        _logger->PrintLog(Format("No reward image for {0}", EnumName(reward.Type)), LogType::Error);
        return;
    }
    // An amount of zero or less is not drawn, and neither the text nor the picture is touched.
    if (reward.Value <= 0) return;
    _widgets.Amount->SetText(pair->RichTextSpriteKey + "x" + ShortestDecimal(reward.Value));
    _widgets.Picture->SetSprite(pair->Image);
    GetObject().SetActive(true);
    _widgets.Picture->GetObject().SetActive(true);
}

// White is the fallback for a type without a row, which leaves this lookup silent where SetReward
// logs an error.
Color SystemTransitionReward::GetRarityColor(RewardType type) const {
    const RewardImagePair* pair = Find(type);
    return pair ? pair->RarityColor : Color{1, 1, 1, 1};
}

// The body that gets scaled is the object this component sits on. Build adds it to the reward
// root, so scaling takes the backdrop and the texts along, while the Body widget is just the alpha
// of the reward inside.
void MissionCompletePopupInnerAdditionalAnimation::OnCreate() { _body = &RectTransform::Of(GetObject()); }

// Switches the root on again, because FullHide leaves it inactive at the end of a previous
// showing.
void MissionCompletePopupInnerAdditionalAnimation::BackdropShow() {
    _widgets.BodyRoot->SetActive(true);
    Tweens::Fade(_widgets.Backdrop, 1, 0.1f).SetDelay(0.1f);
}

// The two scale tweens are chained by their delays: the first runs from 0.15 s to 0.45 s and
// overshoots to 1.05, the second starts at 0.45 s and settles at 1 by 0.75 s. The hint fades in
// from 1.5 s to 2.5 s. Changing one duration means changing the delay that follows it.
void MissionCompletePopupInnerAdditionalAnimation::BodyShow() {
    const Ref<SceneObject> body = &BodyObject();
    body->SetLocalScale(0.0f);
    _widgets.Body->SetAlpha(1);
    _widgets.ContinueHint->SetAlpha(0);
    Tweens::Scale(body, 1.05f, 0.3f).SetEase(Ease::OutCubic).SetDelay(0.15f);
    Tweens::Scale(body, 1.0f, 0.3f).SetDelay(0.45f);
    Tweens::Fade(_widgets.ContinueHint, 1, 1).SetDelay(1.5f);
}

void MissionCompletePopupInnerAdditionalAnimation::BodyHide() {
    const Ref<SceneObject> body = &BodyObject();
    body->SetLocalScale(1.0f);
    Tweens::Scale(body, 0.0f, 0.1f);
    Tweens::Fade(_widgets.ContinueHint, 0, 0.1f);
}

void MissionCompletePopupInnerAdditionalAnimation::BackdropHide() {
    Tweens::Fade(_widgets.Backdrop, 0, 0.1f).SetDelay(0.1f);
}

void MissionCompletePopupInnerAdditionalAnimation::FullHide() {
    const Ref<SceneObject> body = &BodyObject();
    body->SetLocalScale(1.0f);
    Tweens::Scale(body, 0.0f, 0.1f);
    BackdropHide();
    Tweens::Fade(_widgets.Body, 0, 0.05f);
    // The callback holds its own reference and tests it, as the object may be gone by the time the
    // fade ends.
    const Ref<SceneObject> root = _widgets.BodyRoot;
    Tweens::Fade(_widgets.ContinueHint, 0, 0.1f).OnComplete(this, [root] {
        if (root) root->SetActive(false);
    });
}

void MissionCompletePopup::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Missions/group_reward_title"));
    Widgets widgets;
    const Ui bodyRoot = popup.Body.Child("RewardRoot").Column(theme::kGap, Anchor::kCenter);
    const Ui stage = bodyRoot.Child("Stage").Size(420, 420);
    const auto backdrop = stage.Picture("UI/Kit/rays", Color{1, 0.85f, 0.4f, 0.8f}).Named("Backdrop").Stretch();
    const auto backdropAlpha = backdrop.Add<CanvasGroup>();
    const Ui body = stage.Child("Reward").Stretch().Column(theme::kGapSmall, Anchor::kCenter);
    const auto bodyAlpha = body.Add<CanvasGroup>();
    const Ui picture = kit::Well(body).Size(260, 260);
    SystemTransitionReward::Widgets reward{
        .Amount = kit::Title(body).Named("RewardAmount"),
        .Picture = kit::Icon(picture, {}, 220).Named("RewardImage"),
    };
    // The item gets its picture table at construction, so a new reward type needs a row in
    // RewardPictures and no change here.
    widgets.RewardItem = body.Add<SystemTransitionReward>(reward, RewardPictures());
    widgets.Description = kit::Heading(bodyRoot).Named("RewardName");
    widgets.Rarity = kit::Body(bodyRoot).Named("Rarity");
    const auto button =
        kit::Button(popup.Body, kit::Term("Missions/continue"), kit::ButtonColor::Green).Width(320).Named("Continue");
    widgets.Continue = button;
    widgets.InnerAdditionalRewardAnim = bodyRoot.Add<MissionCompletePopupInnerAdditionalAnimation>(
        MissionCompletePopupInnerAdditionalAnimation::Widgets{
            .BodyRoot = &bodyRoot.GetObject(),
            .ContinueHint = button.Add<CanvasGroup>(),
            .Body = bodyAlpha,
            .Backdrop = backdropAlpha,
        });
    ui::AddWindow<MissionCompletePopup>(root, popup, widgets);
}

void MissionCompletePopup::OnCreate() {
    ui::BaseAnimatedOptionsWindow<MissionCompletePopupOption>::OnCreate();
    // Subscribed once on creation and not on enable, so that opening the window again doesn't make
    // one tap count twice.
    _widgets.Continue->OnClick.Add(this, &MissionCompletePopup::Next);
}

void MissionCompletePopup::OnEnable() {
    ui::BaseAnimatedOptionsWindow<MissionCompletePopupOption>::OnEnable();
    // A copy, so the popup can step through the list without reading the options again. Missing
    // options give an empty list: Draw then does nothing and the first tap closes the window.
    _rewards = Options() ? Options()->Rewards : std::vector<RewardData>{};
    _currentNumberReward = 0;
    // Drawn before BodyShow, so the body grows in with the new reward already on it.
    Draw();
    if (_widgets.InnerAdditionalRewardAnim) {
        _widgets.InnerAdditionalRewardAnim->BackdropShow();
        _widgets.InnerAdditionalRewardAnim->BodyShow();
    }
}

void MissionCompletePopup::OnDisable() {
    if (_widgets.InnerAdditionalRewardAnim) {
        _widgets.InnerAdditionalRewardAnim->BodyHide();
        _widgets.InnerAdditionalRewardAnim->BackdropHide();
    }
    ui::BaseAnimatedOptionsWindow<MissionCompletePopupOption>::OnDisable();
    Hide();
}

// Null once the index has passed the last reward, and also for an empty list.
const RewardData* MissionCompletePopup::CurrentReward() const {
    return _currentNumberReward < static_cast<int>(_rewards.size()) ? &_rewards[_currentNumberReward] : nullptr;
}

// With three rewards the index starts at 0; the first two taps make it 1 and 2 and draw those
// rewards, and the third makes it 3, which equals the size and leads to the closing branch.
void MissionCompletePopup::Next() {
    ++_currentNumberReward;
    if (_currentNumberReward < static_cast<int>(_rewards.size())) {
        if (_widgets.InnerAdditionalRewardAnim) _widgets.InnerAdditionalRewardAnim->BodyHide();
        Draw();
        if (_widgets.InnerAdditionalRewardAnim) _widgets.InnerAdditionalRewardAnim->BodyShow();
        return;
    }
    if (_widgets.InnerAdditionalRewardAnim) _widgets.InnerAdditionalRewardAnim->FullHide();
    // The list and the starting point are taken before Hide, so the flight doesn't depend on the
    // state the closing window is left in.
    const std::vector<RewardData> rewards = _rewards;
    const Vec3 from = _widgets.RewardItem->GetObject().Position();
    Hide();
    FlyRewards(_collect ? &*_collect : nullptr, rewards, from);
}

void MissionCompletePopup::Draw() {
    if (_currentNumberReward >= static_cast<int>(_rewards.size())) return;
    const RewardData& reward = _rewards[_currentNumberReward];
    _widgets.RewardItem->SetReward(reward);
    _widgets.Description->SetText(_localization->GetTranslation(MissionExtensions::GetLocKey(reward.Type)));
    const std::string rarity = MissionExtensions::GetRarityLocKey(reward.Type);
    // Not every reward type has a rarity; an empty key hides the label, so the rarity of the
    // previous reward doesn't linger.
    _widgets.Rarity->GetObject().SetActive(!rarity.empty());
    if (!rarity.empty()) {
        _widgets.Rarity->SetText(_localization->GetTranslation(rarity));
        _widgets.Rarity->SetColor(_widgets.RewardItem->GetRarityColor(reward.Type));
    }
}

}  // namespace orbika::missions
