#pragma once

#include "balance/api/boosters.h"

namespace orbika::framework {
class ILoggerService;
}

namespace orbika::balance {

// A booster as its service drives it.
class Booster : public Object, public IBooster {
public:
    explicit Booster(BoosterConfig config);
    // What a refused creation gives: no type, method or value.
    static std::shared_ptr<Booster> Null(int idx, const std::string& id);

    const std::string& Id() const override { return _config.Id; }
    double Value() const override { return _config.Value; }
    EBoosterState State() const override { return _state; }
    EBoosterType BoosterType() const override { return _config.BoosterType; }
    EBoosterApplyMethod ApplyMethod() const override { return _config.ApplyMethod; }
    float Duration() const override { return _config.Duration; }
    float ActiveTimeLeft() const override { return _activeTimeLeft; }
    const std::vector<std::string>& AffectedBoostableIds() const { return _config.AffectedBoostableIds; }

    void ChangeValue(double value) override;
    void SetActiveTimeLeft(float value) { _activeTimeLeft = value; }
    void Activate();
    // Also rewinds its time.
    void Deactivate();

private:
    void SetState(EBoosterState state);

    BoosterConfig _config;
    EBoosterState _state;
    float _activeTimeLeft;
};

// A boostable as its service drives it. A booster counts for as long as it is listed here, whatever its state.
class Boostable : public Object, public IBoostable {
public:
    using Modifiers = std::vector<std::shared_ptr<IBooster>>;

    explicit Boostable(std::string id) : _id(std::move(id)) {}
    // What a refused creation gives: no booster ever reaches it.
    static std::shared_ptr<Boostable> Null(int idx, const std::string& id);

    const std::string& Id() const override { return _id; }
    double ApplyToValue(double value) const override;

    // In the order they apply.
    const Modifiers& ModifierList() const { return _modifiers; }
    void ApplyModifier(const std::shared_ptr<IBooster>& booster);
    void CancelModifier(const std::shared_ptr<IBooster>& booster);
    void OnAppliedModifierChange() { OnBoostModifierChangeHandler.Invoke(*this, {}); }

    Ref<framework::ILoggerService> Logger;

private:
    std::string _id;
    Modifiers _modifiers;
};

}  // namespace orbika::balance
