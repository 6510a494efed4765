#include "station/robots/robot_jobs.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/scene_object.h"
#include "station/construction/building_controller.h"

namespace orbika::station {
namespace {

// The robot keeps to what is built: this share of the sweep behind the plane, and never nearer its start than that.
constexpr float kRobotLag = 0.3f;
constexpr float kFirstStand = 0.1f;

constexpr const char* kHomewardState = "Homeward";
constexpr float kPoseFade = 0.25f;

}  // namespace

void RobotJob::Init(AbstractAI& robot) {
    _robot = robot;
    _animator = robot.Animator;
    _agent = robot.NavMeshAgent;
    // An upgrade leaves it stopped.
    _agent->IsStopped = false;
}

// Building

AIJobBuildModule::AIJobBuildModule(BuildingController& controller) : _controller(controller) {
    StartPoint = controller.EvaluateWorld(kFirstStand);
}

void AIJobBuildModule::Init(AbstractAI& robot) {
    RobotJob::Init(robot);
    _agent->UpdateRotation = false;
}

void AIJobBuildModule::Run() {
    const Vec3 sweep = _controller->EvaluateWorld(1) - _controller->EvaluateWorld(0);
    _robot->GetObject().SetRotation(LookRotation(Normalized(sweep)));
    _animator->SetBool("isMoving", true);
    _animator->SetBool("bFacility", false);
    _animator->SetBool("bModule", false);
    _controller->BuildingBeam()->GetObject().SetActive(true);
    AimBeam();
}

void AIJobBuildModule::Update() {
    if (!_controller) return;
    const float stand = std::clamp(_controller->Progress() - kRobotLag, kFirstStand, 1.0f);
    _agent->SetDestination(_controller->EvaluateWorld(stand));
    AimBeam();
}

// To and fro once a second.
void AIJobBuildModule::AimBeam() const {
    Vec2 range;
    const Vec3 across = _controller->CrossUpgradeAxis(range);
    const Vec3 plane = _controller->EvaluateWorld(_controller->Progress());
    const float swing = 1 - std::abs(2 * glm::fract(Time::Now()) - 1);

    const BuildingBeam& beam = *_controller->BuildingBeam();
    beam.StartPoint->SetPosition(_robot->LeftHandPosition());
    beam.EndPoint->SetPosition(plane + across * Lerp(range.x, range.y, swing));
}

// Upgrading

AIJobUpgradeModule::AIJobUpgradeModule(Vec3 start, Vec3 destination) {
    StartPoint = start;
    DestinationPoint = destination;
}

void AIJobUpgradeModule::Run() {
    StartRoutine(Travel());
    ShowMoving(true);
}

Routine AIJobUpgradeModule::Travel() {
    while (!_agent->IsOnMesh()) co_await NextFrame();
    _agent->SetDestination(DestinationPoint);
    _agent->IsStopped = false;

    // The animator must see it set off, even when it stands there already. Agents arrive exactly.
    co_await WaitSeconds(kPoseFade);
    while (_robot && _robot->GetObject().Position() != DestinationPoint) co_await NextFrame();
    if (!_robot) co_return;

    _agent->IsStopped = true;
    ShowMoving(false);
}

// The animator tells this job from the others by the names of its parameters.
void AIJobUpgradeModule::ShowMoving(bool isMoving) const {
    _animator->SetBool("_isMoving", isMoving);
    _animator->SetBool("_bFacility", false);
    _animator->SetBool("_bModule", false);
}

// Idling

void AIJobIdle::Init(AbstractAI& robot) {
    RobotJob::Init(robot);
    if (StartPoint != Vec3(0)) robot.GetObject().SetPosition(StartPoint);
    _agent->SetEnabled(true);
    _agent->UpdateRotation = true;
}

void AIJobIdle::Run() {
    _robot->GetObject().LookAt(DestinationPoint);
    _agent->SetDestination(DestinationPoint);
    ShowIdle();
    // An upgrade may have been skipped while the robot was still on its way.
    _animator->SetBool("_isMoving", false);
    _animator->Play(kHomewardState, kPoseFade);
}

void AIJobIdle::Update() {
    if (_isIdle || _agent->RemainingDistance() != 0 || _agent->PathStatus() != NavPathStatus::Complete) return;
    _isIdle = true;
    ShowIdle();
}

void AIJobIdle::ShowIdle() const {
    _animator->SetBool("isMoving", false);
    _animator->SetBool("isIdle", _isIdle);
}

}  // namespace orbika::station
