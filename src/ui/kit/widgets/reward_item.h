#pragma once

#include <string>

#include "engine/canvas/image.h"
#include "engine/text/text.h"
#include "framework/utilities/reward_data.h"

namespace orbika::ui {

// How one kind of reward is shown: as a picture, within a text, and on what colour.
struct RewardImagePair {
    framework::RewardType Reward{};
    Sprite Picture;
    std::string InlineSpriteKey;
    Color RarityColor;
};

// Shows a reward as its icon and "x 1.2k".
class RewardItemUI : public Component {
public:
    RewardItemUI(Ref<Image> icon, Ref<Text> amount, std::string format = "x {0}")
        : _rewardIcon(std::move(icon)), _rewardAmount(std::move(amount)), _rewardFormat(std::move(format)) {}

    // Amounts of up to this many digits get no suffix.
    int DigitsInReward = 3;
    int DecimalInReward = 1;

    void Setup(const framework::RewardData& reward);
    std::string GetFormatReward(double amount) const;

private:
    Ref<Image> _rewardIcon;
    Ref<Text> _rewardAmount;
    std::string _rewardFormat;
};

}  // namespace orbika::ui
