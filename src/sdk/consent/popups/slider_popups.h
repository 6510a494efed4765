#pragma once

#include "engine/canvas/canvas.h"
#include "engine/controls/button.h"
#include "engine/controls/slider.h"
#include "engine/text/text.h"
#include "sdk/consent/popups/consent_law_popup.h"

namespace orbika::sdk {

// One module's row in the opt-out popup.
class ConsentSliderController : public Component {
public:
    ConsentSliderController(Ref<Slider> consentSlider, Ref<Text> moduleName)
        : _consentSlider(std::move(consentSlider)), _moduleName(std::move(moduleName)) {}

    void SetModuleName(const std::string& name) { _moduleName->SetText(name); }
    void SetSliderValue(bool consent) { _consentSlider->SetValue(consent ? 1 : 0); }
    float GetSliderValue() const { return _consentSlider->Value(); }

private:
    Ref<Slider> _consentSlider;
    Ref<Text> _moduleName;
};

// Lets a player who has answered withdraw consent, module by module.
class GDPROptOutPopup : public ConsentLawPopup {
public:
    GDPROptOutPopup(Ref<Button> validateBtn, Ref<SceneObject> sliderZone)
        : _validateBtn(std::move(validateBtn)), _sliderZone(std::move(sliderZone)) {}

    void ValidateClick();

private:
    void Start() override;
    void DisplayModuleSlider(const std::string& moduleName, bool moduleStatus);

    Ref<Button> _validateBtn;
    Ref<SceneObject> _sliderZone;
    OrderedMap<std::string, Ref<ConsentSliderController>> _sliderList;
};

// Grants everything, once both of its sliders are on. Neither law opens it.
class CCPAConsentPopup : public ConsentLawPopup {
public:
    struct Widgets {
        Ref<Slider> ConfirmSlider;
        Ref<Slider> ConsentSlider;
        Ref<Text> WarningText;
        Ref<Button> PrivatePolicyLink;
        Ref<Button> ValidateBtn;
        Ref<Image> ValidateFace;
        Ref<Canvas> OwnCanvas;
    };
    explicit CCPAConsentPopup(Widgets widgets) : _widgets(std::move(widgets)) {}

    // Told after a confirmation, when set.
    Ref<ConsentLawProtocol> Protocol;

    static void SliderClick(Slider& slider) { slider.SetValue(slider.Value() == 1 ? 0 : 1); }
    void ValidateClick();
    void OpenPrivacyLink();

private:
    void Start() override;
    void ValueChangeCheck();

    Widgets _widgets;
};

}  // namespace orbika::sdk
