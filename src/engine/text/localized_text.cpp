/*
 * Puts translated terms into the Text beside the component, on enabling, on a change of language
 * and on a change of term or parameters. Parameters are filled in after translation, so they apply
 * to whichever language is current.
 */
#include "engine/text/localized_text.h"

#include "engine/localization/localizer.h"
#include "engine/text/font.h"
#include "engine/text/text.h"

namespace orbika {

void LocalizedText::OnEnable() {
    Global<Localizer>().OnChanged.Add(this, &LocalizedText::Translate);
    // Catches up with terms and languages that changed while disabled.
    Translate();
}

void LocalizedText::OnDisable() { Global<Localizer>().OnChanged.Remove(this, &LocalizedText::Translate); }

void LocalizedText::SetTerm(std::string term, std::string secondaryTerm) {
    _term = std::move(term);
    _secondaryTerm = std::move(secondaryTerm);
    Translate();
}

void LocalizedText::Translate() {
    if (!IsActiveAndEnabled() || _term.empty()) return;
    Localizer& localizer = Global<Localizer>();
    // A Text must be on the same object.
    Text& text = *GetObject().GetComponent<Text>();

    const std::string translation = localizer.Translate(_term);
    const Ref<LocalizedParameters> parameters = GetObject().GetComponent<LocalizedParameters>();
    text.SetText(parameters ? ApplyParameters(translation, parameters->Values()) : translation);

    // Without a translation the font stays as it was.
    if (const std::optional<std::string> font = localizer.TryTranslate(_secondaryTerm)) {
        text.SetFont(Font::WeightOf(*font));
    }
}

void LocalizedParameters::SetParameter(const std::string& name, std::string value, bool retranslate) {
    _values[name] = std::move(value);
    // Pass false while setting several values, then call Retranslate once.
    if (retranslate) Retranslate();
}

void LocalizedParameters::Retranslate() {
    if (const Ref<LocalizedText> text = GetObject().GetComponent<LocalizedText>()) text->Translate();
}

}  // namespace orbika
