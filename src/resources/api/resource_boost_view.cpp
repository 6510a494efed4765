/*
 * Switches a badge on and off as an income node's temporary multiplication starts and stops, with
 * an up arrow for a reward and a down arrow for a penalty.
 */
#include "resources/api/resource_boost_view.h"

#include "balance/api/income_node.h"
#include "engine/canvas/image.h"
#include "engine/scene/scene_object.h"

namespace orbika::resources {

void BoostBadge::Show(bool isReward) const {
    constexpr const char* kRewardSprite = "UI/Icons/ui_icn_upgrade_arrow";
    constexpr const char* kPenaltySprite = "UI/Icons/ui_icn_arrow_down";
    if (!_boostImage) return;
    _boostImage->SetSprite(isReward ? kRewardSprite : kPenaltySprite);
    _boostImage->GetObject().SetActive(true);
}

void BoostBadge::Hide() const {
    if (_boostImage) _boostImage->GetObject().SetActive(false);
}

void ResourceBoostView::Initialize(balance::IIncomeNode& node) {
    // A view may be given another node. Without this the former one would go on switching the
    // badge.
    if (_resourceNode) {
        _resourceNode->OnTemporaryMultiplicationStarted.RemoveAll(this);
        _resourceNode->OnTemporaryMultiplicationStopped.RemoveAll(this);
    }
    _resourceNode = node;
    node.OnTemporaryMultiplicationStarted.Add(this, [this](bool isReward) { _badge.Show(isReward); });
    node.OnTemporaryMultiplicationStopped.Add(this, [this] { _badge.Hide(); });
}

}  // namespace orbika::resources
