/*
 * Puts a builder robot at the start of its job before the base class takes the job over; running
 * out of jobs becomes an idle job that goes through the same path. The template builder joins the
 * figure, shadow, navigation agent and robot component into one object.
 */
#include "station/robots/builder_robot.h"

#include "engine/animation/animator.h"
#include "engine/drawing/effects/blob_shadow.h"
#include "engine/models/models.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/scene_object.h"
#include "station/robots/robot_jobs.h"

namespace orbika::station {
namespace {

constexpr float kJobStartReach = 100;
constexpr float kIdleStartReach = 50;

constexpr float kRobotSpeed = 6;
constexpr float kRobotRadius = 0.7f;
constexpr float kRobotShadowRadius = 0.9f;
// Towards the camera.
constexpr float kRobotFirstYaw = 135;

// The origin stands in when no ground lies within reach.
Vec3 GroundNear(Vec3 point, float reach) { return Navigation::NearestPoint(point, reach).value_or(Vec3(0)); }

}  // namespace

void BuilderRobot::Assign(AIJobPtr job) {
    if (NavMeshAgent->IsEnabled()) {
        // The job's own start is rewritten too, so whatever reads it later sees the ground point
        // that the robot was warped to.
        job->StartPoint = GroundNear(job->StartPoint, kJobStartReach);
        NavMeshAgent->Warp(job->StartPoint);
    } else {
        GetObject().SetPosition(job->StartPoint);
    }
    GetObject().SetActive(true);
    AbstractAI::Assign(std::move(job));
}

void BuilderRobot::JobDone(AIJobPtr nextJob) {
    if (!nextJob) nextJob = std::make_shared<AIJobIdle>(GroundNear(GetObject().Position(), kIdleStartReach));
    Assign(std::move(nextJob));
}

void BuildBuilderRobot(SceneObject& root) {
    root.SetLocalEulerAngles({0, kRobotFirstYaw, 0});
    SceneObject& figure = AddModel(root, "Models/Figures/builder-robot");
    figure.AddComponent<Animator>("Animators/BuilderRobot");
    root.AddChild("Shadow").AddComponent<BlobShadow>(kRobotShadowRadius);

    NavAgent& agent = root.AddComponent<NavAgent>();
    agent.Speed = kRobotSpeed;
    agent.Radius = kRobotRadius;
    root.AddComponent<BuilderRobot>(figure.FindDescendant("LeftHand"));
}

}  // namespace orbika::station
