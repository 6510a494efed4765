/*
 * Runs two dialogues whose answers are sliders at 0 or 1. The opt-out popup makes a row for each
 * module and writes the rows back on confirmation, while the two-slider popup grants every module
 * once both sliders are on. Both edit the map given through Init, which must be set before they
 * start or confirm, then call the callback and destroy themselves.
 */
#include "sdk/consent/popups/slider_popups.h"

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "framework/utilities/links.h"
#include "sdk/consent/popups/consent_templates.h"

namespace orbika::sdk {

void GDPROptOutPopup::Start() {
    _validateBtn->OnClick.Add(this, &GDPROptOutPopup::ValidateClick);
    for (const auto& [module, consent] : *_moduleConsents) DisplayModuleSlider(module, consent);
}

void GDPROptOutPopup::DisplayModuleSlider(const std::string& moduleName, bool moduleStatus) {
    auto& row = Instantiate<ConsentSliderController>(Resources::LoadTemplate(ConsentTemplates::kModuleSlider),
                                                     _sliderZone.Get());
    row.SetModuleName(moduleName);
    row.SetSliderValue(moduleStatus);
    // Kept by module name, so that ValidateClick can match each row to its consent.
    _sliderList.Set(moduleName, row);
}

void GDPROptOutPopup::ValidateClick() {
    // Nothing reaches the shared consents until this point; moving a slider changes only its row.
    for (const auto& [module, row] : _sliderList) _moduleConsents->Set(module, row->GetSliderValue() == 1);
    ConcludeOptOutContent();
    GetObject().Destroy();
}

void CCPAConsentPopup::Start() {
    constexpr Vec2 kDesignedSize{1125, 2000};
    _widgets.ValidateBtn->OnClick.Add(this, &CCPAConsentPopup::ValidateClick);
    _widgets.PrivatePolicyLink->OnClick.Add(this, &CCPAConsentPopup::OpenPrivacyLink);
    _widgets.ConfirmSlider->OnValueChanged.Add(this, &CCPAConsentPopup::ValueChangeCheck);
    _widgets.ConsentSlider->OnValueChanged.Add(this, &CCPAConsentPopup::ValueChangeCheck);
    // Sets the warning and the button for the initial slider values, before any change event.
    ValueChangeCheck();

    const float width = RectTransform::Of(GetObject()).Width();
    // On a narrow canvas the reference height grows in proportion: a width of 900 gives 1125 / 900
    // * 2000 = 2500. The test for a positive width also prevents a division by zero.
    if (width > 0 && width < kDesignedSize.x) {
        _widgets.OwnCanvas->SetScaler({.Reference = {kDesignedSize.x, kDesignedSize.x / width * kDesignedSize.y}});
    }
}

void CCPAConsentPopup::ValueChangeCheck() {
    const bool canConfirm = _widgets.ConfirmSlider->Value() == 1 && _widgets.ConsentSlider->Value() == 1;
    // Fading the text instead of deactivating it leaves its object active in the layout.
    _widgets.WarningText->SetColor(_widgets.WarningText->GetColor().WithAlpha(canConfirm ? 0 : 1));
    _widgets.ValidateFace->SetSprite(canConfirm ? ConsentTemplates::kOkButton : ConsentTemplates::kGreyOkButton);
    _widgets.ValidateBtn->SetInteractable(canConfirm);
}

void CCPAConsentPopup::ValidateClick() {
    for (auto& [module, consent] : *_moduleConsents) consent = true;
    ConcludeOptInContent();
    if (Protocol) Protocol->ConsentLawAccepted();
    GetObject().Destroy();
}

void CCPAConsentPopup::OpenPrivacyLink() {
    if (const auto links = ConsentLinkHandler::Load()) framework::OpenLink(links->UrlLinkPrivacyPolicy);
}

}  // namespace orbika::sdk
