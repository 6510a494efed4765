/*
 * Holds the state of the tutorials in public fields that a test sets and reads directly, while the
 * game reaches the same fields through the service interface. The fields are independent of one
 * another: completing a tutorial adds its id to the set but changes no flag and raises no event. A
 * few answers are fixed and cannot be set.
 */
#pragma once

#include <set>

#include "tutorial/api/tutorial_service_provider.h"

namespace orbika::test {

// A tutorial gate whose answers the test sets. At first every tutorial is behind the player.
class FakeTutorialGate : public Object, public tutorial::ITutorialServiceProvider {
public:
    bool InProgress = false;
    bool MainCompleted = true;
    bool AllCompleted = true;
    bool CollectionAllowed = false;
    // Starts empty, so a single id counts as not done, even though the flags for the main and for
    // all tutorials start as true.
    std::set<std::string> Done;
    std::vector<std::string> Started;
    std::vector<Ref<tutorial::ITutorialStartCondition>> Conditions;
    Ref<tutorial::IWelcomeBackOffer> WelcomeBackOffer;

    // Setting MainCompleted does not raise this event; a test that needs it invokes it here.
    Event<>& OnMainTutorialComplete() override { return _onMainTutorialComplete; }
    bool HaveAllTutorialsBeenCompleted() const override { return AllCompleted; }
    bool IsMainTutorialsCompleted() const override { return MainCompleted; }
    bool IsTutorialDone(const std::string& id) const override { return Done.contains(id); }

    bool IsTutorialInProgress() const override { return InProgress; }
    bool IsAnyTutorialInProgress() const override { return false; }
    bool IsTutorialHoldCamera() const override { return true; }
    bool IsRVInProgress() const override { return false; }
    void SetWelcomeBackOffer(Ref<tutorial::IWelcomeBackOffer> offer) override { WelcomeBackOffer = offer; }

    bool IsResourceCollectionAllowed() const override { return CollectionAllowed; }
    void ResourceCollectionAllowed() override { CollectionAllowed = true; }
    void ResourceCollectionDeny() override { CollectionAllowed = false; }
    bool IsGameProgressSaveAllowed() const override { return false; }
    void UnlockAllLocked() override {}

    // Only records the request: neither InProgress nor Done changes, and a repeated id is listed
    // again.
    void TryStartTutorial(const std::string& id, bool) override { Started.push_back(id); }
    // True the first time an id is completed, false when it is already in the set.
    bool TryCompleteTutorial(const std::string& id) override { return Done.insert(id).second; }
    bool IsAdditionalConditionsPassed() const override {
        // With no conditions added, this is true.
        return std::ranges::all_of(Conditions, [](const auto& condition) { return condition->CanStartTutorial(); });
    }
    void AddTutorialStartCondition(Ref<tutorial::ITutorialStartCondition> condition) override {
        Conditions.push_back(condition);
    }
    void RemoveTutorialStartCondition(Ref<tutorial::ITutorialStartCondition> condition) override {
        std::erase(Conditions, condition);
    }

private:
    Event<> _onMainTutorialComplete;
};

}  // namespace orbika::test
