/*
 * Keeps a line of agents in step with a row of locations. Register puts an agent on the first free
 * working location, and a vacant signal from the front location takes the head out of _agents,
 * pauses the line and raises OnVacant. MoveQueue, called from outside or when the served agent
 * leaves its routines, then gives _agents[i] the place _locations[i] and ends the pause. If the
 * front location is offline the move is put off until power returns. _clearing marks vacancies
 * that the queue causes itself, so that they do not count as a served agent.
 */
#include "crew/agents/agents_queue.h"

#include "crew/agents/crew_member_view.h"
#include "engine/scene/scene_object.h"
#include "platform/log.h"

namespace orbika::crew {

void AgentsQueue::OnCreate() {
    for (const Ref<IInteractionLocation>& location : GetObject().GetComponentsInChildren<IInteractionLocation>()) {
        _locations.push_back(location);
    }
    // The front location alone is listened to, because a vacancy further back does not mean that
    // someone has been served.
    if (!_locations.empty()) _locations.front()->OnVacant.Add(this, &AgentsQueue::OnHeadVacant);
}

bool AgentsQueue::IsHeadOffline() const { return !_locations.empty() && _locations.front()->IsOffline; }

int AgentsQueue::VacantLocationsCount() const {
    return static_cast<int>(std::ranges::count_if(_locations, [](const Ref<IInteractionLocation>& location) {
        const InteractionSpot* spot = AsSpot(location);
        return location->IsVacant() && !location->IsOffline && (!spot || spot->IsActive());
    }));
}

std::string AgentsQueue::FirstLocationId() const { return _locations.empty() ? "" : _locations.front()->ConfigId(); }

void AgentsQueue::SetDuration(float seconds) {
    if (_locations.empty()) return;
    if (auto* head = dynamic_cast<InteractionLocation*>(_locations.front().Get())) {
        if (CustomAnimationParameters* parameters = head->AnimationParams()) parameters->Duration = seconds;
    }
}

void AgentsQueue::Register(CrewMemberView& agent) {
    if (IsHeadOffline()) WaitForPowerOn();
    const auto spot = std::ranges::find_if(_locations, [](const Ref<IInteractionLocation>& location) {
        const InteractionSpot* place = AsSpot(location);
        return location->IsVacant() && !location->IsOffline && (!place || place->IsActive());
    });
    // The agent is turned away without a word when no place is free or the line already has as
    // many agents as places, so _agents never outgrows _locations here.
    if (spot == _locations.end() || _agents.size() >= _locations.size()) return;

    _agents.emplace_back(agent);
    // Dropping this queue's earlier handler first keeps an agent that registers twice from being
    // removed twice.
    agent.OnLeftRoutines.RemoveAll(this);
    agent.OnLeftRoutines.Add(this, &AgentsQueue::OnAgentLeft);
    agent.InteractionLocation = *spot;
    if (const InteractionSpot* place = AsSpot(*spot)) agent.SetDestination(place->Position());
    (*spot)->SetVacant(false);
}

void AgentsQueue::OnHeadVacant(Ref<IInteractionLocation>) {
    if (_clearing || _agents.empty()) return;
    // The reference is copied before the erase, which shifts the next agent into the front slot.
    const Ref<CrewMemberView> head = _agents.front();
    _agents.erase(_agents.begin());
    IsPaused = true;
    _pausedAgent = head;
    if (head) OnVacant.Invoke(*this, *head);
}

void AgentsQueue::MoveQueue() {
    if (_clearing) return;
    if (IsHeadOffline()) {
        WaitForPowerOn();
        return;
    }
    try {
        for (size_t i = 0; i < _agents.size();) {
            const Ref<CrewMemberView> agent = _agents[i];
            if (!agent) {
                // The index stays put after an erase, since the next agent has slid into slot i.
                _agents.erase(_agents.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            const Ref<IInteractionLocation>& spot = _locations[i];
            agent->EndInteraction();
            if (const InteractionSpot* place = AsSpot(spot)) agent->SetDestination(place->Position());
            agent->InteractionLocation = spot;
            agent->MoveInQueue();
            spot->SetVacant(false);
            // Going from front to back lets the next agent retake the place just freed. With two
            // agents, location 1 is freed and then taken again, and location 2 ends up free.
            if (i + 1 < _locations.size()) _locations[i + 1]->SetVacant(true);
            ++i;
        }
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        throw;
    }
    _pausedAgent = nullptr;
    IsPaused = false;
}

void AgentsQueue::ClearQueue() {
    _clearing = true;
    WaitPowerOn = false;
    _powerWait.Stop();
    for (const Ref<CrewMemberView>& agent : _agents) {
        if (!agent) continue;
        agent->OnLeftRoutines.RemoveAll(this);
        agent->EndInteraction();
    }
    for (const Ref<IInteractionLocation>& spot : _locations) {
        if (spot) spot->SetVacant(true);
    }
    _agents.clear();
    _pausedAgent = nullptr;
    IsPaused = false;
    _clearing = false;
}

void AgentsQueue::OnAgentLeft(CrewMemberView& agent) {
    agent.OnLeftRoutines.RemoveAll(this);
    Remove(agent);
}

void AgentsQueue::Remove(CrewMemberView& agent) {
    if (_pausedAgent == Ref<CrewMemberView>(&agent)) {
        // The head that was being served: the line may move on.
        _pausedAgent = nullptr;
        IsPaused = false;
        MoveQueue();
        return;
    }
    const auto found = std::ranges::find(_agents, Ref<CrewMemberView>(&agent));
    if (found == _agents.end()) return;
    const size_t index = static_cast<size_t>(found - _agents.begin());
    // Its own place is freed quietly: one who dies at the counter has not been served.
    _clearing = true;
    agent.EndInteraction();
    _clearing = false;
    _agents.erase(found);

    // Those behind step up one place. While the head is being served the line stands one place back, off the counter.
    const size_t offset = IsPaused ? 1 : 0;
    // Say the head is being served, A stands at location 1 and B at 2. When A leaves, B has index
    // 0 and an offset of 1, so B steps up to location 1.
    for (size_t i = index; i < _agents.size() && i + offset < _locations.size(); ++i) {
        const Ref<CrewMemberView>& behind = _agents[i];
        const Ref<IInteractionLocation>& spot = _locations[i + offset];
        if (!behind || behind->InteractionLocation == spot) continue;
        behind->InteractionLocation = spot;
        spot->SetVacant(false);
        if (const InteractionSpot* place = AsSpot(spot)) behind->SetDestination(place->Position());
        behind->MoveInQueue();
    }
    // This is the place behind the last agent. In the same example 1 agent plus 1 gives location
    // 2, which B has just left.
    const size_t freed = _agents.size() + offset;
    if (freed < _locations.size() && !_locations[freed]->IsVacant()) {
        _clearing = true;
        _locations[freed]->SetVacant(true);
        _clearing = false;
    }
}

void AgentsQueue::WaitForPowerOn() {
    // The flag also bars a second wait routine while one is pending.
    if (WaitPowerOn) return;
    WaitPowerOn = true;
    _powerWait = StartRoutine(WaitForHead());
}

Routine AgentsQueue::WaitForHead() {
    co_await WaitUntil([&] { return !IsHeadOffline(); });
    // PowerIsOn may already have moved the line and dropped the flag, and then this routine has
    // nothing left to do.
    if (WaitPowerOn) MoveQueue();
    WaitPowerOn = false;
}

void AgentsQueue::PowerIsOn() {
    if (WaitPowerOn) MoveQueue();
    WaitPowerOn = false;
}

}  // namespace orbika::crew
