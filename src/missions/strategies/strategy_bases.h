#pragma once

#include <cmath>
#include <tuple>

#include "engine/core/signal.h"
#include "missions/api/mission_strategy.h"

// What the mission kinds have in common: watching one signal, and the ways they count.
namespace orbika::missions {

template <class... A>
std::tuple<A...> SignalArgumentsOf(const Signal<A...>*);

// Watches one signal while its mission runs; a signal that is not bound is not watched.
template <class Base, class SignalT, class Arguments = decltype(SignalArgumentsOf(static_cast<SignalT*>(nullptr)))>
class ASignalMission;

template <class Base, class SignalT, class... A>
class ASignalMission<Base, SignalT, std::tuple<A...>> : public Base {
public:
    void Unsubscribe() override {
        if (_signal) _signal->RemoveListeners(this);
    }

protected:
    void Subscribe() override {
        if (_signal) _signal->AddListener(this, [this](A... args) { OnSignal(args...); });
    }
    virtual void OnSignal(A... args) = 0;

    InjectOptional<SignalT> _signal{this};
};

// Adds one for every signal.
template <class Base, class SignalT>
class ACountSignalMission : public ASignalMission<Base, SignalT> {
protected:
    template <class... A>
    void Count(A&&...) {
        ++this->Save().CurrentValue;
        this->OnValueChanged();
    }
};

// Amounts from floating-point sources count in whole units.
inline double WholePart(double amount) { return std::trunc(amount); }

// A value taken from the game: set at start, at continue and on each relevant event, so progress is that value.
template <class Base>
class AAbsoluteMission : public Base {
protected:
    // None leaves the value as it was.
    virtual std::optional<double> Measure() = 0;
    void Remeasure() {
        if (const std::optional<double> value = Measure()) this->Save().CurrentValue = *value;
    }
    void Recount() {
        Remeasure();
        this->OnValueChanged();
    }
    void OnInitializeDefaultValue() override { Remeasure(); }
    void Loaded() override { Remeasure(); }
};

}  // namespace orbika::missions
