#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/data/enums.h"

namespace orbika {
class Archive;
}

// Named values, the boostables, and the named modifiers that change them, the boosters. Create a boostable before the
// boosters that name it.
namespace orbika::balance {

enum class EBoosterApplyMethod { None, Plus, Minus, Multiply, Divide, Percent, PercentMinus };
ORBIKA_ENUM(EBoosterApplyMethod, None, Plus, Minus, Multiply, Divide, Percent, PercentMinus)

enum class EBoosterState { None, Activated, Deactivated };
ORBIKA_ENUM(EBoosterState, None, Activated, Deactivated)

// An Active booster ends by itself after its duration. A Passive one stays until it is deactivated.
enum class EBoosterType { None, Active, Passive };
ORBIKA_ENUM(EBoosterType, None, Active, Passive)

struct BoosterConfig {
    std::vector<std::string> AffectedBoostableIds;
    std::string Id;
    double Value = 0;
    // Seconds.
    float Duration = 0;
    EBoosterType BoosterType = EBoosterType::None;
    EBoosterApplyMethod ApplyMethod = EBoosterApplyMethod::None;
    EBoosterState InitialState = EBoosterState::None;

    void Fields(Archive& a);
};

struct BoostableStateEventArgs {};
struct BoosterStateEventArgs {
    EBoosterState State;
};
struct BoosterValueEventArgs {
    double Value;
};

// A modifier.
class IBooster {
public:
    virtual ~IBooster() = default;

    virtual const std::string& Id() const = 0;
    virtual double Value() const = 0;
    virtual EBoosterState State() const = 0;
    virtual EBoosterType BoosterType() const = 0;
    virtual EBoosterApplyMethod ApplyMethod() const = 0;
    virtual float Duration() const = 0;
    virtual float ActiveTimeLeft() const = 0;
    virtual void ChangeValue(double value) = 0;

    Event<IBooster&, BoosterValueEventArgs> OnValueChangeHandler;
    Event<IBooster&, BoosterStateEventArgs> OnStateChangeHandler;
};

// A value that boosters may change. Its owner keeps the base, and asks again whenever the modifiers change.
class IBoostable {
public:
    virtual ~IBoostable() = default;

    virtual const std::string& Id() const = 0;
    // Sums first, then percentages, then factors, whatever the order of activation.
    virtual double ApplyToValue(double value) const = 0;

    Event<IBoostable&, BoostableStateEventArgs> OnBoostModifierChangeHandler;
};

// Both factories answer an id that is taken with an object that does nothing.
class IBoostableFactory {
public:
    virtual ~IBoostableFactory() = default;
    virtual std::shared_ptr<IBoostable> Create(const std::string& id) = 0;
};

class IBoosterFactory {
public:
    virtual ~IBoosterFactory() = default;
    // A timed booster that was running at the last quit is activated at once.
    virtual std::shared_ptr<IBooster> Create(const BoosterConfig& config) = 0;
};

// Applies and removes boosters, and times them.
class IBoosterService {
public:
    virtual ~IBoosterService() = default;

    // Activating a booster that is applied already changes nothing.
    virtual void Activate(IBooster& booster) = 0;
    virtual void Deactivate(IBooster& booster) = 0;
    // The timed boosters that are running.
    virtual std::vector<std::shared_ptr<IBooster>> GetActiveBoosters() const = 0;
    // All that change one value, in the order they apply.
    virtual std::vector<std::shared_ptr<IBooster>> GetActiveBoosters(const IBoostable& boostable) const = 0;
};

}  // namespace orbika::balance
