#pragma once

#include "cheats/api/cheat_declarations.h"
#include "cheats/console/cheat_view_builder.h"
#include "engine/controls/button.h"
#include "engine/controls/input_field.h"

namespace orbika::cheats {

// The two looks of a switch.
struct OnOffLook {
    void Show(bool isOn) const;

    Ref<SceneObject> ToggleOn;
    Ref<SceneObject> ToggleOff;
};

// The input for one parameter of an operation. It shares its object with its control, and enlarges its name while
// that is selected.
class ACheatInputView : public CheatViewBase, public ISelectHandler {
public:
    explicit ACheatInputView(Ref<Text> nameText) : _nameText(std::move(nameText)) {}

    virtual CheatValue InputValue() const = 0;
    virtual bool IsValid() const = 0;
    virtual void Initialize(const CheatParameter& parameter);

    void OnSelect() override;
    void OnDeselect() override { PlaceName(_defaultNamePos, _defaultNameSize); }

private:
    void OnCreate() override;
    void PlaceName(Vec2 position, Vec2 size);

    Ref<Text> _nameText;
    Vec2 _defaultNamePos;
    Vec2 _defaultNameSize;
};

// A switch, for a flag.
class CheatBooleanInputView : public ACheatInputView {
public:
    CheatBooleanInputView(Ref<Text> nameText, Button& button, OnOffLook look);

    CheatValue InputValue() const override { return _isOn; }
    bool IsValid() const override { return true; }
    void Initialize(const CheatParameter& parameter) override;

private:
    void SetOn(bool isOn);

    OnOffLook _look;
    bool _isOn = false;
};

// A field, for a number or a text.
class CheatTextInputView : public ACheatInputView {
public:
    CheatTextInputView(Ref<Text> nameText, Ref<InputField> inputField)
        : ACheatInputView(std::move(nameText)), _inputField(std::move(inputField)) {}

    CheatValue InputValue() const override { return _inputField->GetText(); }
    bool IsValid() const override { return _isTypeSupported && (_canBeEmpty || !_inputField->GetText().empty()); }
    void Initialize(const CheatParameter& parameter) override;

private:
    virtual std::string_view LogName() const { return "CheatTextInput"; }

    Ref<InputField> _inputField;
    bool _canBeEmpty = false;
    bool _isTypeSupported = true;
};

// The same field for custom views; operations do not use it.
class CheatInputView : public CheatTextInputView {
public:
    using CheatTextInputView::CheatTextInputView;

private:
    std::string_view LogName() const override { return "Cheat Input"; }
};

}  // namespace orbika::cheats
