// Starting a tutorial, waiting, and ending it.
#include "engine/core/world.h"
#include "engine/records/archive.h"
#include "engine/steps/step_machine.h"
#include "engine/steps/step_registry.h"
#include "framework/services/analytics.h"
#include "tutorial/actions/action_table.h"
#include "tutorial/actions/base_action.h"
#include "tutorial/api/tutorial_signals.h"

namespace orbika::tutorial {

// Asks for its tutorial's start at a signal, and leaves the start state when that begins, whoever asked.
class StartTutorialCondition : public SignalAction {
    // The base call comes first and keeps the fields of SignalAction; without it the choice of
    // signal would not be archived.
    void Fields(Archive& archive) override {
        SignalAction::Fields(archive);
        archive("AddToQueue", _addToQueue);
    }

    void OnEnter() override {
        if (!HasChoices()) return _log->LogWarning("[" + StateName() + "]  Signal array is empty");
        if (!ChosenType()) return _log->LogWarning("[" + StateName() + "]  Signal type is null");

        // Added before the trigger is armed, so a start that follows from the signal finds this
        // handler in place.
        _tutorials->OnTutorialBeginEvent.Add(this, &StartTutorialCondition::OnTutorialBegin);
        // AddOnce gives one request for each signal armed. With no signal found, the step can
        // still leave when something else starts the tutorial.
        if (Signal<>* trigger = ChosenSignal()) trigger->AddOnce(this, &StartTutorialCondition::RequestStart);
    }

    // The machine's name doubles as the tutorial's id, and OnTutorialBegin compares against the
    // same name.
    void RequestStart() { _tutorials->TryStartTutorial(Machine().Name(), _addToQueue); }

    void OnTutorialBegin(const std::string& id) {
        // The event reports the start of other tutorials too; those are passed over and the
        // handler stays for the next one.
        if (id != Machine().Name()) return;
        // Taken off before the event is sent, so a later start of the same tutorial does not send
        // it again from this entry.
        _tutorials->OnTutorialBeginEvent.Remove(this, &StartTutorialCondition::OnTutorialBegin);
        SendEvent(kFinishedEvent);
    }

    Inject<framework::ILogService> _log{this};
    Inject<framework::ITutorialService> _tutorials{this};
    bool _addToQueue = true;
};

// Sends an event at the next signal, even if its state has been left by then.
class WaitForSignal : public SignalAction {
    void Fields(Archive& archive) override {
        SignalAction::Fields(archive);
        archive("FinishEvent", _finishEvent);
    }

    void OnEnter() override {
        if (!HasChoices()) return Log::Warning("{}", ActionLogLine(*this, "Signal array is null or empty"));
        if (!ChosenType()) return Log::Warning("{}", ActionLogLine(*this, "Signal type is null"));
        // One signal gives one event. The action has no OnExit that takes the handler off, which
        // is why it outlives the state.
        if (Signal<>* signal = ChosenSignal()) signal->AddOnce(this, &WaitForSignal::OnSignal);
    }

    void OnSignal() { SendEvent(_finishEvent); }

    std::string _finishEvent = kFinishedEvent;
};

// Sends an event at the first or second tap, anywhere on the screen.
class WaitForClick : public StepAction {
    void Fields(Archive& archive) override {
        archive("FinishEvent", _finishEvent);
        archive("IsDoubleClickRequired", _isDoubleClickRequired);
    }

    // A lone tap from an earlier visit to the state must not count as the first of two.
    void OnEnter() override { _clickCounter = 0; }

    void OnUpdate() override {
        // Taps made while the service is not waiting for a click are dropped, and do not raise the
        // counter.
        if (!_tutorials->IsWaitForClick() || !IsSingleTouchBeginning()) return;
        // For a double click the first tap makes the counter 1 and the second makes it 2, which
        // sends the event; a third makes 3 and sends nothing. There is no time limit between the
        // two taps. A single click leaves the counter alone.
        if (!_isDoubleClickRequired || ++_clickCounter == 2) SendEvent(_finishEvent);
    }

    Inject<framework::ITutorialService> _tutorials{this};
    std::string _finishEvent = kFinishedEvent;
    bool _isDoubleClickRequired = true;
    int _clickCounter = 0;
};

// Finishes after some real seconds.
class Wait : public StepAction {
    void Fields(Archive& archive) override { archive("Seconds", _seconds); }
    // Keeps the end and not the time left: entered at 12.5 with 1 second, it finishes in the first
    // update at 13.5 or later. Zero seconds still wait for the first update.
    void OnEnter() override { _endsAt = Time::Unscaled() + _seconds; }
    void OnUpdate() override {
        if (Time::Unscaled() >= _endsAt) Finish();
    }

    float _seconds = 1;
    float _endsAt = 0;
};

// Sends an analytics event with at most one parameter.
class SendAnalytics : public StepAction {
    void Fields(Archive& archive) override {
        archive("EventName", _eventName);
        archive("EventData", _eventData);
        archive("EventObject", _eventObject);
    }

    void OnEnter() override {
        framework::EventParameters parameters;
        // A parameter needs both its name and its value. _eventObject starts unset, so a step that
        // gives no value sends the event without parameters.
        if (_eventData && _eventObject) parameters.Set(*_eventData, *_eventObject);
        _analytics->TrackEvent(_eventName, parameters, std::nullopt);
        Finish();
    }

    Inject<framework::IAnalyticsService> _analytics{this};
    std::string _eventName;
    std::optional<std::string> _eventData = "";
    std::optional<std::string> _eventObject;
};

// Completes the running tutorial, so nothing after it runs.
class FinishTutorial : public StepAction {
    void OnEnter() override {
        // The id is read at the moment of dispatch, before Finish lets the machine go on.
        _completeSignal->Dispatch(_tutorials->CurrentTutorialId());
        Finish();
    }

    Inject<TutorialCompleteSignal> _completeSignal{this};
    Inject<framework::ITutorialService> _tutorials{this};
};

void AddFlowActions(StepRegistry& registry) {
    registry.AddActions<StartTutorialCondition, WaitForSignal, WaitForClick, Wait, SendAnalytics, FinishTutorial>();
}

}  // namespace orbika::tutorial
