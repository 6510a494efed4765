#pragma once

#include <string>
#include <vector>

#include "engine/text/localized_text.h"
#include "framework/services/localization.h"

namespace orbika::framework {

// Holds the parameters of the LocalizeView on its object.
class LocalizationParamsView : public LocalizedParameters {};

// A localized text whose term and "{[name]}" parameters are given by code.
class LocalizeView : public LocalizedText {
public:
    using Parameters = std::vector<LocalizationParam>;
    using LocalizedText::LocalizedText;

    void SetTermLocalization(std::string main) { SetTerm(std::move(main)); }
    void SetTermLocalization(std::string main, std::string secondary) {
        SetTerm(std::move(main), std::move(secondary));
    }

    // Parameters without a name are skipped.
    void SetParams(const Parameters& parameters) { ApplyParams(parameters).Retranslate(); }
    void SetTermWithParams(std::string main, const Parameters& parameters);
    void SetTermWithParams(std::string main, std::string secondary, const Parameters& parameters);

private:
    LocalizationParamsView& ApplyParams(const Parameters& parameters);
};

}  // namespace orbika::framework
