/*
 * Times frames of a world in which 10, 20 or 40 crew members work, each in a module of its own.
 * Camera, agent content and a floor with its navigation surface come first; then each member gets
 * a module with two spots and an area, a data object, and a view that is initialized before it is
 * given the module. The members become Assigned only after two frames, and the timed frames
 * follow. One silent logger and one routine owner are shared by all the views.
 */
#include "bench_world.h"
#include "crew/agents/agent_templates.h"
#include "crew/agents/crew_member_view.h"
#include "crew/api/crew_member.h"
#include "engine/drawing/camera.h"
#include "engine/models/models.h"
#include "engine/navigation/nav_surface.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"

namespace orbika::bench {
namespace {

using namespace crew;

class NoLog : public Object, public framework::ILoggerService {
    void PrintLog(std::string_view, LogType) override {}
    void PrintLog(std::string_view, std::string_view, LogType) override {}
    void PrintLogException(const std::exception&) override {}
};

// Being an Object, it owns the routines it starts. All the agents share one instance, so
// StopAllCoroutines ends the routines of every agent, not just the caller's.
class OwnRoutines : public Object, public framework::ICoroutineProvider {
    RoutineHandle StartCoroutine(Routine routine) override { return StartRoutine(std::move(routine)); }
    void StopCoroutine(RoutineHandle handle) override { handle.Stop(); }
    void StopAllCoroutines() override { StopAllRoutines(); }
};

// Crew from the game's own template at work in their modules: each walks between two spots of its module and plays
// their clips with props and bubbles, as in the Work phase. The crew's share of a frame.
void CrewAtWork(benchmark::State& state) {
    BenchWorld world;
    NoLog log;
    OwnRoutines routines;
    SceneObject& eye = SceneObject::Create("Camera");
    eye.SetTag(Camera::kMainTag);
    eye.AddComponent<Camera>();
    RegisterAgentContent();
    SceneObject& floor = SceneObject::Create("Floor");
    // A slab 0.2 thick centred at -0.1 has its top at height 0, the height at which modules and
    // spots are placed.
    floor.AddComponent<NavFloor>(Vec3{80, 0.2f, 80}, Vec3{0, -0.1f, 0});
    floor.AddComponent<NavSurface>().Build();

    std::vector<CrewMemberPtr> crew;
    std::vector<Ref<CrewMemberView>> agents;
    for (int i = 0; i < state.range(0); ++i) {
        const int column = i % 8, row = i / 8;
        // Modules stand 9 apart in rows of eight: member 10 has column 2 and row 1, so its corner
        // is (-18, 0, -27). Even 40 members fill only five rows, which stay on the 80 by 80 floor.
        const Vec3 corner{static_cast<float>(column) * 9 - 36, 0, static_cast<float>(row) * 9 - 36};

        SceneObject& module = SceneObject::Create("Module");
        module.SetPosition(corner);
        for (int s = 0; s < 2; ++s) {
            SceneObject& spot = module.AddChild("spot");
            spot.SetLocalPosition({3.0f * static_cast<float>(s), 0, 2});
            spot.AddComponent<InteractionLocation>(InteractionLocation::Settings{
                .ConfigId = "equipment-bench",
                .Clip = Clip::Load("Animations/Crew/type"),
                .CustomParams =
                    CustomAnimationParameters{
                        .DurationType = AnimationDurationType::Custom, .BlendInSpeed = 4, .Duration = 3},
                .Items = {{.Body = BodyType::RightArm, .ItemPrefab = Template{"Prop", [](SceneObject&) {}}}},
            });
        }
        WaypointArea& area = module.AddChild("Area").AddComponent<WaypointArea>(Vec3{3, 0, 3});
        InteractionManager& spots = module.AddComponent<InteractionManager>();

        auto member = std::make_shared<CrewMember>();
        member->Id = std::to_string(100 + i);
        // Maximum, initial and current value are all 100, so each need starts full.
        for (Parameter* need : member->Needs()) {
            need->SetMaxValue(100);
            need->SetInitialValue(100);
            need->SetCurrentValue(100);
        }
        SceneObject& object = Instantiate(Resources::LoadTemplate(kCrewMemberTemplate), corner, Quat{1, 0, 0, 0});
        SceneObject& skin = AddModel(object, "Models/Figures/astronaut");
        CrewMemberView& agent = *object.GetComponent<CrewMemberView>();
        agent.SetModel(member);
        agent.Initialize(skin, area, routines, true, log);
        agent.SetModule({.InteractionManager = spots, .ModuleAreaManager = area});
        crew.push_back(member);
        // Kept as a Ref, so that the count at the end can test that an agent is still there before
        // reading it.
        agents.emplace_back(&agent);
    }
    for (int frame = 0; frame < 2; ++frame) world.Step();
    for (const CrewMemberPtr& member : crew) member->SetState(CrewMemberState::Assigned);
    // Frames may allocate here, as the argument is left at its default: the allocations are
    // reported but do not fail the run.
    world.MeasureFrames(state);
    // How many hold a spot at the end, to show the crew really work.
    state.counters["at_spots"] = static_cast<double>(std::ranges::count_if(
        agents, [](const Ref<CrewMemberView>& agent) { return agent && agent->InteractionLocation; }));
}
BENCHMARK(CrewAtWork)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orbika::bench
