#include "tutorial/core/tutorials_cheats.h"

namespace orbika::tutorial {

void TutorialsCheats::OnInjected() {
    if (!_tutorials) return;
    _tutorials->OnTutorialBeginEvent.Add(this, [this] { _onTutorialStartEvent.Invoke(); });
    _tutorials->OnTutorialCompleteEvent.Add(this, [this] { _onTutorialCompleteEvent.Invoke(); });
}

void TutorialsCheats::Declare() {
    auto group = Group("tutorial_settings", "Tutorial Settings");

    group
        .Toggle("toggle_tutorial_as_completed", "Mark Tutorial As Completed",
                &TutorialsCheats::ToggleTutorialAsCompleted)
        .DependsOn("tutorial_mark_as_completed_get", "tutorial_mark_as_completed_listen");
    group.DataGetter("tutorial_mark_as_completed_get", "", &TutorialsCheats::GetTutorialMarkState).Hidden();
    group.Listener("tutorial_mark_as_completed_listen", _onTutorialMarkChangeEvent).Hidden();

    group.Operation("tutorial_skip_operation", "Skip Current Tutorial", &TutorialsCheats::SkipTutorialButton);

    group.Message("current_tutorial_message", "", &TutorialsCheats::CurrentTutorialMessage)
        .DependsOn("tutorial_start_listen", "tutorial_complete_listen");
    group.Listener("tutorial_start_listen", _onTutorialStartEvent).Hidden().Linked();
    group.Listener("tutorial_complete_listen", _onTutorialCompleteEvent).Hidden().Linked();
}

void TutorialsCheats::ToggleTutorialAsCompleted() {
    _markTutorialAsCompleted = !_markTutorialAsCompleted;
    _onTutorialMarkChangeEvent.Invoke();
}

void TutorialsCheats::SkipTutorialButton() {
    if (_tutorials) _tutorials->TryCompleteTutorial(_tutorials->CurrentTutorialId(), _markTutorialAsCompleted, false);
}

cheats::CheatMessageData TutorialsCheats::CurrentTutorialMessage() const {
    const bool isRunning = _tutorials && _tutorials->IsRunning();
    return {cheats::CheatMessageTypes::Info, isRunning ? "Current tutorial id: " + _tutorials->CurrentTutorialId()
                                                       : "There is no tutorial at the moment"};
}

}  // namespace orbika::tutorial
