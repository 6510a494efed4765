/*
 * Shows a fire in a module: red alarm materials, flames that ignite, grow and go out, ceiling
 * smoke after a failure, and extinguishers to pick up. AddFireParts builds the scene objects from
 * the room's markers and hands them to a manager as its settings. FireInModule then starts the
 * alarm and the flames, FireGrownEnabled adds their growth, and FireIsStopped ends it all. The
 * shared `_alarmOn` flag makes both the countdown ticks and the growth routine do nothing once the
 * fire is stopped.
 */
#include "critical_events/views/fire_view.h"

#include "crew/api/crew_module.h"
#include "critical_events/service/crit_event_service.h"
#include "engine/data/random.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/drawing/materials.h"
#include "engine/drawing/renderer.h"
#include "engine/models/models.h"
#include "engine/physics/collider.h"
#include "engine/scene/template.h"
#include "engine/tweens/tweens.h"
#include "framework/services/logging.h"
#include "station/api/module_parts.h"

namespace orbika::critical_events {
namespace {

constexpr float kStartTime = 2;
constexpr const char* kInstanceSuffix = " (Instance)";
constexpr const char* kGlowProperty = "Vector1_B9DC386C";
constexpr Color kAlarmRed = Color::Hex(0xFF3B2F);

// Turns "AlarmLights (Instance)" into "AlarmLights" and leaves other names whole. The result is a
// view into the argument, whose text must outlive it.
std::string_view WithoutInstanceSuffix(std::string_view name) {
    if (name.ends_with(kInstanceSuffix)) name.remove_suffix(std::string_view(kInstanceSuffix).size());
    return name;
}

// The first of `source` that has this material's name; -1 for none.
int MatchByName(const MaterialPtr& material, const std::vector<MaterialPtr>& source) {
    if (!material) return -1;
    const std::string_view name = WithoutInstanceSuffix(material->Name);
    for (size_t k = 0; k < source.size(); ++k) {
        // An empty entry is skipped but still counted, so the index also fits the list that runs
        // parallel to `source`.
        if (source[k] && WithoutInstanceSuffix(source[k]->Name) == name) return static_cast<int>(k);
    }
    return -1;
}

}  // namespace

// The groups

void ParticlesGroup::Play() {
    for (const auto& system : _particleSystems) {
        if (system) system->Play();
    }
}

void ParticlesGroup::Pause() {
    for (const auto& system : _particleSystems) {
        if (system) system->Pause();
    }
}

void ParticlesGroup::Stop() {
    for (const auto& system : _particleSystems) {
        if (system) system->Stop();
    }
}

bool ParticlesGroup::IsPlaying() const {
    return std::ranges::any_of(_particleSystems, [](const auto& system) { return system && system->IsEmitting(); });
}

void ParticlesGroup::Scale(float scale, float changeDuration) {
    // A scaling still under way is ended first, or two tweens would drive the same objects at
    // once.
    if (_tween.IsActive()) _tween.Kill(true);
    Tween sequence = Tweens::Sequence(this);
    for (const auto& system : _particleSystems) {
        if (!system) continue;
        // Without a duration the size is set at once, which StartSequence needs before the flames
        // play.
        if (changeDuration > 0) {
            sequence.Join(Tweens::Scale(system->GetObject(), scale, changeDuration));
        } else {
            system->GetObject().SetLocalScale(scale);
        }
    }
    _tween = sequence;
}

// The pickup

void FireExtinguisher::Start() {
    if (const auto renderer = GetObject().GetComponentInChildren<Renderer>()) _material = renderer->OwnMaterial();
    // The glow starts off, and the delay in EnableRandomExtinguisher turns it on. A pickup already
    // on its way out is left alone.
    if (!_collected && !_leaving) SetGlow(false);
    _finishSignal->AddListener(this, &FireExtinguisher::OnFireEnd);
}

void FireExtinguisher::SetGlow(bool isOn) {
    // Looks the material up here too, in case the glow is set before Start has found it.
    if (!_material) {
        if (const auto renderer = GetObject().GetComponentInChildren<Renderer>()) _material = renderer->OwnMaterial();
    }
    if (_material) _material->SetFloat(kGlowProperty, isOn ? kHighlightFrequency : 0);
}

void FireExtinguisher::Collect() {
    // A pickup counts once at most, and not at all when it is already shrinking away.
    if (_collected || _leaving) return;
    // Set before the signal goes out, so that a listener that calls back in cannot collect the
    // same pickup again.
    _collected = true;
    _logger->PrintLog(GetObject().Name() + ": collected extinguisher", kLogTag);
    _signal->Dispatch();
    ShrinkAway();
}

void FireExtinguisher::ShrinkAway() {
    if (_leaving) return;
    _leaving = true;
    _finishSignal->RemoveListener(this, &FireExtinguisher::OnFireEnd);
    // The object lives on for the second that the tween takes, so its colliders go off now and it
    // cannot be hit while it shrinks.
    for (const auto& collider : GetObject().GetComponentsInChildren<Collider>()) collider->SetEnabled(false);
    Tweens::Scale(GetObject(), 0.0f, 1).SetEase(Ease::InBounce).OnComplete(this, [this] { GetObject().Destroy(); });
}

// The module's view

namespace {

Template PickupTemplate() {
    return {"Extinguisher", [](SceneObject& root) {
                root.SetLocalScale(1.7f);
                AddModel(root, "Models/Props/extinguisher");
                SceneObject& glow = root.AddChild("Glow");
                glow.SetLocalPosition({0, 0.5f, 0});
                ParticleSettings sparkle = ParticlePresets::Glow(Color::Hex(0xFFE27A));
                sparkle.Rate = 6;
                sparkle.Size = {0.35f, 0.6f};
                glow.AddComponent<ParticleSystem>(sparkle);
                root.AddComponent<SphereCollider>(0.9f, Vec3(0, 0.5f, 0));
                root.AddComponent<FireExtinguisher>();
            }};
}

}  // namespace

void FireCritEventsManager::Start() {
    for (const auto& object : _settings.HighlightObjects) {
        if (!object) continue;
        // Inactive renderers are gathered too, so that a level which is hidden now still turns red
        // if it is shown later. The list is built just once, here.
        for (const auto& renderer : object->GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
            _alarmMeshes.push_back(renderer);
        }
    }
    for (const auto& group : _settings.FireParticles) group->Pause();
    for (const auto& group : _settings.CeilingParticles) group->Pause();
    if (_service) _service->OnTimerTick.Add(this, &FireCritEventsManager::OnTimerTick);
}

Vec3 FireCritEventsManager::CameraFocusPosition() const {
    return (_settings.CameraFocus ? *_settings.CameraFocus : GetObject()).Position();
}

Bounds FireCritEventsManager::RoomBounds() const {
    const Vec3 centre = CameraFocusPosition();
    // Starts as a point at the camera focus, so a room without meshes gives bounds of no size
    // there.
    Bounds bounds{centre, centre};
    for (const auto& object : _settings.HighlightObjects) {
        if (!object) continue;
        // Inactive meshes are left out, unlike in Start, so hidden levels do not widen the room.
        for (const auto& renderer : object->GetComponentsInChildren<MeshRenderer>()) {
            bounds = bounds.Union(renderer->WorldBounds());
        }
    }
    return bounds;
}

// Swaps materials by name: a slot that matches entry k of the one list gets entry k of the other,
// so the two lists must stay in the same order. Slots that match nothing keep their material.
// While the lists share no names, a repeated switch the same way changes nothing, which matters
// because OnTimerTick repeats it every tick near the end.
void FireCritEventsManager::SwitchMaterials(bool alarm) {
    const auto& source = alarm ? _settings.DefaultMaterials : _settings.AlarmMaterials;
    const auto& target = alarm ? _settings.AlarmMaterials : _settings.DefaultMaterials;
    for (const auto& renderer : _alarmMeshes) {
        if (!renderer) continue;
        std::vector<MaterialPtr> materials = renderer->SharedMaterials();
        for (MaterialPtr& material : materials) {
            const int k = MatchByName(material, source);
            if (k >= 0 && k < static_cast<int>(target.size())) material = target[k];
        }
        renderer->SetMaterials(std::move(materials));
    }
    // Raised on each call, even when no material changed, so listeners may get the same value
    // several times in a row.
    OnAlarmMaterialSwitch.Invoke(alarm);
}

void FireCritEventsManager::RunEffect(Routine routine) {
    // Ignition and both ways of going out share this one handle. A fire stopped during its
    // ignition thus lights no further groups after it.
    _effect.Stop();
    _effect = StartRoutine(std::move(routine));
}

void FireCritEventsManager::FireInModule() {
    _alarmOn = true;
    OnAlarmInModule.Invoke(true);
    SwitchMaterials(true);
    // A flash left from an earlier call would otherwise end this one too soon.
    _flash.Stop();
    _flash = StartRoutine(AlarmFlash());
    if (!_settings.FireParticles.empty()) RunEffect(StartSequence(kStartTime));
}

Routine FireCritEventsManager::AlarmFlash() {
    // FireInModule has already turned the room red, so this only waits and turns it back.
    co_await WaitSeconds(kVfxTimeAfterStartEvent);
    SwitchMaterials(false);
}

void FireCritEventsManager::FireGrownEnabled(float eventTime) {
    // The growth is not held in `_effect`, so RunEffect does not stop it; GrowthSequence checks
    // `_alarmOn` instead.
    if (_settings.FireParticles.empty()) return;
    // Grows alongside the flames' ignition, which it may overlap.
    StartRoutine(GrowthSequence(eventTime));
}

void FireCritEventsManager::EnableRandomExtinguisher(float highlightActivationDelay) {
    if (_settings.FireExtinguisherPositions.empty()) return;
    const Ref<SceneObject> spot =
        _settings
            .FireExtinguisherPositions[Random::Range(0, static_cast<int>(_settings.FireExtinguisherPositions.size()))];
    FireExtinguisher& pickup = Instantiate<FireExtinguisher>(PickupTemplate(), spot.Get());
    const float delay = highlightActivationDelay;
    // The pickup and the delay are passed as parameters, not captured: the coroutine's frame
    // copies parameters, while captures would die with this temporary lambda before the wait is
    // over.
    pickup.StartRoutine([](Ref<FireExtinguisher> self, float seconds) -> Routine {
        co_await WaitSeconds(seconds);
        // The pickup may have been collected and destroyed during the wait.
        if (self) self->SetGlow(true);
    }(Ref<FireExtinguisher>(pickup), delay));
}

void FireCritEventsManager::FireIsStopped(bool success, float particleTime) {
    // Cleared first, so that no later tick turns the room red again and a growth still waiting
    // gives up.
    _alarmOn = false;
    _flash.Stop();
    OnAlarmInModule.Invoke(false);
    SwitchMaterials(false);
    if (success) {
        RunEffect(SuccessStopSequence(kStartTime));
    } else {
        // The smoke starts at once and FailureStopSequence stops it, so it lasts for the whole of
        // `particleTime`.
        for (const auto& group : _settings.CeilingParticles) group->Play();
        RunEffect(FailureStopSequence(particleTime));
    }
}

void FireCritEventsManager::OnTimerTick(float secondsLeft) {
    // Each tick in the last seconds asks for the red again, and it then stays until FireIsStopped.
    if (_alarmOn && secondsLeft <= kVfxTimeBeforeEndEvent) SwitchMaterials(true);
}

// Half the time passes before the first flame, and the groups share the other half. With 2 seconds
// and 4 groups, they light at 1, 1.25, 1.5 and 1.75 seconds. The division stands inside the loop,
// so it never meets an empty list.
Routine FireCritEventsManager::StartSequence(float time) {
    const auto& groups = _settings.FireParticles;
    for (const auto& group : groups) group->Scale(0.5f, 0);
    co_await WaitSeconds(time * 0.5f);
    for (const auto& group : groups) {
        group->Play();
        co_await WaitSeconds(time * 0.5f / static_cast<float>(groups.size()));
    }
}

// For a countdown of 100 seconds, the flames grow from half to full size between 20 and 30
// seconds, and to one and a half between 70 and 80. The alarm is checked after each wait, because
// the fire may have been stopped meanwhile.
Routine FireCritEventsManager::GrowthSequence(float eventTime) {
    const auto& groups = _settings.FireParticles;
    co_await WaitSeconds(eventTime * 0.2f);
    if (!_alarmOn) co_return;
    for (const auto& group : groups) group->Scale(1.0f, eventTime * 0.1f);
    co_await WaitSeconds(eventTime * 0.5f);
    if (!_alarmOn) co_return;
    for (const auto& group : groups) group->Scale(1.5f, eventTime * 0.1f);
}

Routine FireCritEventsManager::SuccessStopSequence(float time) {
    const auto& groups = _settings.FireParticles;
    // The flames burn on for half the time, then go out group by group in the other half.
    co_await WaitSeconds(time * 0.5f);
    for (const auto& group : groups) {
        group->Stop();
        co_await WaitSeconds(time * 0.5f / static_cast<float>(groups.size()));
    }
}

// With 10 seconds, the flames go out from 2 to 5 seconds and the smoke stops at 10.
Routine FireCritEventsManager::FailureStopSequence(float time) {
    const auto& groups = _settings.FireParticles;
    co_await WaitSeconds(time * 0.2f);
    if (groups.empty()) {
        // Waits as long as the loop would in all, so the smoke ends at the same moment in a room
        // without flames.
        co_await WaitSeconds(time * 0.3f);
    } else {
        for (const auto& group : groups) {
            group->Stop();
            co_await WaitSeconds(time * 0.3f / static_cast<float>(groups.size()));
        }
    }
    co_await WaitSeconds(time * 0.5f);
    for (const auto& group : _settings.CeilingParticles) group->Stop();
}

// The mining module's belts

void MiningModuleFireCritEventsManager::Start() {
    FireCritEventsManager::Start();
    for (const auto& object : GetSettings().HighlightObjects) {
        if (!object) continue;
        for (const auto& conveyor : object->GetComponentsInChildren<ConveyorMeshRenderer>(Search::IncludeInactive)) {
            _meshesConv.push_back(conveyor);
        }
    }
}

// Belts are set by slot, not by name: the last slot gets the level's belt material and those
// before it the first plain one. A mesh with three slots gets plain, plain, belt; one with a
// single slot gets just the belt. The base switch runs first, so that this result stands where
// both touch a mesh.
void MiningModuleFireCritEventsManager::SwitchMaterials(bool alarm) {
    FireCritEventsManager::SwitchMaterials(alarm);
    const auto& plain = alarm ? GetSettings().AlarmMaterials : GetSettings().DefaultMaterials;
    const auto& alternative = alarm ? _alarmAlternativeMaterial : _defaultAlternativeMaterial;
    if (plain.empty()) return;
    for (const auto& conveyor : _meshesConv) {
        for (size_t j = 0; j < conveyor->LevelMeshes.size(); ++j) {
            const Ref<Renderer>& mesh = conveyor->LevelMeshes[j];
            // A level beyond the end of the list keeps the materials it has.
            if (!mesh || j >= alternative.size()) continue;
            // At least one slot is made, so that `back()` exists even for a mesh without
            // materials.
            std::vector<MaterialPtr> materials(std::max<size_t>(mesh->SharedMaterials().size(), 1), plain.front());
            materials.back() = alternative[j];
            mesh->SetMaterials(std::move(materials));
        }
    }
}

// The template's part

namespace {

Ref<ParticlesGroup> AddFlames(SceneObject& spot) {
    SceneObject& flames = spot.AddChild("Flames");
    ParticleSettings fire = ParticlePresets::Fire();
    // Otherwise the module would burn as soon as it is enabled; ParticlesGroup::Play starts the
    // flames.
    fire.PlaysOnEnable = false;
    fire.Size = {1.2f, 2.0f};
    fire.Extents = {0.9f, 0.2f, 0.9f};
    fire.Rate *= 1.5f;
    std::vector<Ref<ParticleSystem>> systems{flames.AddComponent<ParticleSystem>(fire)};
    SceneObject& sparks = spot.AddChild("Sparks");
    ParticleSettings embers = ParticlePresets::Sparks(Color::Hex(0xFFB347));
    embers.PlaysOnEnable = false;
    systems.push_back(sparks.AddComponent<ParticleSystem>(embers));
    // One group holds flames and sparks, so they play, stop and grow together.
    return spot.AddComponent<ParticlesGroup>(std::move(systems));
}

Ref<ParticlesGroup> AddSmoke(SceneObject& spot) {
    SceneObject& cloud = spot.AddChild("Smoke");
    ParticleSettings smoke = ParticlePresets::Smoke(Color::Hex(0x3A3D4D));
    smoke.PlaysOnEnable = false;
    smoke.Size = {2.5f, 4.0f};
    smoke.Extents = {2.5f, 0.5f, 2.5f};
    return spot.AddComponent<ParticlesGroup>(
        std::vector<Ref<ParticleSystem>>{cloud.AddComponent<ParticleSystem>(smoke)});
}

// Shared by every module, as a designer's material asset would be.
struct AlarmMaterials {
    MaterialPtr Lights;
    MaterialPtr Belt;
};

const AlarmMaterials& Alarm() {
    AlarmMaterials& materials = Global<AlarmMaterials>();
    // Both materials are made in this branch on the first call, so testing one is enough, and
    // later calls return the same pair.
    if (!materials.Lights) {
        materials.Lights = Material::Make("Lit", "AlarmLights");
        // The room in red light, whatever the tint of a module that is off.
        materials.Lights->SetColor("_Color", Color{1, 0.42f, 0.38f, 1});
        materials.Lights->SetColor("_Glow", kAlarmRed.WithAlpha(0.3f));
        materials.Lights->SetFloat(kGlowProperty, 1.5f);
        materials.Belt = Material::Make("Lit", "AlarmBelt");
        materials.Belt->SetColor("_Color", Color::Hex(0xFF8A7A));
        materials.Belt->SetColor("_Glow", kAlarmRed.WithAlpha(0.3f));
    }
    return materials;
}

}  // namespace

void AddFireParts(const station::ModuleParts& module) {
    SceneObject& fire = module.Body.AddChild("Fire");
    FireCritEventsManager::Settings settings;
    const std::string art = "Models/Modules/" + crew::CrewModuleExtender::GetIdByType(module.Type);
    settings.ModuleIcon = Sprite(art + " furnished=1 level=3 tier=2");
    settings.FailModuleIcon = Sprite(art + " furnished=1 level=3 tier=2 disabled=1");

    // The room at each level, with its lights.
    for (const Ref<SceneObject>& level : module.Levels) settings.HighlightObjects.push_back(level);
    // These two lists are parallel, and SwitchMaterials pairs them by index.
    settings.DefaultMaterials = {Materials::Lit()};
    settings.AlarmMaterials = {Alarm().Lights};

    const auto centre = module.Room.MarkersNamed("center");
    // A room without a "center" marker has the camera look at the module's root.
    settings.CameraFocus =
        centre.empty() ? Ref<SceneObject>(module.Root) : Ref<SceneObject>(AddMarker(fire, centre.front()));
    // A room without these markers gets no flames, and FireInModule then shows the alarm alone.
    for (const ModelMarker& marker : module.Room.MarkersNamed("fire")) {
        settings.FireParticles.push_back(AddFlames(AddMarker(fire, marker)));
    }
    for (const ModelMarker& marker : module.Room.MarkersNamed("smoke")) {
        settings.CeilingParticles.push_back(AddSmoke(AddMarker(fire, marker)));
    }
    for (const ModelMarker& marker : module.Room.MarkersNamed("extinguisher")) {
        settings.FireExtinguisherPositions.emplace_back(AddMarker(fire, marker));
    }

    if (module.Type != station::EModuleType::MiningModule) {
        module.Root.AddComponent<FireCritEventsManager>(std::move(settings));
        return;
    }
    // The belts: one conveyor with a mesh for each level.
    std::vector<Ref<Renderer>> belts = module.RenderersNamed("belt");
    std::vector<MaterialPtr> plainBelts;
    // Read at building time, before an alarm can have changed them, with one entry for each belt
    // mesh in the same order.
    for (const auto& belt : belts) plainBelts.push_back(belt->SharedMaterial());
    // Sized before `belts` is moved from in the next statement.
    const std::vector<MaterialPtr> alarmBelts(belts.size(), Alarm().Belt);
    fire.AddComponent<ConveyorMeshRenderer>(std::move(belts));
    // Puts the conveyor's object among the highlighted ones, which is where
    // MiningModuleFireCritEventsManager::Start looks for conveyors.
    settings.HighlightObjects.emplace_back(fire);
    module.Root.AddComponent<MiningModuleFireCritEventsManager>(std::move(settings), std::move(plainBelts), alarmBelts);
}

}  // namespace orbika::critical_events
