#pragma once

#include "engine/core/event.h"
#include "engine/injection/view.h"
#include "engine/tweens/tween.h"

namespace orbika::ui {

// A value that tells when it has really changed.
template <class T>
class ReactiveProperty {
public:
    explicit ReactiveProperty(T value) : _value(std::move(value)) {}

    const T& Value() const { return _value; }
    operator const T&() const { return _value; }
    void SetValue(T value) {
        if (value == _value) return;
        _value = std::move(value);
        OnValueChanged.Invoke(_value);
    }

    Event<T> OnValueChanged;

private:
    T _value;
};

// One condition for a HUD element to be seen.
class IHUDHiderDataSource {
public:
    virtual ~IHUDHiderDataSource() = default;
    virtual bool CanShow() const = 0;

    // The source, and whether the change should be animated.
    Event<IHUDHiderDataSource*, bool> OnValueChanged;
};

// Shows and hides an element, and gives the tween if it started one.
class IHUDHiderBehavior {
public:
    virtual ~IHUDHiderBehavior() = default;

    virtual bool IsVisible() const = 0;
    virtual Tween Show(bool animated) = 0;
    virtual Tween Hide(bool animated) = 0;
};

// Keeps an element visible exactly while all its conditions allow. `Show` and `Hide` hold until the next evaluation.
class IHUDHider : public IHUDHiderBehavior {
public:
    virtual bool CheckCanBeShow() = 0;
    // The condition must be an Object. A change that these cause is not animated.
    virtual void AddHiderCondition(IHUDHiderDataSource& condition) = 0;
    virtual void RemoveHiderCondition(IHUDHiderDataSource& condition) = 0;

    // Carries the visibility after every show and hide.
    Event<bool> StateChanged;
};

// The base of conditions that sit on the hider's object. Each allows at first.
class HUDHiderDataSource : public View, public IHUDHiderDataSource {
public:
    HUDHiderDataSource() {
        _canShow.OnValueChanged.Add(this, [this] { OnValueChanged.Invoke(this, Animated); });
    }

    bool CanShow() const override { return _canShow; }

    bool Animated = false;

protected:
    void SetCanShow(bool canShow) { _canShow.SetValue(canShow); }

private:
    ReactiveProperty<bool> _canShow{true};
};

}  // namespace orbika::ui
