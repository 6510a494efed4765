#pragma once

#include "engine/core/event.h"

namespace orbika::framework {

// Whether a context's boot has come far enough for its views to start.
class IContextStateModel {
public:
    virtual ~IContextStateModel() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;

    Event<> OnInitialized;
};

class DefaultContextStateModel : public IContextStateModel {
public:
    bool IsInitialized() const override { return _isInitialized; }
    void Initialize() override {
        _isInitialized = true;
        OnInitialized.Invoke();
    }

private:
    bool _isInitialized = false;
};

}  // namespace orbika::framework
