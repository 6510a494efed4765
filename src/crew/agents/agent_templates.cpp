/*
 * Builds the crew's side of a station module, and the crew figure, out of code. AddCrewParts reads
 * named markers from the module's room model and turns them into spots, queues, aisles and beds
 * under one CrewPlaces node, with manager components on the nodes that group them. Spots tied to a
 * piece of equipment can sit under an EquipmentSpots node, which follows that unit's level.
 * RegisterAgentContent stores the figure and the food tray as named templates; the meal room loads
 * the tray by its name, so registering comes before building modules.
 */
#include "crew/agents/agent_templates.h"

#include "balance/api/unit_model.h"
#include "crew/agents/agent_props.h"
#include "crew/agents/beds_and_tombstones.h"
#include "crew/agents/crew_emotion_view.h"
#include "crew/agents/crew_member_view.h"
#include "crew/agents/crew_states.h"
#include "crew/agents/food_routine.h"
#include "crew/agents/hygiene_routine.h"
#include "crew/agents/interaction_timers.h"
#include "crew/agents/navmesh_link_traverser.h"
#include "crew/api/crew_cycle.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/canvas/ui_builder.h"
#include "engine/drawing/effects/billboard.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/drawing/material.h"
#include "engine/drawing/renderer.h"
#include "engine/drawing/texture.h"
#include "engine/models/models.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "resources/api/crew_color_changer.h"
#include "station/api/module.h"
#include "station/api/module_parts.h"
#include "station/api/module_view.h"
#include "ui/kit/kit.h"

