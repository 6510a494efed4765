/*
 * Stores a text's parameters in a companion component on the same object before setting its term,
 * so that the translation which follows already finds them.
 */
#include "framework/localization/localize_view.h"

namespace orbika::framework {

void LocalizeView::SetTermWithParams(std::string main, const Parameters& parameters) {
    // Passes on the secondary term that is already set.
    SetTermWithParams(std::move(main), SecondaryTerm(), parameters);
}

void LocalizeView::SetTermWithParams(std::string main, std::string secondary, const Parameters& parameters) {
    ApplyParams(parameters);
    SetTerm(std::move(main), std::move(secondary));
}

LocalizationParamsView& LocalizeView::ApplyParams(const Parameters& parameters) {
    // The companion is reused between calls, and a name that the new list leaves out is not
    // removed here.
    auto& companion = GetObject().GetOrAddComponent<LocalizationParamsView>();
    for (const LocalizationParam& parameter : parameters) {
        // Every caller translates once all of them are set.
        if (!parameter.Name.empty()) companion.SetParameter(parameter.Name, parameter.Value, false);
    }
    return companion;
}

}  // namespace orbika::framework
