/*
 * Drives a builder robot: `Init` finds its components and moves it onto the navigation mesh,
 * `Assign` starts a job, and `Update` passes frames to the active one. `JobDone` leads back into
 * `Assign` with the next job.
 */
#include "station/api/robots.h"

#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scene_object.h"

namespace orbika::station {

constexpr float kRobotSpawnSearchDistance = 50;

Vec3 AbstractAI::LeftHandPosition() const { return _leftHandBone->Position(); }

void AbstractAI::Init() {
    SetAnimator();
    SetNavMeshAgent();
    SpawnToNearestNavMesh();
}

// `job` must not be null, nor may the one given to `JobDone`. It is already `ActiveJob` when its
// own `Init` runs.
void AbstractAI::Assign(AIJobPtr job) {
    ActiveJob = job;
    job->Init(*this);
    DoJob();
}

void AbstractAI::SpawnToNearestNavMesh() {
    const std::optional<Vec3> point = Navigation::NearestPoint(GetObject().Position(), kRobotSpawnSearchDistance);
    // With no mesh within 50 units, the robot stays where it stood.
    if (point) GetObject().SetPosition(*point);
}

// Here and in Update the job is held, because it may hand the robot its successor.
void AbstractAI::DoJob() {
    if (const AIJobPtr job = ActiveJob) job->Run();
}

void AbstractAI::SetAnimator() {
    Animator = GetObject().GetComponentInChildren<orbika::Animator>(Search::IncludeInactive);
}

void AbstractAI::SetNavMeshAgent() { NavMeshAgent = GetObject().GetComponent<NavAgent>(); }

void AbstractAI::Update() {
    if (const AIJobPtr job = ActiveJob) job->Update();
}

}  // namespace orbika::station
