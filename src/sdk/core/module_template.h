#pragma once

#include <string>

#include "engine/scene/component.h"

namespace orbika::sdk {

class MorvixSDKCore;

// One of the SDK's modules, which the facade creates as a child of its own object.
class ModuleTemplate : public Component {
public:
    virtual std::string Identifier() const = 0;
    void SetBundleCore(MorvixSDKCore& core) { _core = &core; }

protected:
    // Not known yet in OnCreate. The facade outlives its children.
    MorvixSDKCore& Core() const { return *_core; }

private:
    MorvixSDKCore* _core = nullptr;
};

// A module that may track the player only with their consent.
class ModuleWithConsent : public ModuleTemplate {
public:
    virtual void ConsentUpdate(bool status) = 0;

    // False until the first update.
    bool ConsentStatut = false;

protected:
    // Whether the module may track now: its last update granted it, and so does the consent gate.
    bool MayTrack() const;
};

// A module that takes the device's advertising identifier.
class ModuleWithIDFA {
public:
    virtual ~ModuleWithIDFA() = default;
    virtual void IDFAUpdate(const std::string& idfa) = 0;
};

}  // namespace orbika::sdk
