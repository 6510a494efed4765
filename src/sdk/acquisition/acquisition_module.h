#pragma once

#include <memory>

#include "framework/services/sdk_services.h"
#include "sdk/core/module_template.h"

namespace orbika::sdk {

class InternalIDHolder;

// The preference that is 0 until the install's conversion data has arrived, or failed to.
inline constexpr const char* kInstallTrackedKey = "is_first_launch_acquisition";

// Wraps one install-attribution service.
class AcquisitionSDK {
public:
    virtual ~AcquisitionSDK() = default;

    virtual void InitSDK() = 0;
    virtual void OptOutSDK() = 0;
    virtual void TrackEvent(const std::string& eventName, const framework::TextParameters& parameters) = 0;
    virtual void UpdateIDFA(const std::string& /*idfa*/) {}
    virtual void Unsubscribe();
    void SetIDHolder(const Ref<InternalIDHolder>& holder);

protected:
    Ref<InternalIDHolder> _idHolder;
};

// Reports the install and a few marketing events. On a first launch it starts at once, so that the install itself is
// attributed, where the consent record already allows it (no law applies, or the player has granted it); otherwise, as
// on later launches, it starts when a consent update grants it.
class AcquisitionModule : public ModuleWithConsent, public ModuleWithIDFA {
public:
    static constexpr const char* kIdentifier = "Acquisition";
    std::string Identifier() const override { return kIdentifier; }

    void TrackEvent(const std::string& eventName, const framework::TextParameters& parameters);
    void ConsentUpdate(bool status) override;
    void IDFAUpdate(const std::string& idfa) override;
    void Unsubscribe();

private:
    void OnCreate() override;
    void Start() override;
    void InitializeSDK();

    std::unique_ptr<AcquisitionSDK> _acquisitionSDK;
    bool _isInit = false;
};

}  // namespace orbika::sdk
