#pragma once

#include "engine/data/ordered_map.h"
#include "engine/scene/scene_object.h"

namespace orbika {

// Shows a term's translation in the `Text` on its object, and follows the language. The secondary term, if it has a
// translation, names the font for that language.
class LocalizedText : public Component {
public:
    explicit LocalizedText(std::string term = {}) : _term(std::move(term)) {}

    const std::string& Term() const { return _term; }
    const std::string& SecondaryTerm() const { return _secondaryTerm; }
    void SetTerm(std::string term) { SetTerm(std::move(term), _secondaryTerm); }
    void SetTerm(std::string term, std::string secondaryTerm);
    // Waits until the component is enabled.
    void Translate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _term;
    std::string _secondaryTerm;
};

// The values for the "{[name]}" places in the localized text on its object.
class LocalizedParameters : public Component {
public:
    const OrderedMap<std::string, std::string>& Values() const { return _values; }
    void SetParameter(const std::string& name, std::string value, bool retranslate = true);
    void Retranslate();

private:
    OrderedMap<std::string, std::string> _values;
};

}  // namespace orbika
