/*
 * Declares the chest purchase window, the two views it embeds and the window that confirms a
 * ten-chest purchase in gems. Each window has a static Build that creates its widgets and hands
 * them over in a Widgets struct, so the classes hold references and look nothing up later. The
 * windows read what to show from their options and report back through the actions stored there.
 * The two embedded views get plain values or a config from the purchase window and know nothing
 * about paying.
 */
#pragma once

#include <array>

#include "engine/data/cancellation.h"
#include "shop/ui/shop_options.h"
#include "ui/windows/window.h"

namespace orbika {
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace orbika
namespace orbika::balance {
class ICurrencyBalance;
}
namespace orbika::framework {
class ILocalization;
}
namespace orbika::kit {
class ChunkyButton;
}
namespace orbika::persistence {
class INetworkService;
class ITimeProvider;
}  // namespace orbika::persistence
namespace orbika::sdk {
class IAdvertisingService;
class INavigationAnalyticsServiceProvider;
}  // namespace orbika::sdk

namespace orbika::shop {

// The card odds of a chest, which hide by themselves.
class LegendPopUp : public View {
public:
    // The texts must come in the order common, rare, epic, legendary, which is how Show fills
    // them.
    explicit LegendPopUp(std::array<Ref<Text>, 4> values, float fadeDelay = 3)
        : _values(values), _fadeDelay(fadeDelay) {}

    void Show(float common, float rare, float epic, float legendary);
    void Hide();

private:
    std::array<Ref<Text>, 4> _values;
    float _fadeDelay;
    // Goes up on each Show and Hide; a delayed hide acts only if the number is still the one it
    // was created with.
    int _shows = 0;
};

// What one chest holds: cards, cash and keys, each as a range.
class PurchaseConfirmationPopupInfoView : public View {
public:
    // Root is switched on and off for the whole row, while Value takes just the amount.
    struct Row {
        Ref<SceneObject> Root;
        Ref<Text> Value;
    };
    struct Widgets {
        Row Cards, Soft, TitaniumKey, GoldKey;
        std::array<Ref<SceneObject>, 4> RarityIcons;
    };
    explicit PurchaseConfirmationPopupInfoView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void Redraw(const LootBoxConfig& config);
    // Static, as it depends on its arguments alone. The idle format changes how the numbers are
    // written, not how the range is formed.
    static std::string GetRewardText(int minReward, int maxReward, bool idleFormat);

private:
    Widgets _widgets;
};

// Shows a chest and takes its price: keys or gems for one or ten, or the free chest for nothing or a video.
class PurchaseConfirmationPopupWindow : public ui::BaseAnimatedOptionsWindow<PurchaseConfirmationPopupOptions> {
public:
    static constexpr int SINGLE_PURCHASE_COUNT = 1;
    // Both the gem price and the number of keys needed for the second button follow from this
    // count. The check in TryValidateMultiplePurchase spells the limit out as "> 9" and has to be
    // changed along with it.
    static constexpr int MULTIPLE_PURCHASE_COUNT = 10;
    static constexpr float CLOSE_BUTTON_RESET_DELAY = 1.0f;

    // Filled by Build before the window exists. ContentInfoButton is the one entry that OnCreate
    // allows to be null; the others are used without a test.
    struct Widgets {
        Ref<Image> ChestImage;
        Ref<Text> ChestName;
        Ref<Text> ChestDescription;
        Ref<PurchaseConfirmationPopupInfoView> Info;
        Ref<orbika::Button> ContentInfoButton;
        Ref<LegendPopUp> Legend;
        Ref<Text> KeysText;
        Ref<SceneObject> KeysView;
        Ref<Image> KeysImage;
        Ref<CanvasGroup> KeysGroup;
        Ref<kit::ChunkyButton> SinglePurchaseButton;
        Ref<kit::ChunkyButton> MultiplePurchaseButton;
        Ref<kit::ChunkyButton> FreeRewardButton;
        Ref<kit::ChunkyButton> FreeAdsRewardButton;
        Ref<kit::ChunkyButton> TimerRewardButton;
        Ref<Text> TimerText;
    };
    explicit PurchaseConfirmationPopupWindow(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    void Redraw();
    void OnSingleTry();
    // First step of buying ten: it checks the connection, then goes to OnMultiTry with enough keys
    // or to ValidateMultiplePurchase without.
    void TryValidateMultiplePurchase();
    void ValidateMultiplePurchase();
    void OnMultiTry();
    void OnFreeTry();
    void OnFreeAdsTry();
    void ShowHint();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClose();
    // The free chest's video is refused unless it was watched.
    void AnswerClose();

    void SetKeysIcons();
    void SetPrices(ECostType costType, const Sprite& keySprite);
    void ShowFreeButton();
    void HideFreeButton();
    void SwitchButtonsInteract(bool interactable);
    Routine FreeChestTimer();
    // Runs `then` once the connection is confirmed; ignored while a check is pending.
    bool StartInternetCheck(Callback<bool> then);
    void SendAnalyticsEvent();

    Inject<framework::ILocalization> _localization{this};
    Inject<ILootBoxRewardService> Service{this};
    Inject<sdk::IAdvertisingService> _advertising{this};
    Inject<persistence::ITimeProvider> TimeService{this};
    Inject<persistence::INetworkService> _network{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    Inject<balance::ICurrencyBalance> Wallet{this};
    Inject<sdk::INavigationAnalyticsServiceProvider> _analytics{this};

    Widgets _widgets;
    // The free chest's countdown. It is stopped before a new one starts, when the priced buttons
    // take over and when the window is disabled.
    RoutineHandle _timer;
    // Holds a value exactly while a connection check is pending, and so doubles as the busy flag
    // for the single, ten and video buttons.
    std::optional<CancellationSource> _internetCheck;
    bool _isLootBoxAdsRewardReceived = false;
    std::string _popupId;
    // The outcome for the closing analytics event. Empty means that the player hasn't done
    // anything yet that counts as an answer.
    std::string _result;
};

// Asks once more before ten chests are paid in gems.
class ConfirmMultiplePurchasePopupView : public ui::BaseAnimatedOptionsWindow<ConfirmMultiplePurchasePopupOptions> {
public:
    static constexpr const char* LOC_KEY = "Shop/multiple_purchase_popup_description";

    struct Widgets {
        Ref<orbika::Button> BuyButton;
        Ref<Text> AmountLabel;
        Ref<Text> Description;
    };
    explicit ConfirmMultiplePurchasePopupView(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    void OnConfirm();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnClose();

    Inject<framework::ILocalization> _localization{this};
    Widgets _widgets;
    // True once either button has been used in this opening; OnEnable clears it.
    bool _isActionCalled = false;
};

}  // namespace orbika::shop
