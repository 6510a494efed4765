/*
 * Reads the dialogues' links and entity name from a JSON text resource into one struct; a missing
 * resource gives an empty optional, which callers test before use.
 */
#include "sdk/consent/popups/consent_law_popup.h"

#include "engine/records/archive.h"
#include "engine/resources/resources.h"

namespace orbika::sdk {

std::optional<ConsentLinkHandler> ConsentLinkHandler::Load() {
    constexpr const char* kPath = "UserConsent/ConsentLinkHandler";
    const std::optional<std::string> text = Resources::LoadText(kPath);
    return text ? std::optional(FromJsonText<ConsentLinkHandler>(*text, kPath)) : std::nullopt;
}

// These keys must match the asset's spelling exactly, including the two without "Link".
void ConsentLinkHandler::Fields(Archive& a) {
    a("urlLinkEula", UrlLinkEula);
    a("urlLinkTermsOfUse", UrlLinkTermsOfUse);
    a("urlLinkPrivacyPolicy", UrlLinkPrivacyPolicy);
    a("urlCookiesPolicy", UrlCookiesPolicy);
    a("urlPartners", UrlPartners);
    a("entityName", EntityName);
}

}  // namespace orbika::sdk
