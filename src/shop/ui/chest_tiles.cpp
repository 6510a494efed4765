/*
 * Draws the shop's chest tiles. A paid tile shows either the player's keys or a price, as of its
 * last Redraw. The free tile's Redraw starts a routine that follows the chest's record and ends
 * once the chest can be opened, so a chest that locks again needs another Redraw. Until Init has
 * supplied the options, both do nothing.
 */
#include "shop/ui/chest_tiles.h"

#include "engine/canvas/image.h"
#include "engine/core/world.h"
#include "engine/text/text.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "persistence/api/time_provider.h"
#include "sdk/api/advertising_service.h"

namespace orbika::shop {

void LootBoxView::Init(std::shared_ptr<LootBoxOptions> options, ILootBoxRewardService& rewards) {
    _options = std::move(options);
    // Kept as a plain pointer, so the service must outlive the tile.
    _rewards = &rewards;
    if (_tile.PriceLabel && !_options->Cost.empty()) _tile.PriceLabel->SetText(_options->Cost);
}

void LootBoxView::Redraw() {
    if (!_options || !_rewards || _options->Config.TypeOfChest == EChestType::Free) return;
    const double keys = _rewards->GetKeysAmount(_options->Config.TypeOfCost);
    // Half a key buys nothing, so 0.5 still shows the price of one chest; 3 keys show as their
    // count followed by "/1".
    if (keys < 1) {
        if (_tile.PriceLabel)
            _tile.PriceLabel->SetText(std::to_string(_rewards->GetLootBoxesPrice(_options->Config.TypeOfCost, 1)));
        SetCurrencyIcon(_tile.CurrencySprite);
    } else {
        if (_tile.PriceLabel) _tile.PriceLabel->SetText(GetKeyPriceText(keys));
        SetCurrencyIcon(_tile.KeySprite);
    }
}

std::string LootBoxView::GetKeysText(double keysAmount) {
    return framework::ModifiedStringFormatter::ToIdleFormat(keysAmount, false, 1, 3, true);
}

void LootBoxView::OnLootBoxClickHandler() {
    if (_options && _options->OnPurchaseAction) _options->OnPurchaseAction(_options->Config);
}

void LootBoxView::SetCurrencyIcon(const Sprite& sprite) {
    if (_tile.CurrencyIcon) _tile.CurrencyIcon->SetSprite(sprite);
}

void LootBoxTimerView::Redraw() {
    if (!_options || _options->Config.TypeOfChest != EChestType::Free) return;
    // Without this, an earlier countdown would go on writing to the same widgets.
    _timer.Stop();
    _timer = StartRoutine(UpdateTimerValue());
}

Routine LootBoxTimerView::UpdateTimerValue() {
    const std::shared_ptr<ChestInfo> save = _options ? _options->Save : nullptr;
    for (bool active = false; _options && save && !active;) {
        // A lock 5 seconds ahead gives 5; one that ended 3 seconds ago gives -3, raised to 0,
        // which opens the tile unless the daily limit is reached.
        const float remaining = std::max(0.0f, static_cast<float>(save->SecondsLocked(*TimeService)));
        active = remaining == 0 && !save->IsLimitReached;
        SetState(active);
        _states.Countdown->SetText(framework::ModifiedStringFormatter::HumanTimeFormat(*_localization, remaining));
        co_await WaitSeconds(0.5f);
    }
}

void LootBoxTimerView::SetState(bool active) {
    const bool isRv = IsRVLootBox();
    _states.ActiveState->SetActive(active && !isRv);
    _states.RvState->SetActive(active && isRv);
    _states.InactiveState->SetActive(!active);
    _states.CheckCollected->SetActive(!active);
    if (!active || !isRv) return;

    // A video is asked to get ready a moment after the tile offers one; a newer offer replaces a pending one.
    const int request = ++_videoRequests;
    World::Current().Post({this,
                           [this, request] {
                               // With two offers inside the delay, the first finds the counter at
                               // 2 instead of its own 1 and does nothing.
                               if (request == _videoRequests) ReadyVideo();
                           }},
                          0.6);
}

void LootBoxTimerView::ReadyVideo() {
    // Checked again because the tile may have been hidden, or its chest changed, during the delay.
    if (!GetObject().IsActiveInHierarchy() || !IsRVLootBox()) return;
    _advertising->ReadyRewardedVideo(EnumDescription(sdk::eAdsPlaceholderType::FreeLootBox));
}

}  // namespace orbika::shop
