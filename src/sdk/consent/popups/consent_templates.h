/*
 * Names the template paths under which Register files the dialogue builders, so that the popups
 * load them by the same strings.
 */
#pragma once

#include <string>

// The layouts of the consent dialogues, by resource path.
namespace orbika::sdk::ConsentTemplates {

inline constexpr const char* kPopup = "UserConsent/GDPR/GDPRCanvas";
inline constexpr const char* kPopupNoCanvas = "UserConsent/GDPR/GDPRNoCanvas/PopupGDPRNoCanvas";
inline constexpr const char* kOptOut = "UserConsent/GDPR/GDPROptOutCanvas";
inline constexpr const char* kModuleSlider = "UserConsent/GDPR/ModuleConsentSlider";
inline constexpr const char* kTwoSliders = "UserConsent/CCPA/CCPACanvas";
// PagePath(3) gives "UserConsent/GDPR/PAGES/Page3". The number is not checked here; Register
// covers 1 to 3.
inline std::string PagePath(int page) { return "UserConsent/GDPR/PAGES/Page" + std::to_string(page); }

// Sprites
inline constexpr const char* kOkButton = "UserConsent/GDPR/btn_gdpr_ok";
inline constexpr const char* kGreyOkButton = "UserConsent/GDPR/btn_gdpr_ok_grey";

void Register();

}  // namespace orbika::sdk::ConsentTemplates
