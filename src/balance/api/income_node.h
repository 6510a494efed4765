#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/data/enums.h"

namespace orbika {
class Archive;
}
namespace orbika::framework {
class ILoggerService;
}

namespace orbika::balance {

// An income or multiplier node counts while Active. For a write-off node it is the other way round: Inactive is paid
// up, and Active is due and not covered.
enum class ENodeState : uint8_t { Inactive, Active };
ORBIKA_ENUM(ENodeState, Inactive, Active)

struct IncomeNodeChangeEventArgs {
    double Value = 0;
    ENodeState NodeState = ENodeState::Inactive;
};

struct ResourceWithdrawEventArgs {
    std::string ResourceId;
    double Amount = 0;
};

// What is saved of a node.
struct SaveIncomeNodeData {
    // What the key of a node's save holds before its id.
    static constexpr const char* kSaveKeyPrefix = "IncomeGenerator-";

    std::string NodeId;
    double Deposit = 0;
    int Stacks = 0;
    float TimeToDeposit = 0;
    // The length of the cycle that TimeToDeposit counts down, which the next start carries its countdown from; none
    // in a record of an earlier build.
    float CycleDuration = 0;
    // The limit that the stacks were gathered under: a published one may be higher than the one at the next start.
    int StacksLimit = 0;

    void Fields(Archive& a);
};

// A countdown of a cycle of `from` seconds carried to one of `to` keeps its share of progress, so that the stack that
// it counts pays no more than the wait that it took.
float CarriedCountdown(float left, float from, float to);

// One generator, multiplier or consumer of a resource. It piles up stacks of income until it is full, and leaves the
// moving of the resource to its processor. Its times count processor ticks.
class IIncomeNode {
public:
    virtual ~IIncomeNode() = default;

    // What it is
    virtual const std::string& ResourceId() const = 0;
    virtual const std::string& NodeId() const = 0;
    virtual bool IsMultiplicator() const = 0;
    // Positive for income and multipliers. Otherwise the node is a "preface": one that writes its value off.
    virtual double IntentionVector() const = 0;
    bool IsPreface() const { return IntentionVector() <= 0; }
    virtual bool CanWriteOff() const = 0;

    // What it is worth. A change of value or state makes the processor work out its rate again.
    virtual double Value() const = 0;
    virtual double PredictedValue() const = 0;
    virtual double OfflineValue() const = 0;
    virtual float BonusWeightMultiplicator() const = 0;
    virtual double GetWeight() const = 0;
    virtual void SetNewValue(double value) = 0;
    virtual ENodeState CurrentState() const = 0;
    virtual void ChangeState(ENodeState state) = 0;

    // The length of one stack. A running countdown keeps its share of progress (CarriedCountdown).
    virtual float WithdrawDelay() const = 0;
    virtual void SetWithdrawDelay(float delay) = 0;

    // What waits to be collected
    virtual double Deposit() const = 0;
    virtual int Stacks() const = 0;
    int StacksLimit() const { return StackingAvailable ? StacksLimitWithCrew : 1; }
    double CalculatedIncome() const { return IsAccumulated ? Deposit() : Stacks() * IncomePerTick * WithdrawDelay(); }

    // Running it
    virtual void OnTick() = 0;
    // Collects the stacks.
    virtual void OnWithdraw() = 0;
    virtual void OnCrewSizeChanged(bool moduleIsNotEmpty) = 0;
    // The saved countdown waits for the first crew report, so that it outlasts the owner's set-up, and is then carried
    // from the cycle that it was saved under to the one in use.
    virtual void InsertDataFromSave(const std::optional<SaveIncomeNodeData>& data) = 0;
    virtual bool GenerationPaused() const = 0;
    virtual void PauseGeneration() = 0;
    virtual void ResumeGeneration() = 0;

    bool IsManualCollectable = false;
    bool IsAccumulated = true;
    bool IsFull = false;
    bool IsOfflineModified = false;
    bool StackingAvailable = false;
    int StacksLimitWithCrew = 0;
    float TimeToDeposit = 0;
    // The countdown of the stack in progress that a restored node holds where a limit lowered below its stacks leaves
    // it full: it runs on from there once there is room, and its save writes it meanwhile, so that neither a lowered
    // limit nor its end costs the stack that was counting. None while the node counts.
    float HeldTimeToDeposit = 0;
    // Written by the processor.
    double IncomePerTick = 0;
    // Where the income is reported to have come from.
    std::string ModuleName;
    std::string ModuleId;
    int ModuleLevel = 0;

