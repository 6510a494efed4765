#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/data/ordered_map.h"
#include "framework/services/null_object.h"

// The small services of the SDK, apart from ads and analytics.
namespace orbika::framework {

using TextParameters = OrderedMap<std::string, std::string>;

namespace Acquisition {

// Sends install-attribution events.
class IAcquisition {
public:
    virtual ~IAcquisition() = default;
    virtual void TrackEvent(const std::string& eventName, const TextParameters& parameters) = 0;
};

class NullAcquisition : public NullObject, public IAcquisition {
public:
    void TrackEvent(const std::string&, const TextParameters&) override { PrintDebugWarning(); }
};

}  // namespace Acquisition

namespace SDKBundle {

// The SDK bundle's own way to send install-attribution events.
class IAcquisition {
public:
    virtual ~IAcquisition() = default;
    virtual void AcquisitionTrackEvent(const std::string& eventName, const std::string& parameter,
                                       const std::string& value) = 0;
    virtual void AcquisitionTrackEvent(const std::string& eventName, const TextParameters& eventParameters) = 0;
};

class NullAcquisition : public NullObject, public IAcquisition {
public:
    void AcquisitionTrackEvent(const std::string&, const std::string&, const std::string&) override {
        PrintDebugWarning();
    }
    void AcquisitionTrackEvent(const std::string&, const TextParameters&) override { PrintDebugWarning(); }
};

}  // namespace SDKBundle

// What the sign-in service and the adapter beneath it both offer.
class IAuthenticationOperations {
public:
    virtual ~IAuthenticationOperations() = default;

    virtual std::string PlayerId() const = 0;
    // Starts signing in. The boot waits for one of the two events.
    virtual void Initialize() = 0;

    Event<> OnInitialized;
    Event<> OnInitializationFailed;
};

class IAuthenticationService : public IAuthenticationOperations {};

class IAuthenticationAdapter : public IAuthenticationOperations {
public:
    virtual void GetSessionToken(const std::string& id) = 0;
};

// Reports success at once, which keeps the boot moving.
template <class Interface>
class NullAuthentication : public NullObject, public Interface {
public:
    std::string PlayerId() const override { return Neutral<std::string>(); }
    void Initialize() override {
        PrintDebugWarning();
        this->OnInitialized.Invoke();
    }
};

class NullAuthenticationService : public NullAuthentication<IAuthenticationService> {};

class NullAuthenticationAdapter : public NullAuthentication<IAuthenticationAdapter> {
public:
    void GetSessionToken(const std::string&) override { PrintDebugWarning(); }
};

// The flow in which the player accepts the privacy law that applies.
class IUserConsent {
public:
    virtual ~IUserConsent() = default;
    virtual void Initialize() = 0;

    Event<> OnConsentLawAccepted;
};

class NullUserConsent : public NullObject, public IUserConsent {
public:
    void Initialize() override { PrintDebugWarning(); }
};

// Asks the store for its rating prompt.
class IRateService {
public:
    virtual ~IRateService() = default;
    virtual void ShowRatePopup() = 0;
};

class NullRateService : public NullObject, public IRateService {
public:
    void ShowRatePopup() override { PrintDebugWarning(); }
};

enum class LogMessageType { ERROR, WARNING, OTHER };

// Crash and session reporting.
class IAnalyseService {
public:
    virtual ~IAnalyseService() = default;

    virtual void AppLaunched() = 0;
    virtual void CrashTest() = 0;
    virtual void BreadcrumbMessage(const std::string& message) = 0;
    virtual void LogMessage(const std::string& message, LogMessageType type, const TextParameters& dataDict,
                            bool isScreenshotRequired) = 0;
    virtual void StartTimer(const std::string& timerName) = 0;
    virtual void StopTimer(const std::string& timerName) = 0;
    virtual void Login(const std::string& user, bool isHighValue) = 0;
    virtual void SetSessionProperties(const std::string& propertyName, const std::string& propertyValue,
                                      bool isPermanent) = 0;
};

class NullAnalyseService : public NullObject, public IAnalyseService {
public:
    void AppLaunched() override { PrintDebugWarning(); }
    void CrashTest() override { PrintDebugWarning(); }
    void BreadcrumbMessage(const std::string&) override { PrintDebugWarning(); }
    void LogMessage(const std::string&, LogMessageType, const TextParameters&, bool) override { PrintDebugWarning(); }
    void StartTimer(const std::string&) override { PrintDebugWarning(); }
    void StopTimer(const std::string&) override { PrintDebugWarning(); }
    void Login(const std::string&, bool) override { PrintDebugWarning(); }
    void SetSessionProperties(const std::string&, const std::string&, bool) override { PrintDebugWarning(); }
};

// Tells when the analytics SDK is ready.
class IUtilitiesCallback {
public:
    virtual ~IUtilitiesCallback() = default;
    // The SDK's id for this installation; empty until it is known.
    virtual std::string InstanceId() const = 0;

    Event<> OnUtilitiesInitialized;
};

class NullUtilitiesCallback : public NullObject, public IUtilitiesCallback {
public:
    std::string InstanceId() const override { return {}; }
};

// Sets properties of the player in the analytics SDK.
class IUserProperties {
public:
    virtual ~IUserProperties() = default;
    virtual void SetUserProperties(const std::string& key, const std::string& value) = 0;
};

class NullUserProperties : public NullObject, public IUserProperties {
public:
    void SetUserProperties(const std::string&, const std::string&) override { PrintDebugWarning(); }
};

}  // namespace orbika::framework
