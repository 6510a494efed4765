/*
 * Shows and edits the parameter values of a cheat operation. Initialize runs the base step first,
 * which puts the parameter's name on the label, then loads its default value into the switch or
 * field. InputValue and IsValid later read the state that this and the user have left.
 */
#include "cheats/console/input_views.h"

#include "engine/data/strings.h"
#include "platform/log.h"

namespace orbika::cheats {

void OnOffLook::Show(bool isOn) const {
    ToggleOn->SetActive(isOn);
    ToggleOff->SetActive(!isOn);
}

void ACheatInputView::OnCreate() {
    // OnDeselect restores this position and size, so they have to be taken before OnSelect first
    // changes the label.
    _defaultNamePos = _nameText->GetRectTransform().AnchoredPosition();
    _defaultNameSize = _nameText->GetRectTransform().SizeDelta();
}

void ACheatInputView::Initialize(const CheatParameter& parameter) { _nameText->SetText(parameter.Name); }

void ACheatInputView::OnSelect() {
    // With a default height of 20, the label becomes 40 high and moves up by 20.
    const Vec2 size(_defaultNameSize.x, 2 * _defaultNameSize.y);
    PlaceName(_defaultNamePos + Vec2(0, size.y / 2), size);
}

void ACheatInputView::PlaceName(Vec2 position, Vec2 size) {
    _nameText->GetRectTransform().SetAnchoredPosition(position);
    _nameText->GetRectTransform().SetSizeDelta(size);
}

CheatBooleanInputView::CheatBooleanInputView(Ref<Text> nameText, Button& button, OnOffLook look)
    : ACheatInputView(std::move(nameText)), _look(std::move(look)) {
    button.OnClick.Add(this, [this] { SetOn(!_isOn); });
}

void CheatBooleanInputView::Initialize(const CheatParameter& parameter) {
    ACheatInputView::Initialize(parameter);
    SetOn(EqualsIgnoreCase(parameter.DefaultValue.ToText(), "true"));
}

void CheatBooleanInputView::SetOn(bool isOn) {
    _isOn = isOn;
    _look.Show(isOn);
}

void CheatTextInputView::Initialize(const CheatParameter& parameter) {
    ACheatInputView::Initialize(parameter);
    _inputField->SetText(parameter.DefaultValue.ToText());
    switch (parameter.InputKind) {
        case CheatParameter::Kind::Integer: _inputField->SetContent(InputField::Content::Integer); break;
        case CheatParameter::Kind::Decimal: _inputField->SetContent(InputField::Content::Decimal); break;
        // Only this kind accepts an empty field; an empty number stays invalid.
        case CheatParameter::Kind::Text: _canBeEmpty = true; break;
        default:
            _isTypeSupported = false;
            Log::Warning("{}: unsupported input type: {}", LogName(), parameter.Type.Name());
    }
}

}  // namespace orbika::cheats