    Event<> OnNodeModifiedAction;
    Event<> OnFull;
    Event<> OnStackCountChanged;
    Event<> OnStackStatusChanged;
    Event<> OnCollectable;
    Event<> OnAccumulationStarted;
    Event<> OnAccumulationStopped;
    Event<> OnTickEvent;
    Event<> OnGenerationPaused;
    Event<> OnGenerationResumed;
    // Tells whether the ratio is at least 1.
    Event<bool> OnTemporaryMultiplicationStarted;
    Event<> OnTemporaryMultiplicationStopped;
    Event<IIncomeNode&, ResourceWithdrawEventArgs> OnWithdrawHandler;
    Event<IIncomeNode&, IncomeNodeChangeEventArgs> OnNodeModifiedHandler;
};

// All of a node but its weight.
class AIncomeNode : public Object, public IIncomeNode {
public:
    const std::string& ResourceId() const final { return _resourceId; }
    const std::string& NodeId() const final { return _nodeId; }
    bool IsMultiplicator() const final { return _isMultiplicator; }
    double IntentionVector() const final { return _intentionVector; }
    bool CanWriteOff() const final;

    double Value() const final { return _value; }
    double PredictedValue() const final { return _predictedValue; }
    double OfflineValue() const final { return _offlineValue; }
    float BonusWeightMultiplicator() const final { return _bonusWeightMultiplicator; }
    void SetNewValue(double value) final;
    void SetNewValueAndBonus(double value, float bonus);
    void SetNewPredictedValue(double value) { _predictedValue = value; }
    void SetNewOfflineValue(double value, bool offlineModifierActive);
    ENodeState CurrentState() const final { return _currentState; }
    void ChangeState(ENodeState state) final;

    // The owner times the multiplier. Its end shows in the rate only at the node's next change.
    bool IsTemporaryMultiplicator() const { return _isTemporaryMultiplicator; }
    float TemporaryMultiplicator() const { return _temporaryMultiplicator; }
    void StartTemporaryMultiplication(float ratio, float duration);
    void StopTemporaryMultiplication();

    float WithdrawDelay() const final { return _withdrawDelay; }
    void SetWithdrawDelay(float delay) final;
    double Deposit() const final { return _deposit; }
    int Stacks() const final { return _stacks; }

    void OnTick() final;
    void OnWithdraw() final;
    void OnCrewSizeChanged(bool moduleIsNotEmpty) final;
    void InsertDataFromSave(const std::optional<SaveIncomeNodeData>& data) final;
    bool GenerationPaused() const final { return _generationPaused; }
    void PauseGeneration() final;
    void ResumeGeneration() final;

protected:
    AIncomeNode(std::string_view resourceId, double value, double intentionVector, std::string moduleName,
                std::string moduleId, int moduleLevel, framework::ILoggerService& logger, bool isMultiplication);
    virtual void OnNodeModified();

private:
    void DepositStack();
    // The saved countdown, carried to the cycle in use; none once taken.
    float TakeSavedCountdown();
    // Counts again where it was held, else a whole cycle.
    void CountAgain();

    std::string _resourceId;
    std::string _nodeId;
    bool _isMultiplicator;
    double _intentionVector;
    ENodeState _currentState;
    double _value;
    double _predictedValue = 0;
    double _offlineValue = 0;
    float _bonusWeightMultiplicator = 1;
    bool _isTemporaryMultiplicator = false;
    float _temporaryMultiplicator = 1;

    float _withdrawDelay = 0;
    float _savedTimeToDeposit = 0;
    float _savedCycle = 0;
    // In seconds of the scene's clock, unlike the other times.
    float _nextWriteOff = 0;
    double _deposit = 0;
    int _stacks = 0;
    bool _generationPaused = false;

    Ref<framework::ILoggerService> _logger;
};

// The id by which a resource's nodes find its processor: the name of its type, such as "SoftCurrency".
template <class TResource>
std::string ResourceIdOf() {
    return std::string(TypeId::Of<TResource>().Name());
}

// A node of the resource TResource. An income or multiplier node starts Inactive.
template <class TResource>
class IncomeNode : public AIncomeNode {
public:
    IncomeNode(double value, double intentVector, std::string moduleName, std::string moduleId, int moduleLevel,
               bool isMultiplication, framework::ILoggerService& logger)
        : AIncomeNode(ResourceIdOf<TResource>(), value, intentVector, std::move(moduleName), std::move(moduleId),
                      moduleLevel, logger, isMultiplication) {}

    double GetWeight() const override {
        if (CurrentState() == ENodeState::Inactive || IsPreface()) return 0;
        return Value() * IntentionVector() * TemporaryMultiplicator();
    }
};

}  // namespace orbika::balance
