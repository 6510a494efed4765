#include "sdk/consent/user_consent_feature.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "platform/device.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "sdk/consent/consent_requests.h"
#include "sdk/core/implementations.h"
#include "sdk/core/morvix_sdk_core.h"
#include "sdk/files/sdk_files.h"

namespace orbika::sdk {
namespace {

constexpr const char* kNoLaw = "NONE";
constexpr const char* kEarlierConsentKey = "sdkbundle_gdpr_agreement";

// Whether the player accepted the dialogue of an earlier generation of the SDK.
bool WasGDPRCompliant() { return CurrentHost().Preferences().GetInt(kEarlierConsentKey) == 1; }

// The earlier generation's answer stands only where this one has none of its own: a later answer, a refusal too, is
// newer, and so is a folder where this game has run, whose record the player may have deleted to be asked again. Once
// the record holds an answer, the mark is retired (UserConsentFeature::SaveRecord).
// A record that cannot be read may hold an answer: the mark waits for a start that reads it.
bool TakesEarlierAnswer(const ConsentData& record) {
    if (record.Status != ConsentStatus::UNKNOWN || record.IsUnread || !WasGDPRCompliant()) return false;
    if (CurrentHost().Device().IsNewInstallation) return true;
    CurrentHost().Preferences().DeleteKey(kEarlierConsentKey);
    MorvixLog::Debug("[Consent] The earlier generation's consent counts only where this game has never run");
    return false;
}

void ReportPromptClosed(AuthorizationStatus status) {
    constexpr const char* kClosedKey = "IDFA_POPUP_CLOSED";
    platform::Preferences& preferences = CurrentHost().Preferences();
    if (preferences.GetInt("FIRST_IDFA_POPUP_DISPLAY") != 1 || preferences.GetInt(kClosedKey) != 0) return;

    preferences.SetInt(kClosedKey, 1);
    MorvixSDKCore::Instance()->TrackATTClosed(preferences.GetString("timestamp_att_popup", "0"),
                                              status == AuthorizationStatus::AUTHORIZED ? 1 : 0);
    preferences.SetString(kAuthorizationStatusKey, EnumName(status));
    MorvixLog::Debug("[IDFA] Set IDFA_POPUP_CLOSED to 1");
}

}  // namespace

// Set-up

void UserConsentFeature::OnCreate() { ConsentFileManager::LoadConsent(*_userData); }

void UserConsentFeature::Start() {
    MorvixLog::Debug("[Consent] Start UserConsent = ManagedLaw is null ? False");
    for (const auto& law : Global<Implementations<ConsentLaw>>().Entries) {
        MorvixLog::Debug("[Consent] Variable Find with ConsentLaw Type = {}", law.Type.Name());
    }
    for (const auto& [identifier, module] : _modulesList) {
        if (!module.As<ModuleWithIDFA>()) continue;
        MorvixLog::Debug("[Consent] Variable Find with ModuleWithIDFA Type = {}", module->TypeName());
    }
}

void UserConsentFeature::InitModuleList(const std::vector<Ref<ModuleWithConsent>>& templates, bool grantFullConsent,
                                        LawBehaviour lawForTest) {
    const bool isEarlierAnswer = TakesEarlierAnswer(*_userData);
    const bool isForced = isEarlierAnswer || grantFullConsent;
    if (isForced) {
        MorvixLog::Info("[Consent] UserConsentModule initialize with full Consent");
        ForceGrant();
    }
    ApplyLawBehaviour(lawForTest);

    // Where no law applies, a module that the answer does not name is granted; elsewhere it waits for an answer.
    const bool defaultConsent = isForced || _userData->IsFree();
    for (const Ref<ModuleWithConsent>& module : templates) {
        if (!module) {
            MorvixLog::Warning("[Consent] Module is null");
            continue;
        }
        AddModule(module);
        if (_userData->ModuleStatus.TryAdd(module->Identifier(), defaultConsent)) {
            _unnamedModules.push_back(module->Identifier());
        } else {
            MorvixLog::Debug("[Consent] Module {} already in ModuleStatus Dict", module->Identifier());
        }
    }
    // In the group that leaves this game's first files in the folder, so that no start finds them without the answer
    // that they end the earlier generation's for.
    if (isEarlierAnswer) SaveRecord();

    if (_protocol) return ProcessConsent();
    MorvixLog::Warning("[Consent] Protocol not set yet. ProcessConsent will be called when SetProtocol is called");
}

void UserConsentFeature::AddModule(const Ref<ModuleWithConsent>& module) {
    const bool isNew = !_modulesList.GetOr(module->Identifier());
    _modulesList.Set(module->Identifier(), module);
    MorvixLog::Debug("[IDFA] AddModule, Module class {}", module->TypeName());
    if (!module.As<ModuleWithIDFA>()) return;
    MorvixLog::Debug("[IDFA] class {} use IDFA", module->TypeName());
    if (isNew) MorvixLog::Debug("[IDFA] identifier added in list");
}

void UserConsentFeature::ForceGrant() {
    _userData->Status = ConsentStatus::OPTIN;
    _userData->ApplicableLaw = kNoLaw;
    for (auto& [module, consent] : _userData->ModuleStatus) consent = true;
}

void UserConsentFeature::ApplyLawBehaviour(LawBehaviour lawForTest) {
    if (lawForTest == LawBehaviour::DEFAULT || !_userData->ApplicableLaw.empty()) {
        return MorvixLog::Debug("[Consent] Law behaviour is DEFAULT or user already has law set");
    }
    _userData->ApplicableLaw = EnumName(lawForTest);
}

void UserConsentFeature::SetProtocol(ConsentLawProtocol& protocol) {
    _protocol = protocol;
    ProcessConsent();
}

void UserConsentFeature::Unsubscribe() {
    MorvixLog::Debug("[Unsubscribe] Calling from UserConsentModule");
    _protocol = nullptr;
    StopAllRoutines();
}

// The decision

void UserConsentFeature::ProcessConsent() {
    if (!_userData->ApplicableLaw.empty() || _userData->Status == ConsentStatus::OPTIN) return ManageConsentLaw();

    const auto onFound = [this](const IPLocApplicableLaw& answer) {
        MorvixLog::Info("[Consent] Law detected with Geolocation : {}", answer.Law);
        // The law only: the answer that the record holds, an opt-out too, stands.
        _userData->ApplicableLaw = answer.Law;
        SaveRecord();
        ManageConsentLaw();
    };
    const auto onFailed = [this] {
        MorvixLog::Warning("[Consent] Can't get Geolocation from server");
        ManageConsentLaw();
    };
    GetObject().AddComponent<IPGeolocationRequest>().GeolocateUser({this, onFound}, {this, onFailed});
}

void UserConsentFeature::ManageConsentLaw() {
    MorvixLog::Debug("[Consent] managedLaw is null ? {}", FindLaw() ? "False" : "True");
    if (_userData->GrantsEverything()) {
        MorvixLog::Debug("[Consent] No Law concerned for this user");
        ForceGrant();
    } else if (_userData->IsFree()) {
        // The lookup may have told the law after the modules that the answer does not name were entered.
        MorvixLog::Debug("[Consent] No Law concerned for this user, whose answer stands");
        for (const std::string& module : _unnamedModules) _userData->ModuleStatus.Set(module, true);
    }
    if (_userData->Status != ConsentStatus::UNKNOWN || !AskPlayer())
        UpdateOpt(_userData->ModuleStatus, _userData->Status);
    Global<UserConsentEvents>().UserConsentInitialized.Invoke();
}

const Implementations<ConsentLaw>::Entry* UserConsentFeature::FindLaw() const {
    const std::string name = _userData->ApplicableLaw + "ConsentLaw";
    const auto& entries = Global<Implementations<ConsentLaw>>().Entries;
    const auto found = std::ranges::find(entries, name, [](const auto& entry) { return entry.Type.Name(); });
    return found == entries.end() ? nullptr : &*found;
}

std::unique_ptr<ConsentLaw> UserConsentFeature::CreateLaw() {
    const Implementations<ConsentLaw>::Entry* entry = FindLaw();
    if (!entry) return nullptr;
    MorvixLog::Debug("[Consent] Law {} is managed in Bundle", entry->Type.Name());
    std::unique_ptr<ConsentLaw> law = entry->Create();
    law->SetCallback({this, &UserConsentFeature::TakeAnswer});
    return law;
}

bool UserConsentFeature::AskPlayer() {
    const std::unique_ptr<ConsentLaw> law = CreateLaw();
    if (!law) return false;
    MorvixLog::Debug("[Consent] ClassName: {}", NameOf(typeid(*law)));
    MorvixLog::Debug("[Consent] User consent set to UNKNOWN");
    return law->DisplayConsentPopup(SharedConsents());
}

void UserConsentFeature::TriggerOptOutPopup() {
    if (const std::unique_ptr<ConsentLaw> law = CreateLaw()) law->DisplayOptOutPopup(SharedConsents());
}

// What the player answers in a popup is newer than anything that a record which could not be read holds, so it takes
// that record's place. Nothing else is written over such a record.
void UserConsentFeature::TakeAnswer(const ModuleConsents& modulesConsent, ConsentStatus status) {
    if (_userData->IsUnread) {
        ConsentFileManager::ReplaceUnread();
        _userData->IsUnread = false;
    }
    UpdateOpt(modulesConsent, status);
}

void UserConsentFeature::UpdateOpt(const ModuleConsents& modulesConsent, ConsentStatus status) {
    LaunchUpdateConsent(modulesConsent, status);

    const Ref<IDFATrackerFeature> tracker = GetObject().GetComponent<IDFATrackerFeature>();
    if (!tracker || status == ConsentStatus::OPTOUT) return MorvixLog::Debug("[IDFA] IDFA Process not ask");
    MorvixLog::Debug("[IDFA] IDFA Process asked, call IDFATrackerFeature");
    tracker->SetIDFAInternal(*this);
    tracker->EnableIDFATracking();
}

void UserConsentFeature::LaunchUpdateConsent(const ModuleConsents& modulesConsent, ConsentStatus status) {
    ModuleConsents kept;
    for (const auto& [identifier, consent] : modulesConsent) {
        if (!_modulesList.GetOr(identifier)) {
            MorvixLog::Debug("[Consent] Module {} got removed. Need to delete it from SaveFile and userData",
                             identifier);
            MorvixLog::Debug("[Consent] Remove {} from user_data", identifier);
            continue;
        }
        MorvixLog::Debug("[Consent] Module {} is still here. No need to delete it", identifier);
        kept.Set(identifier, consent);
    }
    MorvixLog::Debug("[Consent] Module list {}", kept.size() == modulesConsent.size()
                                                     ? "did not changed"
                                                     : "changed. Need to update UserData with updated Dictionary");

    // The record first: it is the gate that the modules ask while they take the answer.
    _userData->ModuleStatus = kept;
    _userData->Status = status;
    SaveRecord();
    for (const auto& [identifier, consent] : kept) {
        const Ref<ModuleWithConsent> module = _modulesList.GetOr(identifier);
        // One module's failure must not keep the answer from the others, nor the boot waiting.
        Guard(identifier, [&module, granted = consent] { module->ConsentUpdate(granted); });
    }
}

// The record joins the frame's group of the files, with what the answer changed in the preferences in the same frame,
// so that a power cut keeps both or neither. The flag of an earlier generation counts once: a record that holds an
// answer, the flag's grant or one given since, retires it in that group, so that deleting the record asks again.
void UserConsentFeature::SaveRecord() {
    if (!ConsentFileManager::SaveConsent(*_userData)) return;
    platform::Preferences& preferences = CurrentHost().Preferences();
    if (_userData->Status == ConsentStatus::UNKNOWN || !preferences.HasKey(kEarlierConsentKey)) return;
    preferences.DeleteKey(kEarlierConsentKey);
    MorvixLog::Debug("[Consent] The earlier generation's consent is in the record now");
}

void UserConsentFeature::AuthorizationReceived(AuthorizationStatus status, const std::string& idfa) {
    MorvixLog::Debug("[IDFA] In UserConsentFeature, in AuthorizationReceived : {}, IDFA : {}", status, idfa);
    MorvixLog::Debug("[IDFA] Need to log is_att_elligible to : {}", status != AuthorizationStatus::LIMITED_AD_TRAFFIC);
    ReportPromptClosed(status);

    for (const auto& [identifier, module] : _modulesList) {
        if (const auto user = module.As<ModuleWithIDFA>()) user->IDFAUpdate(idfa);
    }
    if (_protocol) return _protocol->ConsentLawAccepted();
    MorvixLog::Warning("[IDFA] You need to use SetProtocol(ConsentLawProtocol protocol) to process consent");
}

}  // namespace orbika::sdk
