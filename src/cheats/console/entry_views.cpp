/*
 * Fills the entry views from their cheat references and turns the user's input into calls on them.
 * The base Initialize stores the reference, subscribes to its listeners and does the first
 * Refresh, while the derived versions prepare their controls and attach handlers. Afterwards a
 * listener's callback leads to Refresh, which reads the value again. Sliders and drop-downs are
 * set there without notifying, or each refresh would execute the cheat again.
 */
#include "cheats/console/entry_views.h"

#include "engine/core/world.h"
#include "platform/log.h"

namespace orbika::cheats {

void CheatEntryView::Initialize(const CheatMethodReference& reference, CheatViewBuilder&) {
    _cheatReference = &reference;
    _cheatNameText->SetText(reference.Name);
    // Kept as a member, because the same callback is passed again to end the subscription.
    _refreshCallback = {this, &CheatEntryView::Refresh};
    SetListening(true);
    Refresh();
}

// A view destroyed before Initialize has no reference and nothing to unsubscribe.
void CheatEntryView::OnDestroy() {
    // When the game ends, the services that were listened to may have gone first.
    if (_cheatReference && !World::Current().IsEnding()) SetListening(false);
}

// A Listener method takes the callback and a flag: true to subscribe, as in Initialize, and false
// to stop, as in OnDestroy.
void CheatEntryView::SetListening(bool isListening) {
    for (const CheatMethodReference* dependency : _cheatReference->Dependencies) {
        if (dependency->MethodType == CheatMethodTypes::Listener) dependency->Execute({_refreshCallback, isListening});
    }
}

const CheatMethodReference* CheatEntryView::Getter() const {
    return _cheatReference->FirstDependency(CheatMethodTypes::DataGetter);
}

void CheatOperationView::Initialize(const CheatMethodReference& reference, CheatViewBuilder& builder) {
    CheatEntryView::Initialize(reference, builder);
    // With a LinkId, the first parameter gets no input: of three parameters, the loop shows the
    // second and third, and Apply sends those two values.
    const size_t filledByEnumerator = reference.LinkId ? 1 : 0;
    for (size_t i = filledByEnumerator; i < reference.ParametersInfo.size(); ++i) {
        AddInput(reference.ParametersInfo[i], builder);
    }
    _applyButton->OnClick.Add(this, &CheatOperationView::Apply);
    // The inputs were added after the button, so it has to be moved below them.
    _applyButton->GetObject().SetAsLastSibling();
}

void CheatOperationView::AddInput(const CheatParameter& parameter, CheatViewBuilder& builder) {
    if (parameter.InputKind == CheatParameter::Kind::Boolean) {
        _inputFields.push_back(builder.BuildView<CheatBooleanInputView>(*_root));
    } else {
        _inputFields.push_back(builder.BuildView<CheatTextInputView>(*_root));
    }
    _inputFields.back()->Initialize(parameter);
}

void CheatOperationView::Apply() {
    CheatArguments arguments;
    for (const Ref<ACheatInputView>& input : _inputFields) {
        // One invalid input cancels the whole call, so the cheat never runs with part of its
        // arguments.
        if (!input->IsValid()) return;
        arguments.push_back(input->InputValue());
    }
    _cheatReference->Execute(arguments);
}

void CheatMessageView::Refresh() {
    // Held in a local, since `message` points into it.
    const CheatValue result = _cheatReference->Execute();
    const CheatMessageData* message = result.FindMessage();
    // A result that is no message leaves the view as it was.
    if (!message) return;

    GetObject().SetActive(message->MessageType != CheatMessageTypes::None);
    _dataText->SetText(message->Message);
    if (_styles.Info) _styles.Info->SetActive(message->MessageType == CheatMessageTypes::Info);
    if (_styles.Warning) _styles.Warning->SetActive(message->MessageType == CheatMessageTypes::Warning);
    if (_styles.Error) _styles.Error->SetActive(message->MessageType == CheatMessageTypes::Error);
}

void CheatImageGetterView::Refresh() {
    const std::string path = _cheatReference->Execute().ToText();
    const Sprite sprite = Sprite::Find(path);
    _image->SetSprite(sprite);
    _errorText->SetText("Image \"" + path + "\" not found!");
    _image->GetObject().SetActive(static_cast<bool>(sprite));
    _errorText->GetObject().SetActive(!sprite);
}

void CheatToggleView::Initialize(const CheatMethodReference& reference, CheatViewBuilder& builder) {
    CheatEntryView::Initialize(reference, builder);
    _toggleButton->OnClick.Add(this, [this] { _cheatReference->Execute(); });
}

// Without a getter, the switch shows off.
void CheatToggleView::Refresh() { _look.Show(Getter() && Getter()->Execute().As<bool>()); }

void CheatSliderView::Initialize(const CheatMethodReference& reference, CheatViewBuilder& builder) {
    CheatEntryView::Initialize(reference, builder);
    _slider->OnValueChanged.Add(this, [this](float value) { _cheatReference->Execute({value}); });
}

void CheatSliderView::Refresh() {
    if (Getter()) return _slider->SetValueWithoutNotify(Getter()->Execute().As<float>());
    Log::Error("Cheat slider {} (id {}) missing getter method dependency!", _cheatReference->Name, _cheatReference->Id);
}

void CheatDropDownView::Initialize(const CheatMethodReference& reference, CheatViewBuilder& builder) {
    std::vector<std::string> options;
    // Executing the entry itself yields the list of choices. They must be in place before the base
    // Initialize, whose Refresh goes through them to find the current one.
    const CheatValue values = reference.Execute();
    if (const auto* items = values.FindItems()) {
        for (const CheatValue& item : *items) options.push_back(item.ToText());
    }
    _dropdown->SetOptions(std::move(options));
    CheatEntryView::Initialize(reference, builder);
    _dropdown->OnValueChanged.Add(this, &CheatDropDownView::Choose);
}

void CheatDropDownView::Refresh() {
    if (!Getter()) return;
    const std::vector<std::string>& options = _dropdown->Options();
    for (size_t i = 0; i < options.size(); ++i) {
        // The getter is asked about each option in turn, and the first true wins. With options
        // "Low" and "High", answers of false and true select index 1. If none is true, the
        // selection stays.
        const CheatValue answer = Getter()->Execute({options[i]});
        if (answer.FindBool() && *answer.FindBool()) return _dropdown->SetValueWithoutNotify(static_cast<int>(i));
    }
}

void CheatDropDownView::Choose(int index) {
    // The choice goes, as its text, to the entry's first Operation dependency; without one it has
    // no effect.
    const CheatMethodReference* apply = _cheatReference->FirstDependency(CheatMethodTypes::Operation);
    if (apply) apply->Execute({_dropdown->Options().at(index)});
}

}  // namespace orbika::cheats
