#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace orbika {
class Animator;
class NavAgent;
}  // namespace orbika

namespace orbika::station {

class AbstractAI;

// One job of a builder robot.
class IAIJob {
public:
    virtual ~IAIJob() = default;

    Vec3 StartPoint{0};
    Vec3 DestinationPoint{0};

    virtual void Init(AbstractAI& robot) = 0;
    virtual void Run() = 0;
    // Every frame while it is the robot's active job.
    virtual void Update() = 0;
};
using AIJobPtr = std::shared_ptr<IAIJob>;

// The base of the builder robot: it walks the station and does one job at a time.
class AbstractAI : public Component {
public:
    explicit AbstractAI(Ref<SceneObject> leftHandBone) : _leftHandBone(std::move(leftHandBone)) {}

    AIJobPtr ActiveJob;
    Ref<orbika::Animator> Animator;
    Ref<NavAgent> NavMeshAgent;
    Vec3 LeftHandPosition() const;

    virtual void Init();
    virtual void Assign(AIJobPtr job);
    virtual void JobDone(AIJobPtr nextJob) { Assign(std::move(nextJob)); }
    virtual void SpawnToNearestNavMesh();

protected:
    virtual void DoJob();
    virtual void SetAnimator();
    virtual void SetNavMeshAgent();
    void Update() override;

private:
    Ref<SceneObject> _leftHandBone;
};

struct BotsStatusChangeEventArgs {
    int FreeBots = 0;
    int TotalBots = 0;
};

// The pool of builder robots. Each running construction or upgrade holds one, and none starts while all are busy.
class IAIAgent {
public:
    virtual ~IAIAgent() = default;

    virtual int BusyBots() const = 0;
    virtual int FreeBotsCount() const = 0;
    // The robots that the player has, and the most that the pool can give.
    virtual int BotsAvailable() const = 0;
    virtual int MaxBots() const = 0;
    virtual bool HasFreeBot() const = 0;
    Event<const BotsStatusChangeEventArgs&> OnBotChangeStatusEventHandler;

    // Set-up. Robots can be handed out once the queue is filled, which needs the station's floor.
    virtual void Initialize(std::vector<Ref<SceneObject>> robots, int activeCount, int maxCount) = 0;
    virtual void InitBotAiQueue() = 0;
    virtual void AddBot() = 0;

    // Work
    virtual bool TryGetBot(Ref<AbstractAI>& robot) = 0;
    virtual void ReleaseBot(const Ref<AbstractAI>& robot) = 0;
    virtual void AssignJob(const Ref<AbstractAI>& robot, AIJobPtr job) = 0;
    virtual void CancelJob(const Ref<AbstractAI>& robot, AIJobPtr nextJob) = 0;
};

}  // namespace orbika::station
