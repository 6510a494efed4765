/*
 * Declares two event facets that implement the analytics provider interfaces on top of EventFacet.
 * Their overrides are private, so callers reach them through those interfaces and not through the
 * classes themselves.
 */
#pragma once

#include "sdk/api/menu_analytics.h"
#include "sdk/events/event_facet.h"

namespace orbika::sdk {

// The events of menus, popups and loot boxes.
class MenuEvents : public EventFacet, public INavigationAnalyticsServiceProvider, public IShopAnalyticsServiceProvider {
    using Cards = const std::vector<std::string>&;

    void OnNavigationEvent(Str source) override;
    void OnNavigationOpen(Str popupId, Str popupName, Str trigger, Str custom) override;
    void OnNavigationClose(Str popupId, Str result) override;

    void OnLootBoxPurchased(Str purchaseId, Str type, Str currencyName, int amount, double currencyBalance,
                            int nbBoxes) override;
    // Carries the same purchase id key as OnLootBoxPurchased, which lets the two events of one box
    // be matched.
    void OnLootBoxRewardFinished(Str purchaseId, Cards common, Cards rare, Cards epic, Cards legendary, int scGet,
                                 Str keysGet, int itemNumber, int nbTaps, bool isAnimationSkipped) override;
};

// The events of installing, loading and being called back.
class ApplicationEvents : public EventFacet,
                          public ICommonAnalyticsServiceProvider,
                          public ILoadingAnalyticsServiceProvider,
                          public IPushNotificationAnalyticsServiceProvider {
    void OnFirstAppLaunch(Str idfv, Str installationId) override;
    // Takes no arguments: it reports the globally recorded loading times as they stand, so call it
    // once the loading stages are over.
    void SendLoadingData() override;
    void OnNotificationOpen(Str notifyId, Str id, Str priority, Str epic, int delay) override;
    void OnNotificationSent(Str notifyId, Str id, Str priority, Str epic, int delay) override;
};

}  // namespace orbika::sdk
