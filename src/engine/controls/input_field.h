#pragma once

#include "engine/controls/selectable.h"
#include "engine/input/input.h"
#include "engine/text/text.h"

namespace orbika {

// A line of text that the player types into while it is selected. Enter keeps the edit and Escape takes it back.
class InputField : public Selectable {
public:
    // Which characters can be typed.
    enum class Content { Free, Integer, Decimal };

    // The placeholder, if there is one, is active while the text is empty.
    explicit InputField(Ref<Text> label, Ref<SceneObject> placeholder = nullptr, Content content = Content::Free);

    std::string GetText() const;
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    void SetContent(Content content) { _content = content; }
    // For typing; 0 is no limit.
    void SetCharacterLimit(int limit) { _characterLimit = limit; }

    bool IsFocused() const { return _isFocused; }

    // Raised for every change, also one made by code.
    Event<std::string> OnValueChanged;
    Event<> OnFocused;
    // Raised with the text when the field loses the keyboard.
    Event<std::string> OnEndEdit;

    void OnPointerDown(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void Update() override;

private:
    void EndEditing();
    void Handle(Key key);
    void Handle(const std::string& typed);
    bool Allows(char32_t character) const;
    void Edit(std::u32string characters, int caret);
    void ShowText();
    void ShowCaret();

    Ref<Text> _label;
    Ref<SceneObject> _placeholder;
    Ref<RectTransform> _caretBar;
    Content _content;
    int _characterLimit = 0;

    std::u32string _characters;
    std::u32string _beforeEditing;
    int _caret = 0;
    // The caret is lit at every keystroke and blinks from there.
    float _caretMovedAt = 0;
    bool _isFocused = false;
};

}  // namespace orbika
