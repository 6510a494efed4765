#pragma once

#include "engine/scene/component.h"
#include "sdk/consent/consent_data.h"

namespace orbika {
class Archive;
}

namespace orbika::sdk {

// The base of the consent dialogues. They are drawn outside the game's window manager, edit the consents that they are
// given, and end by handing them in.
class ConsentLawPopup : public Component {
public:
    void Init(ConsentsUpdatedCallback callback, std::shared_ptr<ModuleConsents> currentModuleConsents) {
        _callback = std::move(callback);
        _moduleConsents = std::move(currentModuleConsents);
    }

protected:
    void ConcludeOptInContent() const { _callback(*_moduleConsents, ConsentStatus::OPTIN); }
    void ConcludeOptOutContent() const { _callback(*_moduleConsents, ConsentStatus::OPTOUT); }

    std::shared_ptr<ModuleConsents> _moduleConsents;

private:
    ConsentsUpdatedCallback _callback;
};

// The asset with the addresses that the dialogues link to, and the name of whoever asks for consent.
struct ConsentLinkHandler {
    std::string UrlLinkEula;
    std::string UrlLinkTermsOfUse;
    std::string UrlLinkPrivacyPolicy;
    std::string UrlCookiesPolicy;
    std::string UrlPartners;
    std::string EntityName;

    // Nothing when the asset is missing.
    static std::optional<ConsentLinkHandler> Load();
    void Fields(Archive& a);
};

}  // namespace orbika::sdk
