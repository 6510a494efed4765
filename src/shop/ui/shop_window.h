/*
 * Declares the shop page and its two small parts, the section markers and the gem tiles. The
 * window creates and owns the layout through Build and holds references to its parts in Widgets.
 * It serves as a start condition for critical events and tutorials while it is registered with
 * them.
 */
#pragma once

#include "critical_events/api/crit_event_service_provider.h"
#include "shop/ui/chest_tiles.h"
#include "shop/ui/shop_options.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "ui/windows/window.h"

namespace orbika {
class CanvasGroup;
class Image;
class ScrollView;
class Text;
}  // namespace orbika
namespace orbika::framework {
class ILocalization;
}
namespace orbika::sdk {
class INavigationAnalyticsServiceProvider;
}
namespace orbika::ui {
struct ShowNotificationSignal;
struct HideNotificationSignal;
}  // namespace orbika::ui

namespace orbika::shop {

// Marks where a section of the shop begins.
class ShopSectionView : public View {
public:
    explicit ShopSectionView(eShopSection type) : Type(type) {}
    // Fixed at construction. The window searches by it and takes the first match, so each section
    // should have one marker.
    const eShopSection Type;
};

// One gem pack.
class ShopOfferItemView : public View {
public:
    struct Widgets {
        Ref<orbika::Button> Button;
        Ref<Image> Icon;
        Ref<Text> Amount;
        Ref<Text> Title;
        Ref<Text> Description;
    };
    explicit ShopOfferItemView(Widgets widgets) : _widgets(std::move(widgets)) {}

    // Returns the button's own event by reference, so a subscriber is attached to the button
    // directly.
    Event<>& OnPressed();
    void Init(const std::string& productId);
    void Hide();

private:
    Inject<IIAPConfigProvider> _catalogue{this};
    Inject<framework::ILocalization> _localization{this};
    Widgets _widgets;
};

// One scrolling page: the three chests, then the gem packs.
class ShopWindowView : public ui::BaseAnimatedOptionsWindow<ShopWindowOptions>,
                       public critical_events::ICriticalEventStartCondition,
                       public tutorial::ITutorialStartCondition {
public:
    struct Widgets {
        Ref<ScrollView> Scroll;
        Ref<CanvasGroup> InputLock;
        Ref<LootBoxTimerView> LootBoxFree;
        Ref<LootBoxView> LootBoxTitanium;
        Ref<LootBoxView> LootBoxGolden;
        // The number of tiles is set when the page is built; Redraw hides those without an offer.
        std::vector<Ref<ShopOfferItemView>> GemTiles;
        std::vector<Ref<ShopSectionView>> Sections;
    };
    explicit ShopWindowView(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    void Initialize();
    void InitLootBoxes();
    void Redraw();
    void MoveToSection(eShopSection section);
    void OnAnyButtonClicked();
    void OnGemOfferPressed();
    void NotEnoughGemsHandler();

    // Answers no while the window is active in the scene, which keeps critical events, and below
    // tutorials, from starting over an open shop.
    bool CanStartCriticalEvent() const override { return !GetObject().IsActiveInHierarchy(); }
    bool CanStartTutorial() const override { return !GetObject().IsActiveInHierarchy(); }

    // The same for any distance, so a longer way scrolls faster.
    static constexpr int kDurationScrollAnimation = 1;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClose();
    // Missing options count as None, which MoveToSection ignores.
    void ViewDidAppear() { MoveToSection(Options() ? Options()->ScrollTo : eShopSection::None); }
    // Only locks the input. The purchase belongs to the opener, which listens to the same event.
    void OnPurchasePressed(const LootBoxConfig&) { OnAnyButtonClicked(); }

    // Both may be absent, so they are tested before each use.
    InjectOptional<critical_events::ICritEventServiceProvider> _critEvents{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorials{this};
    Inject<ILootBoxRewardService> _rewards{this};
    Inject<ILootBoxService> _lootBoxes{this};
    Inject<NotEnoughGemsSignal> _notEnoughGems{this};
    Inject<ui::ShowNotificationSignal> _showNotification{this};
    Inject<ui::HideNotificationSignal> _hideNotification{this};
    Inject<framework::ILocalization> _localization{this};
    Inject<sdk::INavigationAnalyticsServiceProvider> _analytics{this};

    Widgets _widgets;
    std::string _popupId;
    // Kept so that OnDisable can stop a scroll that is still running.
    Tween _scroll;
    // True only after OnEnable has made all its subscriptions, which tells OnDisable whether to
    // remove them.
    bool _isShown = false;
};

}  // namespace orbika::shop
