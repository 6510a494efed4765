// Speech.
#include "engine/core/world.h"
#include "engine/records/archive.h"
#include "engine/resources/resources.h"
#include "engine/steps/step_registry.h"
#include "framework/services/localization.h"
#include "tutorial/actions/action_table.h"
#include "tutorial/actions/base_action.h"
#include "tutorial/views/overlay_views.h"

namespace orbika::tutorial {

// Types a text into a speech bubble, and finishes when it is all there. A tap skips the typing; the bubble stays.
class TextDialog : public BaseTutorialAction {
    // The initial values of the members below are the defaults of a step.
    void Fields(Archive& archive) override {
        archive("DialoguePrefabReference", _dialoguePrefabReference);
        archive("Text", _text);
        archive("IsLocalize", _isLocalize);
        archive("PrintSpeed", _printSpeed);
        archive("Anchors", _anchors);
        archive("Position", _position);
        archive("Size", _size);
        archive("OverrideSortingOrder", _overrideSortingOrder);
        archive("SortingOrder", _sortingOrder);
    }

    void OnEnter() override {
        Ref<TutorialTextDialogView> holder;
        // With no holder there is nothing to type into, so the step finishes at once and does not
        // block its state.
        if (!TrySetupComponent(holder)) return Finish();

        LayOut(*holder);
        holder->SetTextDialogueView(Resources::LoadTemplate(_dialoguePrefabReference));
        holder->SetIfCanvasOverrideOrder(_overrideSortingOrder);
        // The order, 2000 by default, has no effect unless the override is switched on.
        if (_overrideSortingOrder) holder->SetCanvasSortingOrder(_sortingOrder);
        holder->Show();

        _dialogue = holder->TextDialogueView;
        if (!_dialogue) return _log->LogError("Tutorial text dialog view is null");
        // Typing does not begin here: StartTyping is handed over as the callback of the animation,
        // and until it runs OnUpdate does nothing.
        _dialogue->PlayAnimation({this, &TextDialog::StartTyping});
    }

    void OnUpdate() override {
        if (!_isTyping) return;
        _typingSeconds += Time::UnscaledDelta();
        const float secondsPerCharacter = _printSpeed / 100;
        // The view is tested first, as it may have gone since the last frame. A print speed of 1
        // gives 0.01 seconds a character, so 50 characters take 0.5 seconds. An empty text or a
        // speed of zero makes the limit zero and ends typing here, before the division below.
        const bool isOver = !_dialogue || _typingSeconds >= secondsPerCharacter * static_cast<float>(_characterCount);
        if (isOver || IsSingleTouchBeginning()) return EndTyping();
        // Rounds down to whole characters: after 0.205 seconds at 0.01 each, 20 are visible.
        _dialogue->DialogueText->SetMaxVisibleCharacters(static_cast<int>(_typingSeconds / secondsPerCharacter));
    }

    void OnExit() override {
        // If the state is left in the middle of typing, the whole text is still shown and the view
        // is told that it is printed.
        if (_isTyping) EndTyping();
    }

    void LayOut(const TutorialTextDialogView& holder) {
        const Ref<RectTransform> rect = holder.DialogRect;
        if (!rect) return _log->LogError("Tutorial text dialog view rect transform is null");
        // Both anchors get the same point, so the rect does not stretch with its parent and the
        // size delta is its full size.
        rect->SetAnchors(_anchors, _anchors);
        rect->SetSizeDelta(_size);
        rect->SetAnchoredPosition(_position);
    }

    void StartTyping() {
        Text& label = *_dialogue->DialogueText;
        // The raw text is used when localization is off or no such service is bound.
        label.SetText(_isLocalize && _localization ? _localization->GetTranslation(_text) : _text);
        label.SetMaxVisibleCharacters(0);
        // Counted after SetText, so the duration fits the translated text and not its key.
        _characterCount = label.CharacterCount();
        _typingSeconds = 0;
        _isTyping = true;
    }

    void EndTyping() {
        // Cleared first, so that if Finish leads to OnExit, typing is not ended a second time.
        _isTyping = false;
        if (_dialogue) {
            _dialogue->DialogueText->SetMaxVisibleCharacters(Text::kAllCharacters);
            _dialogue->TextPrinted();
        }
        Finish();
    }

    InjectOptional<framework::ILocalization> _localization{this};

    std::string _dialoguePrefabReference = "TutorialElements/Dialogue";
    std::string _text;
    bool _isLocalize = true;
    // Hundredths of a real second for each character.
    float _printSpeed = 1;
    Vec2 _anchors{0.5f, 0};
    Vec2 _position{0, 180};
    Vec2 _size{1038, 262};
    bool _overrideSortingOrder = false;
    int _sortingOrder = 2000;

    Ref<BaseTextDialogueView> _dialogue;
    int _characterCount = 0;
    float _typingSeconds = 0;
    bool _isTyping = false;
};

void AddDialogueActions(StepRegistry& registry) { registry.AddActions<TextDialog>(); }

}  // namespace orbika::tutorial
