#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/data/enums.h"
#include "engine/data/ordered_map.h"

namespace orbika::sdk {

// The player's overall answer.
enum class ConsentStatus { UNKNOWN, OPTIN, OPTOUT };
ORBIKA_ENUM(ConsentStatus, UNKNOWN, OPTIN, OPTOUT)

// A law to assume in place of looking it up.
enum class LawBehaviour { DEFAULT, GDPR, CCPA };
ORBIKA_ENUM(LawBehaviour, DEFAULT, GDPR, CCPA)

// Whether each module may track, by its identifier.
using ModuleConsents = OrderedMap<std::string, bool>;

// Whether a law, as the lookup answers it or a file holds it, is a plain name such as "GDPR", "CCPA", "NONE" or
// "US-CA": letters and digits of ASCII, "_" and "-", at most 32 of them. Only such a law is kept, and named in the log
// and in class names; anything else counts as a law that is not known yet.
inline bool IsPlainLaw(std::string_view law) {
    constexpr std::size_t kMostLawLetters = 32;
    const auto isPlain = [](char letter) {
        return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') ||
               (letter >= '0' && letter <= '9') || letter == '_' || letter == '-';
    };
    return !law.empty() && law.size() <= kMostLawLetters && std::ranges::all_of(law, isPlain);
}

// What the player has agreed to, and under which law.
struct ConsentData {
    // Empty while undecided; "NONE" where no law applies.
    std::string ApplicableLaw;
    ConsentStatus Status = ConsentStatus::UNKNOWN;
    ModuleConsents ModuleStatus;
    // The record is there but could not be read in this run, as one that the game may not open: it may hold a
    // refusal, which stands whatever the law, so no law grants what this run has not heard answered. Not stored.
    bool IsUnread = false;

    bool GetModuleConsent(const std::string& module) const { return ModuleStatus.at(module); }

    // Whether what no answer names is granted: where no law applies, and the record's answer, if any, is known.
    bool IsFree() const { return ApplicableLaw == "NONE" && !IsUnread; }
    // Where no law applies, nothing calls for an answer: a player who has given none is granted everything.
    bool GrantsEverything() const { return IsFree() && Status == ConsentStatus::UNKNOWN; }

    // The one rule that every outside service follows: whether a module may be started or sent anything. Where no
    // law applies, as above, and an answer that was given stands entry by entry, a partial grant or a refusal too,
    // while a module that it does not name is granted. Where a law applies, only what the player has granted; while
    // it is not known which, or what an unread record holds, nothing.
    bool MayTrack(const std::string& module) const {
        if (GrantsEverything()) return true;
        if (IsFree()) return ModuleStatus.GetOr(module, true);
        return Status != ConsentStatus::UNKNOWN && ModuleStatus.GetOr(module, false);
    }
};

// How a popup hands in the player's answer.
using ConsentsUpdatedCallback = Callback<ModuleConsents, ConsentStatus>;

// The preferences that hold the popup's two choices: 1, which is also their default, or 0.
inline constexpr const char* kAnalyticsConsentKey = "morvixsdk_analytics_consent";
inline constexpr const char* kAdsConsentKey = "morvixsdk_ads_consent";

// The application's side of the consent flow.
class ConsentLawProtocol {
public:
    virtual ~ConsentLawProtocol() = default;
    // This start's decision is complete. Not called for a player who has opted out.
    virtual void ConsentLawAccepted() = 0;
};

// `Global<UserConsentEvents>()`
struct UserConsentEvents {
    // The law has been dealt with: the decision is complete, or a popup is open.
    Event<> UserConsentInitialized;
};

}  // namespace orbika::sdk
