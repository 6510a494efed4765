#pragma once

#include <string>

#include "engine/data/enums.h"
#include "engine/scene/component.h"

namespace orbika::sdk {

enum class AuthorizationStatus { NOT_DETERMINED, RESTRICTED, DENIED, AUTHORIZED, NOT_ENABLED, LIMITED_AD_TRAFFIC };
ORBIKA_ENUM(AuthorizationStatus, NOT_DETERMINED, RESTRICTED, DENIED, AUTHORIZED, NOT_ENABLED, LIMITED_AD_TRAFFIC)

// The preference with the name of the last status.
inline constexpr const char* kAuthorizationStatusKey = "AUTH_STATUS";

// Receives the answer of the advertising-identifier step.
class IIDFAInternal {
public:
    virtual ~IIDFAInternal() = default;
    virtual void AuthorizationReceived(AuthorizationStatus status, const std::string& idfa) = 0;
};

// What the platform knows of tracking: this one has neither a prompt nor an identifier.
namespace IDFATrackerFramework {

inline std::string GetIDFA() { return "no-idfa"; }
inline AuthorizationStatus GetAuthorizationStatus() { return AuthorizationStatus::NOT_ENABLED; }

}  // namespace IDFATrackerFramework

// The step after a consent decision that asks for the advertising identifier.
class IDFATrackerFeature : public Component {
public:
    // Also reports, once per installation, that the player is not eligible for a tracking prompt.
    void SetIDFAInternal(IIDFAInternal& handler);
    // Answers the handler inside the call.
    void EnableIDFATracking();

    std::string GetIDFA() const { return IDFATrackerFramework::GetIDFA(); }
    bool IsIDFAAvailable() const { return false; }
    bool IsATTRequired() const;

private:
    void RecordEligibility() const;

    Ref<IIDFAInternal> _handler;
};

}  // namespace orbika::sdk
