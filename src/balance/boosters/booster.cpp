/*
 * Runs a number through an ordered list of boosters and holds the state of each one. A Boostable
 * sorts a booster in by stage when it is added, so ApplyToValue only walks the list and reads the
 * present values. A Booster changes its own fields, then raises an event; it does not touch the
 * lists, so whoever activates it must also add it to its boostables.
 */
#include "balance/boosters/booster.h"

#include <algorithm>

#include "engine/records/archive.h"
#include "framework/services/logging.h"

namespace orbika::balance {
namespace {

// A float on purpose: the tuning of percentages was made with its rounding.
constexpr float kOnePercent = 0.01f;

// The modifiers apply in this order.
enum class ModifierStage { Basic, Percent, Other, Never };

// A booster's stage must not change while it is listed, because the list is sorted only by where
// each entry goes in.
ModifierStage StageOf(const std::shared_ptr<IBooster>& booster) {
    switch (booster->ApplyMethod()) {
        case EBoosterApplyMethod::Plus:
        case EBoosterApplyMethod::Minus: return ModifierStage::Basic;
        case EBoosterApplyMethod::Percent:
        case EBoosterApplyMethod::PercentMinus: return ModifierStage::Percent;
        case EBoosterApplyMethod::Multiply:
        case EBoosterApplyMethod::Divide: return ModifierStage::Other;
        default: return ModifierStage::Never;
    }
}

double Boost(double value, const IBooster& booster) {
    switch (booster.ApplyMethod()) {
        case EBoosterApplyMethod::Plus: return value + booster.Value();
        case EBoosterApplyMethod::Minus: return value - booster.Value();
        // Percentages compound: each is taken of the value as the boosters before it left it, so
        // two of 10 turn 100 into 110 and then about 121.
        case EBoosterApplyMethod::Percent: return value + value * kOnePercent * booster.Value();
        case EBoosterApplyMethod::PercentMinus: return value - value * kOnePercent * booster.Value();
        case EBoosterApplyMethod::Multiply: return value * booster.Value();
        case EBoosterApplyMethod::Divide: return value / booster.Value();
        default: return value;
    }
}

std::string NullId(int idx, const std::string& id) { return fmt::format("null-{}-{}", idx, id); }

}  // namespace

void BoosterConfig::Fields(Archive& a) {
    a("AffectedBoostableIds", AffectedBoostableIds);
    a("Id", Id);
    a("Value", Value);
    a("Duration", Duration);
    a("BoosterType", BoosterType);
    a("ApplyMethod", ApplyMethod);
    a("InitialState", InitialState);
}

Booster::Booster(BoosterConfig config)
    : _config(std::move(config)), _state(_config.InitialState), _activeTimeLeft(_config.Duration) {}

std::shared_ptr<Booster> Booster::Null(int idx, const std::string& id) {
    return std::make_shared<Booster>(BoosterConfig{.AffectedBoostableIds = {}, .Id = NullId(idx, id)});
}

void Booster::ChangeValue(double value) {
    _config.Value = value;
    OnValueChangeHandler.Invoke(*this, {value});
}

void Booster::Activate() { SetState(EBoosterState::Activated); }

void Booster::Deactivate() {
    // Rewound before the event, so that listeners see the full duration. Activate leaves the time
    // alone, which lets a restored time survive it.
    _activeTimeLeft = _config.Duration;
    SetState(EBoosterState::Deactivated);
}

void Booster::SetState(EBoosterState state) {
    _state = state;
    OnStateChangeHandler.Invoke(*this, {state});
}

std::shared_ptr<Boostable> Boostable::Null(int idx, const std::string& id) {
    return std::make_shared<Boostable>(NullId(idx, id));
}

double Boostable::ApplyToValue(double value) const {
    for (const auto& booster : _modifiers) value = Boost(value, *booster);
    return value;
}

// Boosters of one stage keep their order of arrival. Multiply 2, Percent 20 and Plus 10, added in
// that order, are listed in reverse: 100 becomes 110, then about 132, then about 264. The caller
// must not add a booster twice, as it would count twice.
void Boostable::ApplyModifier(const std::shared_ptr<IBooster>& booster) {
    const ModifierStage stage = StageOf(booster);
    if (stage != ModifierStage::Never)
        _modifiers.insert(std::ranges::upper_bound(_modifiers, stage, {}, StageOf), booster);
}

// Matches the pointer, not the id, and takes out one entry.
void Boostable::CancelModifier(const std::shared_ptr<IBooster>& booster) {
    if (const auto found = std::ranges::find(_modifiers, booster); found != _modifiers.end()) {
        _modifiers.erase(found);
    } else if (Logger) {
        Json described = Json::Object();
        described.Set("Id", booster->Id());
        described.Set("Value", booster->Value());
        described.Set("ApplyMethod", ToJson(booster->ApplyMethod()));
        Logger->PrintLog("Can not Cancel " + described.ToText(), LogType::Warning);
    }
}

}  // namespace orbika::balance