namespace orbika::crew {
namespace {

using station::EModuleType;

constexpr const char* kClips = "Animations/Crew/";
constexpr const char* kFoodTray = "Food Tray";
constexpr float kWorkSeconds = 8;
constexpr float kServeSeconds = 3;
constexpr float kEatSeconds = 6;
constexpr float kScanSeconds = 2.5f;
constexpr float kSpraySeconds = 3;
constexpr float kBubbleHeight = 3.6f;
constexpr float kAgentSpeed = 3.5f;

ClipPtr CrewClip(std::string_view name) { return Clip::Load(std::string(kClips) + std::string(name)); }

CustomAnimationParameters Lasting(float seconds, float blendIn = 2) {
    return {.DurationType = AnimationDurationType::Custom,
            .BlendInSpeed = blendIn,
            .BlendOutSpeed = 5,
            .Duration = seconds};
}

CustomAnimationParameters Endless(float blendIn = 3) {
    return {.DurationType = AnimationDurationType::Infinite, .BlendInSpeed = blendIn, .BlendOutSpeed = 5};
}

InteractionLocation& AddSpot(SceneObject& parent, const ModelMarker& marker, InteractionLocation::Settings settings) {
    return AddMarker(parent, marker).AddComponent<InteractionLocation>(std::move(settings));
}

AnimationItem Prop(BodyType body, const char* model) {
    // The builder keeps the bare pointer and uses it when the template is built, so model has to
    // outlive the template. The callers here pass string literals, which last for the whole
    // program.
    return {.Body = body, .ItemPrefab = Template{model, [model](SceneObject& root) { AddModel(root, model); }}};
}

// What a crew member does at a work place, by the module's job.
InteractionLocation::Settings WorkSettings(EModuleType type, int index) {
    // Eight seconds of work is the default for each job; the switch only picks clip and props.
    // index is the marker's place in the room's list, so the jobs alternate: in a power module 0
    // and 2 repair with a wrench while 1 types.
    InteractionLocation::Settings settings{.CustomParams = Lasting(kWorkSeconds)};
    switch (type) {
        case EModuleType::PowerModule:
        case EModuleType::MiningModule:
            if (index % 2 == 0) {
                settings.Clip = CrewClip("repair");
                settings.Items = {Prop(BodyType::RightArm, "Models/Props/wrench")};
                return settings;
            }
            settings.Clip = CrewClip("type");
            return settings;
        case EModuleType::OxygenModule:
            settings.Clip = CrewClip(index % 2 == 0 ? "inspect" : "repair");
            settings.Items = {index % 2 == 0 ? Prop(BodyType::LeftArm, "Models/Props/tablet")
                                             : Prop(BodyType::RightArm, "Models/Props/wrench")};
            return settings;
        case EModuleType::FoodModule: settings.Clip = CrewClip("cook"); return settings;
        default: settings.Clip = CrewClip(index % 3 == 2 ? "inspect" : "type"); break;
    }
    // Only the default case breaks out to this line, the others having returned. There index 2 or
    // 5 inspects and so holds a tablet, while 0, 1, 3 and 4 type empty-handed.
    if (settings.Clip == CrewClip("inspect")) settings.Items = {Prop(BodyType::LeftArm, "Models/Props/tablet")};
    return settings;
}

InteractionLocation::Settings WaitSettings(std::string configId = {}) {
    return {.ConfigId = std::move(configId), .Clip = CrewClip("queue"), .CustomParams = Endless()};
}

// Spots that come with a piece of equipment are shown only while it is bought.
SceneObject& EquipmentGroup(SceneObject& parent, const std::string& slot) {
    SceneObject& group = parent.AddChild(slot);
    // The slot serves both as the node's name, by which callers find the group again, and as the
    // text that EquipmentSpots looks for in unit ids.
    group.AddComponent<EquipmentSpots>(slot);
    return group;
}

void AddAisles(const station::ModuleParts& module, SceneObject& places) {
    SceneObject& aisles = places.AddChild("Aisles");
    for (const Bounds& box : module.Room.VolumesNamed("area")) {
        SceneObject& area = aisles.AddChild("area");
        // The area lies on the top face of its box and takes half the box's width and depth: a box
        // 6 wide and 4 deep gives 3 and 2.
        area.SetLocalPosition(Vec3{box.Center().x, box.Min.y + box.Size().y, box.Center().z});
        area.AddComponent<WaypointArea>(Vec3{box.Size().x / 2, 0, box.Size().z / 2});
    }
    // A room without area volumes still gets one area at its center marker, so the manager below
    // is not left without any. at(0) throws if that marker is absent too.
    if (aisles.ChildCount() == 0) {
        SceneObject& area = aisles.AddChild("area");
        area.SetLocalPosition(module.Room.MarkersNamed("center").at(0).Position);
        area.AddComponent<WaypointArea>(Vec3{3, 0, 3});
    }
    aisles.AddComponent<WayPointsManager>();
}

void AddWorkSpots(const station::ModuleParts& module, SceneObject& places) {
    SceneObject& spots = places.AddChild("WorkSpots");
    if (module.Type == EModuleType::SocialModule) {
        for (const ModelMarker& marker : module.Room.MarkersNamed("spot")) {
            const bool bar = marker.Slot.find("bar") != std::string::npos;
            // The first marker of a slot makes the group and later ones join it, so a piece of
            // equipment gets one group however many spots it has.
            SceneObject& group = spots.FindDescendant(marker.Slot) ? *spots.FindDescendant(marker.Slot)
                                                                   : EquipmentGroup(spots, marker.Slot);
            AddSpot(group, marker,
                    {.ConfigId = marker.Slot,
                     .Clip = CrewClip(bar ? "drink" : "dance"),
                     .CustomParams = Endless(2),
                     .Emoji = {EEmojiType::Fun}});
        }
    } else {
        int index = 0;
        for (const ModelMarker& marker : module.Room.MarkersNamed("work")) {
            AddSpot(spots, marker, WorkSettings(module.Type, index++));
        }
    }
    // Rooms where nobody works have no manager here, rather than an empty one.
    if (spots.ChildCount() > 0) spots.AddComponent<InteractionManager>();
}

void AddBerths(const station::ModuleParts& module, SceneObject& places) {
    SceneObject& berths = places.AddChild("Berths");
    const std::vector<ModelMarker> beds = module.Room.MarkersNamed("bed");
    const std::vector<ModelMarker> lying = module.Room.MarkersNamed("berth");
    // Beds and berths pair up by index, so the model has to list both in the same order. A bed
    // beyond the last berth is still a place to sleep, but it has no tap target and its Berth is
    // not set.
    for (size_t i = 0; i < beds.size(); ++i) {
        SceneObject& bed = AddMarker(berths, beds[i]);
        bed.AddComponent<InteractionLocation>(InteractionLocation::Settings{.ConfigId = beds[i].Slot,
                                                                            .Clip = CrewClip("sleep"),
                                                                            .CustomParams = Endless(1.5f),
                                                                            .Emoji = {EEmojiType::Sleep}});
        auto& location = bed.AddComponent<SleepPhaseLocation>();
        if (i < lying.size()) {
            SceneObject& berth = bed.AddChild("Berth");
            // Both markers are in room space while the berth is a child of the bed, so the bed's
            // position and rotation are taken out. With an unturned bed at (4, 0, 2) and a berth
            // at (4, 1, 3), the local position is (0, 1, 1).
            const Quat inverse = glm::inverse(beds[i].Rotation);
            berth.SetLocalPosition(inverse * (lying[i].Position - beds[i].Position));
            berth.SetLocalRotation(inverse * lying[i].Rotation);
            SceneObject& tap = berth.AddChild("Tap");
            tap.AddComponent<BoxCollider>(Vec3{1.3f, 0.9f, 2.6f}, Vec3{0, 0.3f, -1.1f});
            tap.AddComponent<ClickableObject>();
            location.Berth = berth;
        }
    }
    berths.AddComponent<SleepPhaseLocationManager>();
    // Nobody works in a dormitory: its only spots are its berths.
    berths.AddComponent<InteractionManager>();
}

// Makes one AgentsQueue for each line whose markers the room has, so the result may be shorter
// than lines, or empty, and its indexes need not match. With perEquipment a line sits in a group
// that follows its unit; otherwise it is a plain node named after the marker.
std::vector<Ref<AgentsQueue>> AddQueues(SceneObject& parent, const station::ModuleParts& module,
                                        const std::vector<std::pair<std::string, std::string>>& lines, const char* clip,
                                        float seconds, bool perEquipment) {
    std::vector<Ref<AgentsQueue>> queues;
    for (const auto& [markerName, slot] : lines) {
        const std::vector<ModelMarker> places = module.Room.MarkersNamed(markerName, slot);
        if (places.empty()) continue;
        SceneObject& line = perEquipment ? EquipmentGroup(parent, slot) : parent.AddChild(markerName);
        for (size_t i = 0; i < places.size(); ++i) {
            InteractionLocation::Settings settings = WaitSettings(slot);
            // The first marker is the head of the line, where the action runs for a fixed time;
            // the places behind it keep the endless queue clip.
            if (i == 0) {
                settings.Clip = CrewClip(clip);
                settings.CustomParams = Lasting(seconds, 4);
            }
            AddSpot(line, places[i], std::move(settings));
        }
        queues.emplace_back(line.AddComponent<AgentsQueue>());
    }
    return queues;
}

void AddMeal(const station::ModuleParts& module, SceneObject& places) {
    SceneObject& meal = places.AddChild("Meal");
    // at(0) throws when there is no such marker, so the model of a food room must have an
    // entrance.
    auto& entrance = AddSpot(meal, module.Room.MarkersNamed("entrance").at(0), WaitSettings());

    SceneObject& counters = meal.AddChild("Counters");
    // Both lines belong to the same equipment and differ by marker name, the reverse of the
    // scanners in AddWash. Without perEquipment their nodes are named queue and queue2 and get no
    // EquipmentSpots.
    const auto queues =
        AddQueues(counters, module, {{"queue", "equipment-food-serving"}, {"queue2", "equipment-food-serving"}},
                  "counter", kServeSeconds, false);
    auto& serving = counters.AddComponent<FoodServingManager>(queues);

    SceneObject& tables = meal.AddChild("Tables");
    for (const ModelMarker& seat : module.Room.MarkersNamed("seat")) {
        const Ref<SceneObject> found = tables.FindDescendant(seat.Slot);
        SceneObject& group = found ? *found : EquipmentGroup(tables, seat.Slot);
        AddSpot(group, seat,
                {.ConfigId = seat.Slot,
                 .Clip = CrewClip("eat"),
                 .CustomParams = Lasting(kEatSeconds),
                 .Emoji = {EEmojiType::Food}});
    }
    auto& seats = tables.AddComponent<InteractionManager>();
    meal.AddComponent<FoodModuleRoutineManager>(Resources::LoadTemplate(kFoodTray), seats, serving, entrance);
}

void AddWash(const station::ModuleParts& module, SceneObject& places) {
    SceneObject& wash = places.AddChild("Wash");
    auto& entrance = AddSpot(wash, module.Room.MarkersNamed("entrance").at(0), WaitSettings());

    SceneObject& scanners = wash.AddChild("Scanners");
    // These lines share a marker name and are told apart by slot, each in its own group, so one
    // scanner's spots can show without the other's.
    const auto scannerQueues =
        AddQueues(scanners, module, {{"queue", "equipment-scanner-a"}, {"queue", "equipment-scanner-b"}}, "scan",
                  kScanSeconds, true);
    auto& scanner = scanners.AddComponent<ScannerManager>(scannerQueues);

    SceneObject& sprayers = wash.AddChild("Sprayer");
    const auto sprayerQueue =
        AddQueues(sprayers, module, {{"queue", "equipment-sprayer"}}, "spray", kSpraySeconds, false);
    const ModelMarker nozzle = module.Room.MarkersNamed("spray", "equipment-sprayer").at(0);
    SceneObject& mist = AddMarker(sprayers, nozzle);
    mist.SetName("Mist");
    auto steam = ParticlePresets::Glow(Color::Hex(0xBFFCF0));
    mist.AddComponent<ParticleSystem>(steam);
    auto& spray =
        mist.AddComponent<InteractionLocation>(InteractionLocation::Settings{.ConfigId = "equipment-sprayer"});
    if (!sprayerQueue.empty()) {
        // AddQueues puts the action on a line's first spot, so the first location found under the
        // line is taken as its head. The mist becomes one of that spot's effects, which ties the
        // spray to the one being washed and not to those who wait.
        if (const Ref<InteractionLocation> head =
                sprayerQueue.front()->GetObject().GetComponentInChildren<InteractionLocation>()) {
            head->Edit().VfxObjects.emplace_back(mist);
        }
    }
    auto& sprayer = sprayers.AddComponent<SprayerManager>(sprayerQueue.empty() ? nullptr : sprayerQueue.front(), spray);
    wash.AddComponent<HygieneModuleRoutineManager>(scanner, sprayer, entrance);
    // Nobody works in a wash: its only spots are those of its lines.
    wash.AddComponent<InteractionManager>();

    // The arches glow through the wash.
    std::vector<EquipmentSwitchBehaviour> switches;
    for (const char* slot : {"equipment-scanner-a", "equipment-scanner-b"}) {
        const std::vector<ModelMarker> heads = module.Room.MarkersNamed("queue", slot);
        if (heads.empty()) continue;
        SceneObject& glow = AddMarker(wash, heads.front());
        glow.SetName(std::string("Glow-") + slot);
        glow.SetLocalPosition(glow.LocalPosition() + kUp * 1.4f);
        glow.AddComponent<ParticleSystem>(ParticlePresets::Glow(Color::Hex(0x4FE3C1)));
        glow.SetActive(false);
        // One callback serves for both states, as the bool it gets already says whether to show
        // the glow. It captures the node by reference, so it must not be called once the node is
        // gone.
        const Callback<bool> show(&glow, [&glow](bool on) { glow.SetActive(on); });
        switches.push_back(EquipmentSwitchBehaviour{ECrewMemberCyclePhase::Decontamination, show, show});
    }
    wash.AddComponent<EquipmentSwitchBehaviourView>(std::move(switches));
}

// The dance floors light up for the evening. The tiles are painted by their vertices, so they take the textured
// surface, whose texture tints those colours: dimmed by day, full and flickering with the evening.
void AddDanceFloorLights(const station::ModuleParts& module, SceneObject& places) {
    // Static, so both textures are painted once and shared by the floors of all modules.
    static const std::shared_ptr<Texture> dark = Texture::Painted({4, 4}, [](Vec2) { return Color::Hex(0x8C86A6); });
    static const std::shared_ptr<Texture> light = Texture::Painted({4, 4}, [](Vec2 uv) {
        // A checker of 4 by 4 cells: at uv (0.3, 0.6) the sum is 1 + 2 = 3, odd and so white,
        // while at (0.1, 0.1) it is 0 and gets the tint.
        const bool odd = (static_cast<int>(uv.x * 4) + static_cast<int>(uv.y * 4)) % 2 == 1;
        return odd ? Color::Hex(0xFFFFFF) : Color::Hex(0xFFD2EC);
    });
    std::vector<EquipmentSwitchBehaviour> switches;
    for (const Ref<Renderer>& tiles : module.RenderersNamed("tiles")) {
        // The material has to be in place before the changer puts a texture on it; setting it
        // afterwards would replace the material that holds the dark texture.
        tiles->SetMaterial(Material::Make("LitTextured"));
        auto& changer = tiles->GetObject().AddComponent<DancefloorMaterialChanger>(dark, light, tiles);
        changer.SetDarkMaterial();
        // Here the bool is ignored: the place in EquipmentSwitchBehaviour tells the two states
        // apart, so lit has to come before dimmed in the entry below.
        const Callback<bool> lit(&changer, [&changer](bool) { changer.SetLightMaterial(); });
        const Callback<bool> dimmed(&changer, [&changer](bool) { changer.SetDarkMaterial(); });
        switches.push_back(EquipmentSwitchBehaviour{ECrewMemberCyclePhase::AfterHours, lit, dimmed});
    }
    if (!switches.empty())
        places.AddChild("DanceFloors").AddComponent<EquipmentSwitchBehaviourView>(std::move(switches));
}

// The figure's extras: props in hand, the bubble, the alarm clock, fire and the extinguisher.
void BuildAgent(SceneObject& root) {
    NavAgent& agent = root.AddComponent<NavAgent>();
    agent.Speed = kAgentSpeed;
    agent.Radius = 0.45f;
    root.AddComponent<Animator>();
    // The figure's own body is a trigger: tap rays pass through it to the module, berth or tombstone behind, since
    // nothing takes a tap on the figure itself.
    root.AddComponent<SphereCollider>(0.7f, kUp * 1.3f).SetTrigger(true);
    root.AddComponent<NavmeshLinkTraverser>();
    root.AddComponent<resources::CrewColorChanger>();
    // None of these has a prefab, so AnimationItemsUser::Initialize makes a plain Holder for each.
    // A body type left out here would have its props hung on the figure's root.
    root.AddComponent<AnimationItemsUser>(
        std::vector<ItemContainerData>{{.Id = BodyType::RightArm}, {.Id = BodyType::LeftArm}, {.Id = BodyType::Head}});

    const Ref<CrewEmotionView> bubble = AddEmotionBubble(root, kBubbleHeight);

    SceneObject& alarm = root.AddChild("WakeUpEmoji");
    // This puts the clock at 3.2, just under the bubble at 3.6, while the timer goes above both at
    // 4.2.
    alarm.SetLocalPosition(kUp * (kBubbleHeight - 0.4f));
    alarm.AddComponent<Billboard>();
    const Ui clock = MakeWorldCanvas(alarm.AddChild("Canvas"), {120, 120}, 0.0085f, 6);
    kit::Icon(clock, "UI/Icons/ui_icn_clock", 110).At(Anchor::kCenter);
    alarm.AddComponent<AlarmClockEmojiView>();
    alarm.AddComponent<AlarmClockAnimator>();

    SceneObject& appear = root.AddChild("AppearVFX");
    appear.SetLocalPosition(kUp * 1.2f);
    appear.AddComponent<ParticleSystem>(ParticlePresets::StarBurst(Color::Hex(0x9CF2FF)));
    appear.SetActive(false);

    SceneObject& timer = root.AddChild("InteractionTimer");
    timer.SetLocalPosition(kUp * 4.2f);

    // Designated initializers must follow the order in which Parts declares its fields, or this
    // does not compile. The bubble, clock, timer and burst are passed as nodes that already exist,
    // while fire and extinguisher are templates, built only when needed.
    CrewMemberView::Parts parts{
        .EmotionView = bubble,
        .WakeUpEmoji = alarm,
        .BlinkMaterial = Material::Make("Highlight", "CrewWakeUpBlink"),
        .InteractionTimerPosition = timer,
        .FireTemplate = Template{"Crew Fire",
                                 [](SceneObject& fire) {
                                     fire.SetLocalPosition(kUp * 1.4f);
                                     fire.AddComponent<ParticleSystem>(ParticlePresets::Fire());
                                 }},
        .ExtinguisherTemplate = Template{"Crew Extinguisher",
                                         [](SceneObject& held) {
                                             SceneObject& model = AddModel(held, "Models/Props/extinguisher");
                                             model.SetLocalScale(0.55f);
                                             model.SetLocalPosition(Vec3{0, -0.35f, 0.1f});
                                         }},
        .ExtinguisherVfx = Template{"Crew Extinguisher Spray",
                                    [](SceneObject& spray) {
                                        spray.SetLocalPosition(Vec3{0, 0.15f, 0.6f});
                                        spray.AddComponent<ParticleSystem>(ParticlePresets::Smoke(Color::White()));
                                    }},
        .AppearVfx = appear,
        .AppearMaterial = Material::Make("HeightDissolve", "CrewAppear"),
        .AnimatorGraph = "Animators/Crew",
    };
    root.AddComponent<CrewMemberView>(std::move(parts));
}

}  // namespace

void EquipmentSpots::Start() {
    const Ref<station::AStationModuleView> view = GetObject().GetComponentInParent<station::AStationModuleView>();
    if (!view || !view->ModuleData) return;
    for (const station::UnitPtr& unit : view->ModuleData->EquipmentModels()) {
        // The slot only has to occur within the unit's id, and the first match wins, so a slot's
        // text should not turn up in the id of another unit.
        if (!unit || unit->Id().find(_equipmentId) == std::string::npos) continue;
        unit->OnLevelChange.Add(this, [this](balance::IUnitLevel&, int level) { Show(level); });
        // The listener hears only later changes, so the current level is applied once by hand;
        // without this the group would not match its unit until the next change of level.
        Show(unit->Level());
        return;
    }
}

void AddCrewParts(const station::ModuleParts& module) {
    SceneObject& spawnPoint = AddMarker(module.Root, module.Room.MarkersNamed("spawn").at(0));
    module.Root.AddComponent<ModuleCrewManager>(module.Type, spawnPoint);

    // The work spots come first: the simulation takes the first spots it finds for the module's work.
    SceneObject& places = module.Body.AddChild("CrewPlaces");
    AddWorkSpots(module, places);
    AddAisles(module, places);
    // Social modules get only lights here, since AddWorkSpots has already made their drinking and
    // dancing spots. Types not named keep just their work spots and aisles.
    switch (module.Type) {
        case EModuleType::DormitoryModule: AddBerths(module, places); break;
        case EModuleType::FoodModule: AddMeal(module, places); break;
        case EModuleType::HygieneModule: AddWash(module, places); break;
        case EModuleType::SocialModule: AddDanceFloorLights(module, places); break;
        default: break;
    }
}

void RegisterAgentContent() {
    RegisterCrewStateBehaviours();
    RegisterInteractionTimers();
    RegisterTombstone();
    Resources::RegisterTemplate(kCrewMemberTemplate, BuildAgent);
    Resources::RegisterTemplate(kFoodTray, [](SceneObject& root) {
        // Scale and offset go on the model inside and not on root, because SetItem resets the
        // position and rotation of the object it hangs on a holder. Set on root, the offset would
        // be lost there.
        SceneObject& tray = AddModel(root, "Models/Props/food-tray");
        tray.SetLocalScale(0.7f);
        tray.SetLocalPosition(Vec3{0.35f, -0.05f, 0.35f});
    });
}

}  // namespace orbika::crew
