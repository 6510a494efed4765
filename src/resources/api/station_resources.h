#pragma once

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
    // The accepted part of every deposit. The HUD takes one for each "+N" that it shows.
    std::deque<float> LastIncomeAmount;

    // The signed change that was asked for, and the size of a change of capacity.
    Event<float> OnAmountChanged;
    Event<float> OnMaxAmountChanged;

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

}  // namespace orbika::resources
