#include "missions/ui/mission_reward_popup.h"

#include <algorithm>
#include <charconv>

#include "balance/api/currencies.h"
#include "engine/data/enums.h"
#include "engine/data/format.h"
#include "engine/text/text.h"
#include "engine/tweens/tweens.h"
#include "framework/services/localization.h"
#include "framework/services/logging.h"
#include "missions/api/mission_strategy.h"
#include "missions/ui/reward_effects.h"
#include "ui/api/collect_effects.h"

namespace orbika::missions {
namespace {

// The shortest text that reads back as the same number.
std::string ShortestDecimal(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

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
    if (reward.Value <= 0) return;
    _widgets.Amount->SetText(pair->RichTextSpriteKey + "x" + ShortestDecimal(reward.Value));
    _widgets.Picture->SetSprite(pair->Image);
    GetObject().SetActive(true);
    _widgets.Picture->GetObject().SetActive(true);
}

Color SystemTransitionReward::GetRarityColor(RewardType type) const {
    const RewardImagePair* pair = Find(type);
    return pair ? pair->RarityColor : Color(1, 1, 1, 1);
}

void MissionCompletePopup::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Missions/group_reward_title"));
    Widgets widgets;
    const Ui body = popup.Body.Child("Reward").Column(theme::kGap, Anchor::kCenter);
    widgets.Body = &body.GetObject();
    const Ui display = body.Child("Display").Column(theme::kGapSmall, Anchor::kCenter);
    const Ui picture = kit::Well(display).Size(260, 260);
    SystemTransitionReward::Widgets reward{
        .Amount = kit::Title(display).Named("RewardAmount"),
        .Picture = kit::Icon(picture, {}, 220).Named("RewardImage"),
    };
    widgets.RewardItem = display.Add<SystemTransitionReward>(reward, RewardPictures());
    widgets.Description = kit::Heading(body).Named("RewardName");
    widgets.Rarity = kit::Body(body).Named("Rarity");
    widgets.Continue =
        kit::Button(popup.Body, kit::Term("Missions/continue"), kit::ButtonColor::Green).Width(320).Named("Continue");
    ui::AddWindow<MissionCompletePopup>(root, popup, widgets);
}

void MissionCompletePopup::OnCreate() {
    ui::BaseAnimatedOptionsWindow<MissionCompletePopupOption>::OnCreate();
    _widgets.Continue->OnClick.Add(this, &MissionCompletePopup::Next);
}

void MissionCompletePopup::OnEnable() {
    ui::BaseAnimatedOptionsWindow<MissionCompletePopupOption>::OnEnable();
    _rewards = Options() ? Options()->Rewards : std::vector<RewardData>{};
    _currentNumberReward = 0;
    Draw();
}

void MissionCompletePopup::OnDisable() {
    ui::BaseAnimatedOptionsWindow<MissionCompletePopupOption>::OnDisable();
    Hide();
}

void MissionCompletePopup::ShowBody() {
    _widgets.Body->SetLocalScale(0.0f);
    Tweens::Sequence(this)
        .Append(Tweens::Scale(_widgets.Body, 1.05f, 0.3f).SetEase(Ease::OutCubic))
        .Append(Tweens::Scale(_widgets.Body, 1.0f, 0.3f));
}

void MissionCompletePopup::Next() {
    ++_currentNumberReward;
    if (_currentNumberReward < static_cast<int>(_rewards.size())) {
        Draw();
        ShowBody();
        return;
    }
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
    _widgets.Rarity->GetObject().SetActive(!rarity.empty());
    if (!rarity.empty()) {
        _widgets.Rarity->SetText(_localization->GetTranslation(rarity));
        _widgets.Rarity->SetColor(_widgets.RewardItem->GetRarityColor(reward.Type));
    }
}

}  // namespace orbika::missions
