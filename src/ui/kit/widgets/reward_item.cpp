/*
 * Fills in a reward's icon and amount; the number is shortened first, by the current public digit
 * settings, and then placed into the text format, so changed settings need another `Setup`.
 */
#include "ui/kit/widgets/reward_item.h"

#include "engine/data/format.h"
#include "framework/format/string_formatter.h"

namespace orbika::ui {

void RewardItemUI::Setup(const framework::RewardData& reward) {
    _rewardIcon->SetSprite(reward.Icon);
    _rewardAmount->SetText(Format(_rewardFormat, GetFormatReward(reward.Value)));
}

std::string RewardItemUI::GetFormatReward(double amount) const {
    return framework::ModifiedStringFormatter::ToIdleFormat(amount, true, DecimalInReward, DigitsInReward, true);
}

}  // namespace orbika::ui
