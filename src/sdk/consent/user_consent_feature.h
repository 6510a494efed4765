#pragma once

#include <vector>

#include "sdk/consent/consent_laws.h"
#include "sdk/consent/idfa_tracker.h"
#include "sdk/core/implementations.h"
#include "sdk/core/module_template.h"

namespace orbika::sdk {

// Decides at every start which law applies, asks a player who has never answered, tells each module whether it may
// track, and keeps the record in the consent file.
class UserConsentFeature : public Component, public IIDFAInternal {
public:
    const ConsentData& UserData() const { return *_userData; }

    // The decision starts once both of these have been called.
    void InitModuleList(const std::vector<Ref<ModuleWithConsent>>& templates, bool grantFullConsent,
                        LawBehaviour lawForTest);
    void SetProtocol(ConsentLawProtocol& protocol);

    // The only way to change an answer.
    void TriggerOptOutPopup();
    void Unsubscribe();

private:
    void OnCreate() override;
    void Start() override;
    void AddModule(const Ref<ModuleWithConsent>& module);
    void ForceGrant();
    void ApplyLawBehaviour(LawBehaviour lawForTest);

    // The decision, in order
    void ProcessConsent();
    void ManageConsentLaw();
    bool AskPlayer();
    void TakeAnswer(const ModuleConsents& modulesConsent, ConsentStatus status);
    void UpdateOpt(const ModuleConsents& modulesConsent, ConsentStatus status);
    void LaunchUpdateConsent(const ModuleConsents& modulesConsent, ConsentStatus status);
    void SaveRecord();
    void AuthorizationReceived(AuthorizationStatus status, const std::string& idfa) override;

    // Null for a law without dialogues.
    const Implementations<ConsentLaw>::Entry* FindLaw() const;
    std::unique_ptr<ConsentLaw> CreateLaw();
    std::shared_ptr<ModuleConsents> SharedConsents() const { return {_userData, &_userData->ModuleStatus}; }

    // Shared with the popups, which edit its consents in place.
    std::shared_ptr<ConsentData> _userData = std::make_shared<ConsentData>();
    OrderedMap<std::string, Ref<ModuleWithConsent>> _modulesList;
    // The modules that the stored record did not name.
    std::vector<std::string> _unnamedModules;
    Ref<ConsentLawProtocol> _protocol;
};

}  // namespace orbika::sdk
