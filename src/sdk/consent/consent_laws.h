#pragma once

#include "sdk/consent/consent_data.h"

namespace orbika::sdk {

// One privacy law and its dialogues, which edit the given consents in place. The law "X" is the class XConsentLaw.
class ConsentLaw {
public:
    virtual ~ConsentLaw() = default;

    void SetCallback(ConsentsUpdatedCallback updateCallback) { _updateCallback = std::move(updateCallback); }
    // Tells whether a popup is now open.
    virtual bool DisplayConsentPopup(const std::shared_ptr<ModuleConsents>& consents);
    virtual void DisplayOptOutPopup(const std::shared_ptr<ModuleConsents>& consents) = 0;

protected:
    ConsentsUpdatedCallback _updateCallback;
};

class GDPRConsentLaw : public ConsentLaw {
    void DisplayOptOutPopup(const std::shared_ptr<ModuleConsents>& consents) override;
};

class CCPAConsentLaw : public ConsentLaw {
    void DisplayOptOutPopup(const std::shared_ptr<ModuleConsents>&) override {}
};

}  // namespace orbika::sdk
