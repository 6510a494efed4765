/*
 * Keeps the text as code points with a caret index between them, and gives it out as UTF-8. While
 * the field is focused, `Update` passes the frame's keystrokes to `Handle`, which works out a new
 * text and caret and hands both to `Edit`. `Edit` stores them, refreshes the label and reports a
 * change. Focus follows the selection: `OnSelect` starts an edit, and losing the selection or
 * being disabled ends it in `EndEditing`.
 */
#include "engine/controls/input_field.h"

#include "engine/canvas/image.h"
#include "engine/core/world.h"
#include "engine/data/strings.h"
#include "engine/input/event_system.h"
#include "platform/host.h"

namespace orbika {
namespace {

constexpr float kCaretWidth = 4;
constexpr float kCaretBlinkSeconds = 1;
// A text too long for the field shrinks, down to this fraction of its size.
constexpr float kSmallestInputSize = 0.4f;

}  // namespace

InputField::InputField(Ref<Text> label, Ref<SceneObject> placeholder, Content content)
    : _label(std::move(label)), _placeholder(std::move(placeholder)), _content(content) {}

void InputField::OnCreate() {
    TextStyle style = _label->Style();
    style.Wrap = false;
    // Typed markup has to appear as plain characters, so that caret indices match what the label
    // shows.
    style.RichText = false;
    style.Ellipsis = true;
    style.MinSize = style.Size * kSmallestInputSize;
    _label->SetStyle(style);

    SceneObject& caret = _label->GetObject().AddChild("Caret");
    caret.AddComponent<Image>(Sprite(), _label->GetColor()).SetRaycastTarget(false);
    _caretBar = RectTransform::Of(caret);
    caret.SetActive(false);
    ShowText();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEditing();
}

std::string InputField::GetText() const { return EncodeUtf8(_characters); }

// The content kind and the character limit are not checked for text set by code.
void InputField::SetText(std::string_view text) { Edit(DecodeUtf8(text), CharacterCount(text)); }

void InputField::SetTextWithoutNotify(std::string_view text) {
    _characters = DecodeUtf8(text);
    _caret = static_cast<int>(_characters.size());
    ShowText();
}

void InputField::OnPointerDown(const PointerEvent& event) {
    // Read before the base class selects the field. The press that brings focus leaves the caret
    // at the end, and only a press in a field that already had focus places it.
    const bool wasFocused = _isFocused;
    Selectable::OnPointerDown(event);
    if (!wasFocused || !Accepts(event)) return;

    const float x = _label->GetRectTransform().ScreenToLocal(event.Position).x;
    const auto middleOf = [&](int index) {
        return (_label->CaretRect(index).Min.x + _label->CaretRect(index + 1).Min.x) / 2;
    };
    // The caret goes to the nearest gap between characters. With gaps at 0, 10 and 20, a press at
    // 12 is past the first middle, 5, but not the second, 15, so the caret becomes 1.
    int caret = 0;
    while (caret < std::ssize(_characters) && middleOf(caret) < x) ++caret;
    Edit(_characters, caret);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    _isFocused = true;
    _beforeEditing = _characters;
    CurrentHost().Display().WantsText = true;
    Edit(_characters, static_cast<int>(_characters.size()));
    OnFocused.Invoke();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    EndEditing();
}

void InputField::EndEditing() {
    // Disabling can get here twice, through the deselection and directly. Clearing the flag first
    // lets `OnEndEdit` be raised once for each edit.
    if (!std::exchange(_isFocused, false)) return;
    CurrentHost().Display().WantsText = false;
    if (_caretBar) _caretBar->GetObject().SetActive(false);
    OnEndEdit.Invoke(GetText());
}

void InputField::Update() {
    if (!_isFocused) return;
    for (const Input::Keystroke& keystroke : Input::Current().Keystrokes()) {
        std::visit([this](const auto& stroke) { Handle(stroke); }, keystroke);
        // Enter, Escape or a listener may have ended the edit. The frame's remaining keystrokes
        // are then dropped and the caret stays hidden.
        if (!_isFocused) return;
    }
    ShowCaret();
}

void InputField::Handle(Key key) {
    std::u32string characters = _characters;
    switch (key) {
        case Key::Left: return Edit(characters, _caret - 1);
        case Key::Right: return Edit(characters, _caret + 1);
        case Key::Home: return Edit(characters, 0);
        case Key::End: return Edit(characters, static_cast<int>(characters.size()));
        // With the caret at the end this erases nothing, and `Edit` finds no change. The position
        // is valid because `Edit` keeps the caret within the text.
        case Key::Delete: return Edit(characters.erase(_caret, 1), _caret);
        case Key::Backspace:
            if (_caret > 0) Edit(characters.erase(_caret - 1, 1), _caret - 1);
            return;
        // The old text is put back before the selection is dropped, so `OnEndEdit` reports the
        // restored text.
        case Key::Escape: Edit(_beforeEditing, 0); [[fallthrough]];
        case Key::Enter: return EventSystem::Current().SetSelected(nullptr);
        default: return;
    }
}

void InputField::Handle(const std::string& typed) {
    for (const char32_t character : DecodeUtf8(typed)) {
        // Characters go in one at a time, so that `Allows` sees those before them: "1.2.3" typed
        // into an empty decimal field becomes "1.23".
        if (Allows(character)) Edit(std::u32string(_characters).insert(_caret, 1, character), _caret + 1);
    }
}

bool InputField::Allows(char32_t character) const {
    if (character < ' ' || (_characterLimit > 0 && std::ssize(_characters) >= _characterLimit)) return false;
    if (_content == Content::Free) return true;
    // Nothing may be put in front of a minus sign, which itself is only taken at the start.
    if (_caret == 0 && _characters.starts_with('-')) return false;
    if (character == '-') return _caret == 0;
    if (character == '.') return _content == Content::Decimal && _characters.find('.') == _characters.npos;
    return character >= '0' && character <= '9';
}

void InputField::Edit(std::u32string characters, int caret) {
    const bool hasChanged = characters != _characters;
    _characters = std::move(characters);
    _caret = std::clamp(caret, 0, static_cast<int>(_characters.size()));
    // The blink restarts even if only the caret was moved. The value event comes last, when text,
    // caret and label already agree.
    _caretMovedAt = Time::Unscaled();
    if (!hasChanged) return;
    ShowText();
    OnValueChanged.Invoke(GetText());
}

void InputField::ShowText() {
    _label->SetText(GetText());
    if (_placeholder) _placeholder->SetActive(_characters.empty());
}

void InputField::ShowCaret() {
    const Rect caret = _label->CaretRect(_caret);
    _caretBar->SetSize({kCaretWidth, caret.Height()});
    _caretBar->SetAnchoredPosition(caret.Center() - _label->GetRectTransform().GetRect().Center());
    const float blink = std::fmod(Time::Unscaled() - _caretMovedAt, kCaretBlinkSeconds);
    // Lit for the first half second after a move, then dark for the next half.
    _caretBar->GetObject().SetActive(blink < kCaretBlinkSeconds / 2);
}

}  // namespace orbika
