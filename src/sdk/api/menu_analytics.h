/*
 * Declares the reports of menus and popups, and those of loot boxes. Both interfaces describe
 * something with a beginning and an end through separate calls, which only a shared id connects:
 * the popup's id in one, the purchase's id in the other.
 */
#pragma once

#include <string>
#include <vector>

namespace orbika::sdk {

// Reports the menus and popups that the player opens.
class INavigationAnalyticsServiceProvider {
public:
    virtual ~INavigationAnalyticsServiceProvider() = default;

    // Takes only the source; there is no popup id, so no close can be matched to it.
    virtual void OnNavigationEvent(const std::string& source) = 0;
    // `custom` is the JSON text of a small record; a long one is sent in pieces.
    virtual void OnNavigationOpen(const std::string& popupId, const std::string& popupName, const std::string& trigger,
                                  const std::string& custom = {}) = 0;
    // The name and the trigger are not repeated, so the id must be the one given at opening.
    virtual void OnNavigationClose(const std::string& popupId, const std::string& result) = 0;
};

// Reports loot boxes.
class IShopAnalyticsServiceProvider {
public:
    virtual ~IShopAnalyticsServiceProvider() = default;

    // The amount is a whole number, while the balance is a double.
    virtual void OnLootBoxPurchased(const std::string& lootBoxPurchaseID, const std::string& type,
                                    const std::string& currencyName, int amount, double currencyBalance,
                                    int nbBoxes) = 0;
    // Pass the purchase id given to OnLootBoxPurchased. Cards are split into one list per rarity,
    // and a rarity that was not drawn is an empty list. The keys are text, unlike the number in
    // `scGet`.
    virtual void OnLootBoxRewardFinished(const std::string& lootBoxPurchaseID,
                                         const std::vector<std::string>& commonCardsGet,
                                         const std::vector<std::string>& rareCardsGet,
                                         const std::vector<std::string>& epicCardsGet,
                                         const std::vector<std::string>& legendaryCardsGet, int scGet,
                                         const std::string& keysGet, int itemNumber, int nbTaps,
                                         bool isAnimationSkipped) = 0;
};

}  // namespace orbika::sdk
