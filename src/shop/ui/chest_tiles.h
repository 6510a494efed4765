#pragma once

#include "engine/canvas/sprite.h"
#include "engine/injection/inject.h"
#include "engine/injection/view.h"
#include "engine/routines/routine.h"
#include "shop/api/loot_boxes.h"

namespace orbika {
class Image;
class Text;
}  // namespace orbika
namespace orbika::persistence {
class ITimeProvider;
}
namespace orbika::sdk {
class IAdvertisingService;
}

namespace orbika::framework {
class ILocalization;
}

namespace orbika::shop {

// What the shop hands a chest tile.
struct LootBoxOptions {
    // The price label's first text; none keeps the wording that the tile gave it.
    std::string Cost;
    LootBoxConfig Config;
    // The free tile's live state; none for the others.
    std::shared_ptr<ChestInfo> Save;
    Callback<LootBoxConfig> OnPurchaseAction;
};

// A chest for keys, or gems in their place: the tile shows what one costs right now.
class LootBoxView : public View {
public:
    struct Widgets {
        Ref<Text> PriceLabel;
        Ref<Image> CurrencyIcon;
        Sprite KeySprite;
        Sprite CurrencySprite;
    };
    explicit LootBoxView(Widgets widgets) : _tile(std::move(widgets)) {}

    void Init(std::shared_ptr<LootBoxOptions> options, ILootBoxRewardService& rewards);
    virtual void Redraw();
    // The tile's button.
    void OnLootBoxClickHandler();

    // A count of keys in the game's idle format, which writes a few out in full.
    static std::string GetKeysText(double keysAmount);
    static std::string GetKeyPriceText(double keysAmount) { return GetKeysText(keysAmount) + "/1"; }
    void SetCurrencyIcon(const Sprite& sprite);

protected:
    Widgets _tile;
    std::shared_ptr<LootBoxOptions> _options;
    ILootBoxRewardService* _rewards = nullptr;
};

// The day's free chest: free, after a video, or shut with a countdown.
class LootBoxTimerView : public LootBoxView {
public:
    struct States {
        Ref<Text> Countdown;
        Ref<SceneObject> ActiveState;
        Ref<SceneObject> RvState;
        Ref<SceneObject> InactiveState;
        Ref<SceneObject> CheckCollected;
    };
    LootBoxTimerView(Widgets widgets, States states) : LootBoxView(std::move(widgets)), _states(std::move(states)) {}

    void Redraw() override;
    bool IsRVLootBox() const { return _options && _options->Save && _options->Save->IsRVLootbox(); }

private:
    Routine UpdateTimerValue();
    void SetState(bool active);
    void ReadyVideo();

    Inject<persistence::ITimeProvider> TimeService{this};
    Inject<sdk::IAdvertisingService> _advertising{this};
    Inject<framework::ILocalization> _localization{this};
    States _states;
    RoutineHandle _timer;
    int _videoRequests = 0;
};

}  // namespace orbika::shop
