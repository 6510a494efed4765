#pragma once

#include "engine/routines/routine.h"
#include "station/api/robots.h"

namespace orbika::station {

class BuildingController;

// What the three jobs share: the robot that they steer. A job's routines end when the robot takes another.
class RobotJob : public Object, public IAIJob {
public:
    void Init(AbstractAI& robot) override;

protected:
    Ref<AbstractAI> _robot;
    Ref<Animator> _animator;
    Ref<NavAgent> _agent;
};

// Follows the plane of a construction effect, and sweeps the beam along it.
class AIJobBuildModule final : public RobotJob {
public:
    explicit AIJobBuildModule(BuildingController& controller);

    void Init(AbstractAI& robot) override;
    void Run() override;
    void Update() override;

private:
    void AimBeam() const;

    Ref<BuildingController> _controller;
};

// Goes to a module and works there.
class AIJobUpgradeModule final : public RobotJob {
public:
    AIJobUpgradeModule(Vec3 start, Vec3 destination);

    void Run() override;
    void Update() override {}

private:
    Routine Travel();
    void ShowMoving(bool isMoving) const;
};

// Goes back to the middle of the station and waits.
class AIJobIdle final : public RobotJob {
public:
    explicit AIJobIdle(Vec3 start) { StartPoint = start; }

    void Init(AbstractAI& robot) override;
    void Run() override;
    void Update() override;

private:
    void ShowIdle() const;

    bool _isIdle = false;
};

}  // namespace orbika::station
