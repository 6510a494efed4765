/*
 * Keeps count of how many robots may be used and which of them are out, and reports changes
 * through one event. Jobs pass straight to the robot and leave the counts alone.
 */
#pragma once

#include "station/api/robots.h"

namespace orbika::station {

// The pool of builder robots. The one that came back last goes out first.
class BuilderRobotAgent : public Object, public IAIAgent {
public:
    int BusyBots() const override { return static_cast<int>(_busy.size()); }
    // Derived from the number available, not from the length of _free, which InitBotAiQueue fills
    // up to this count.
    int FreeBotsCount() const override { return _botsAvailable - BusyBots(); }
    int BotsAvailable() const override { return _botsAvailable; }
    int MaxBots() const override { return _maxBots; }
    bool HasFreeBot() const override { return FreeBotsCount() > 0; }

    void Initialize(std::vector<Ref<SceneObject>> robots, int activeCount, int maxCount) override;
    void InitBotAiQueue() override;
    // Does nothing once the player has the whole pool.
    void AddBot() override;

    bool TryGetBot(Ref<AbstractAI>& robot) override;
    void ReleaseBot(const Ref<AbstractAI>& robot) override;
    void AssignJob(const Ref<AbstractAI>& robot, AIJobPtr job) override { robot->Assign(std::move(job)); }
    void CancelJob(const Ref<AbstractAI>& robot, AIJobPtr nextJob) override { robot->JobDone(std::move(nextJob)); }

private:
    void Notify() const { OnBotChangeStatusEventHandler.Invoke({FreeBotsCount(), _botsAvailable}); }

    int _botsAvailable = 0;
    int _maxBots = 0;
    std::vector<Ref<AbstractAI>> _pool;
    // A robot is in at most one of these two lists, and in neither until InitBotAiQueue brings it
    // into play.
    std::vector<Ref<AbstractAI>> _free;
    std::vector<Ref<AbstractAI>> _busy;
};

}  // namespace orbika::station
