/*
 * Decides when the attribution SDK may start, and passes events, the advertising id and opt-outs
 * on to it. There are two ways to a start: Start() on a first launch that the consent record
 * allows, and otherwise ConsentUpdate() once consent is there. Both end in InitializeSDK(), whose
 * _isInit flag makes later consent updates opt out instead of starting again.
 */
#include "sdk/acquisition/acquisition_module.h"

#include "engine/data/numbers.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "sdk/core/implementations.h"
#include "sdk/core/morvix_sdk_core.h"
#include "sdk/ids/id_holders.h"

namespace orbika::sdk {

void AcquisitionSDK::SetIDHolder(const Ref<InternalIDHolder>& holder) { _idHolder = holder; }

// Only logs. A wrapper that holds subscriptions of its own overrides it.
void AcquisitionSDK::Unsubscribe() { MorvixLog::Debug("[Unsubscribe] Calling from AcquisitionSDK"); }

void AcquisitionModule::OnCreate() {
    // The pointer stays null when no SDK is found, which is why the methods below check it before
    // use.
    _acquisitionSDK = Global<Implementations<AcquisitionSDK>>().CreateFirst(
        "[Acquisition]", "At least one acquisition SDK detected and number of acquisition",
        "No acquisition SDK detected");
}

void AcquisitionModule::Start() {
    // Any value but 0 means that the install has been dealt with, so this launch leaves the start
    // to ConsentUpdate().
    if (CurrentHost().Preferences().GetInt(kInstallTrackedKey) != 0) {
        return MorvixLog::Debug("[Acquisition] Not first launch, not initializing Acquisition SDK yet");
    }
    // A wipe of the preferences makes any start look like the first one; the consent record outlasts it.
    if (!Core().MayTrack(kIdentifier)) {
        return MorvixLog::Debug(
            "[Acquisition] First launch, but no consent to initialize AcquisitionSDK: waiting for it");
    }
    MorvixLog::Debug("[Acquisition] First launch, initializing AcquisitionSDK");
    // This path runs without a consent update, so the status is set by hand before the SDK starts.
    ConsentStatut = true;
    InitializeSDK();
}

void AcquisitionModule::InitializeSDK() {
    if (!_acquisitionSDK)
        return MorvixLog::Warning("[Acquisition] Acquisition Module initialization failed : AcquisitionSDK is null");

    // The holder goes in before InitSDK(), because the SDK reads its keys from it there.
    _acquisitionSDK->SetIDHolder(Core().GetSettings().IDHolder);
    _acquisitionSDK->InitSDK();
    // Reached only with an SDK present, so ConsentUpdate() can call OptOutSDK() without a null
    // check once the flag is set.
    _isInit = true;
    MorvixLog::Info("[Acquisition] Acquisition Module is initialized");
}

void AcquisitionModule::ConsentUpdate(bool status) {
    ConsentStatut = status;
    MorvixLog::Debug("[Acquisition][Consent] Acquisition Module : Consent is {} before SDK Initialisation",
                     ToString(status));
    // After the start an update can only opt out. Granting consent again does not run InitSDK() a
    // second time.
    if (_isInit) {
        if (!MayTrack()) _acquisitionSDK->OptOutSDK();
        return;
    }

    MorvixLog::Debug("[Acquisition] Try Initialize Acquisition SDK : Consent Status = {}", ToString(status));
    if (MayTrack()) return InitializeSDK();
    MorvixLog::Debug("[Acquisition] Acquisition SDK not initialize because module does not have consent");
}

void AcquisitionModule::TrackEvent(const std::string& eventName, const framework::TextParameters& parameters) {
    if (!_acquisitionSDK)
        return MorvixLog::Warning("[Acquisition] Acquisition Module Tracking failed : AcquisitionSDK is null");
    if (!MayTrack()) return MorvixLog::Debug("[Acquisition] Event not tracked because module does not have consent.");
    _acquisitionSDK->TrackEvent(eventName, parameters);
}

void AcquisitionModule::IDFAUpdate(const std::string& idfa) {
    MorvixLog::Debug("[Acquisition][IDFA] In AcquisitionModule, called IDFAUpdate before ConsentUpdate");
    // UpdateIDFA does nothing in the base class, so an SDK without a use for the id need not
    // override it.
    if (_acquisitionSDK) _acquisitionSDK->UpdateIDFA(idfa);
}

void AcquisitionModule::Unsubscribe() {
    MorvixLog::Debug("[Unsubscribe] Calling from AcquisitionModule");
    StopAllRoutines();
    if (_acquisitionSDK) _acquisitionSDK->Unsubscribe();
}

}  // namespace orbika::sdk
