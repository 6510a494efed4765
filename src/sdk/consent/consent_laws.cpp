/*
 * Opens the consent dialogues from templates and gives each popup the shared consents and the
 * callback that takes the player's answer. DisplayConsentPopup serves both laws, since
 * CCPAConsentLaw inherits it, while the opt-out popup is opened for GDPR alone.
 */
#include "sdk/consent/consent_laws.h"

#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "sdk/consent/popups/consent_templates.h"
#include "sdk/consent/popups/gdpr_consent_popup.h"
#include "sdk/consent/popups/slider_popups.h"
#include "sdk/core/morvix_sdk_core.h"

namespace orbika::sdk {
namespace {

template <class Popup>
Ref<Popup> OpenPopup(const char* path, SceneObject* parent = nullptr) {
    const Template recipe = Resources::LoadTemplate(path);
    return recipe ? Instantiate(recipe, parent).GetComponent<Popup>() : nullptr;
}

}  // namespace

bool ConsentLaw::DisplayConsentPopup(const std::shared_ptr<ModuleConsents>& consents) {
    const Ref<Canvas> canvas = MorvixSDKCore::Instance()->GetSettings().GdprCanvas;
    MorvixLog::Debug("[GDPR] {}", canvas ? "Canvas set. Using canvas set" : "No Canvas set. Using GDPRCanvas");
    // With a canvas in the settings, kPopupNoCanvas is opened under that canvas's object;
    // otherwise kPopup is opened without a parent.
    const Ref<GDPRConsentPopup> popup =
        canvas ? OpenPopup<GDPRConsentPopup>(ConsentTemplates::kPopupNoCanvas, &canvas->GetObject())
               : OpenPopup<GDPRConsentPopup>(ConsentTemplates::kPopup);
    MorvixLog::Debug("[GDPR] Controller is {}", popup ? "not null" : "null");
    // Returning before Init means _updateCallback is not handed over, so no answer will come from
    // this call.
    if (!popup) return false;

    popup->Init(_updateCallback, consents);
    if (canvas) popup->SetCanvas(canvas);
    popup->AddPageInPopup(1);
    return true;
}

void GDPRConsentLaw::DisplayOptOutPopup(const std::shared_ptr<ModuleConsents>& consents) {
    OpenPopup<GDPROptOutPopup>(ConsentTemplates::kOptOut)->Init(_updateCallback, consents);
}

}  // namespace orbika::sdk
