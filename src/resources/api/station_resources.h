#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/event.h"

namespace orbika::resources {

// An amount of power, oxygen or food, and the room for it. Only the resource manager changes the two.
class AStationResource {
public:
    virtual ~AStationResource() = default;

    const std::string Id;
    float Amount;
    float MaxAmount;
    // The room that the game's own configs give the station's storage as the start rebuilt it, at the levels that
    // their records hold: a saved amount up to it is the player's, whatever room a published config gives.
    float BuiltInRoom = 0;
    // The room that the saved stock was gathered in, as the last save wrote it: a stock kept above a smaller room
    // since then is the player's too. It comes down with the stock at each save, never below the rooms that stand.
    float GatheredRoom = 0;
    // The accepted part of every deposit. The HUD takes one for each "+N" that it shows.
    std::deque<float> LastIncomeAmount;

    // The room that an amount is kept up to and that time away leaves its share of: the largest of the room, the one
    // that the game's own configs give and the one that the stock was gathered in, so that a published config of less
    // room takes no stock, nor does the game's own after a published one of more.
    float KeptRoom() const { return std::max({MaxAmount, BuiltInRoom, GatheredRoom}); }

    // The share of the capacity that an amount takes, from 0 to 1.
    float ShareOf(float amount) const { return MaxAmount > 0 ? std::clamp(amount / MaxAmount, 0.0f, 1.0f) : 0; }

    // The signed change that was asked for, and the size of a change of capacity.
    Event<float> OnAmountChanged;
    Event<float> OnMaxAmountChanged;
    // True while OnAmountChanged tells of stock that a save put back in play, which nothing on the station made now:
    // what counts the stock made passes it over, and what shows the stock shows it at once. Set by the manager alone.
    bool IsPuttingBack = false;

protected:
    AStationResource(std::string id, float maxAmount, float initAmount)
        : Id(std::move(id)), Amount(initAmount), MaxAmount(maxAmount) {
        const bool isSound = initAmount >= 0 && maxAmount > 0 && initAmount <= maxAmount;
        if (!isSound) throw std::invalid_argument("Incorrect Station Resource construction parameters");
    }
};

struct PowerStationResource : AStationResource {
    static constexpr const char* kId = "power";
    PowerStationResource(float maxAmount, float initAmount) : AStationResource(kId, maxAmount, initAmount) {}
};

struct OxygenStationResource : AStationResource {
    static constexpr const char* kId = "oxygen";
    OxygenStationResource(float maxAmount, float initAmount) : AStationResource(kId, maxAmount, initAmount) {}
};

struct FoodStationResource : AStationResource {
    static constexpr const char* kId = "food";
    FoodStationResource(float maxAmount, float initAmount) : AStationResource(kId, maxAmount, initAmount) {}
};

// A stock, a room or a change of either as the HUD writes it: the whole figure of the interface
// (`ModifiedStringFormatter::ToWholeFigure`, "3T" past a million) of the float read as it is written and rounded, since
// its figures past its own tell nothing (the float nearest a trillion is a little less).
std::string StockFigure(float amount);

// Owns the station's resources for as long as the game runs.
class IStationResourceStorage {
public:
    virtual ~IStationResourceStorage() = default;

    // False for none, and for a second one with the same id.
    virtual bool TryRegisterResource(std::shared_ptr<AStationResource> resource) = 0;

    // Null when there is none.
    virtual AStationResource* GetStationResource(std::string_view resourceId) const = 0;
    template <class Kind>
    AStationResource* GetStationResource() const {
        return GetStationResource(Kind::kId);
    }
};

// A resource as it is after a change.
struct StationResourceManagerChangedEventArgs {
    AStationResource* ResourceType = nullptr;
    float Amount = 0;
    float Capacity = 0;
};

// The one place where amounts and capacities change. An operation that fails changes nothing.
class IStationResourceManager {
public:
    virtual ~IStationResourceManager() = default;

    // What does not fit is lost, and a negative amount fails. The first returns the part that fitted and notes it for
    // the HUD; the second is for rewards.
    virtual float Deposit(AStationResource& resource, float amount, Callback<> onSuccess = {},
                          Callback<> onFail = {}) = 0;
    virtual void InstantDeposit(AStationResource& resource, float amount, Callback<> onSuccess = {},
                                Callback<> onFail = {}) = 0;
    // All or nothing. A negative amount is ignored.
    virtual void Withdraw(AStationResource& resource, float amount, Callback<> onSuccess = {},
                          Callback<> onFail = {}) = 0;
    // Brings an amount above `most` down to exactly that, as a saved stock is put back; one within it stays.
    virtual void HoldTo(AStationResource& resource, float most) = 0;

    // Both ignore a null resource.
    virtual void IncreaseMaxAmountBy(AStationResource* resource, float value, Callback<> onSuccess = {}) = 0;
    virtual void DecreaseMaxAmountBy(AStationResource* resource, float value, Callback<> onSuccess = {},
                                     Callback<> onFail = {}) = 0;

    Event<const StationResourceManagerChangedEventArgs&> OnStationResourceManagerChangedEvent;
};

struct ResourceConsumerChangedEventArgs {
    AStationResource* StationResource = nullptr;
    // Its whole consumption per minute: a stock below that is critical.
    float CriticalValue = 0;
};

}  // namespace orbika::resources
