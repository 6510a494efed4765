/*
 * Runs the berths that sleepers use and the stones that mark the dead. A berth passes on taps from
 * its clickable child and is switched through its collider, while the dormitory's manager gathers
 * the berths from its direct children. TombstoneManager builds a stone from the template that
 * RegisterTombstone sets up, records it under its member, and looks the member up again when the
 * stone is tapped. The template has to be registered before the first stone is placed, or the
 * manager logs an error and places nothing.
 */
#include "crew/agents/beds_and_tombstones.h"

#include "crew/api/crew_windows.h"
#include "critical_events/api/crit_event_service_provider.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/models/models.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "framework/services/logging.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/window_signals.h"

namespace orbika::crew {
namespace {

constexpr float kTombstoneTapRadius = 1.6f;
constexpr float kTombstoneRiseSeconds = 0.6f;

// The stone rises out of the floor in its puff of dust, and then glows softly where it stands.
class TombstoneRise : public Component {
public:
    explicit TombstoneRise(Ref<SceneObject> stone) : _stone(stone) {}

private:
    void Start() override {
        if (!_stone) return;
        // The stone starts at a twentieth of its height and full width, so scaling it to 1 makes
        // it grow upwards. OutBack carries it slightly past full size before it settles.
        _stone->SetLocalScale(Vec3{1, 0.05f, 1});
        Tweens::Scale(*_stone, 1, kTombstoneRiseSeconds).SetEase(Ease::OutBack).OnComplete(this, [this] {
            // The glow waits for the end of the rise, by which time the Start methods that switch
            // the idle effect off are meant to have run.
            if (const Ref<TombstoneIdleVfxActivator> glow = GetObject().GetComponent<TombstoneIdleVfxActivator>()) {
                glow->Activate();
            }
        });
    }

    Ref<SceneObject> _stone;
};

}  // namespace

// Berths

void SleepPhaseLocation::OnCreate() {
    _location = GetObject().GetComponent<IInteractionLocation>();
    _clickable = GetObject().GetComponentInChildren<ClickableObject>(Search::IncludeInactive);
    if (_clickable) {
        _clickable->OnClick.Add(this, [this] { OnClick.Invoke(); });
        _clickable->OnDoubleClick.Add(this, [this] { OnDoubleClick.Invoke(); });
    }
    _collider = GetObject().GetComponentInChildren<Collider>(Search::IncludeInactive);
    // A berth starts with its collider off and stays so until Enable(true) is called.
    if (_collider) _collider->SetEnabled(false);
}

void SleepPhaseLocation::Enable(bool enabled) {
    if (_collider) _collider->SetEnabled(enabled);
}

// A berth without a collider reports false even after Enable(true).
bool SleepPhaseLocation::IsEnabled() const { return _collider && _collider->IsEnabled(); }

std::vector<Ref<ISleepPhaseLocation>> SleepPhaseLocationManager::Collect() const {
    std::vector<Ref<ISleepPhaseLocation>> berths;
    for (SceneObject* child : GetObject().Children()) {
        // The child's own switch is tested, not its parents', so berths are still listed while the
        // dormitory above them is inactive.
        if (!child->IsActiveSelf()) continue;
        if (const Ref<ISleepPhaseLocation> berth = child->GetComponent<ISleepPhaseLocation>()) berths.push_back(berth);
    }
    return berths;
}

std::vector<Ref<ISleepPhaseLocation>> SleepPhaseLocationManager::SleepPhaseLocations() const {
    // Until OnCreate has found berths, each call searches the children afresh. Once the list is
    // filled it is returned as it stands, and children added later do not appear in it.
    return _locations.empty() ? Collect() : _locations;
}

void SleepPhaseLocationManager::OnCreate() {
    _locations = Collect();
    if (_locations.empty()) {
        Log::Warning("No sleep phase locations found under the '{}' game object!", GetObject().Name());
    }
}

// Tombstones

void Tombstone::OnCreate() {
    _clickableObject = GetObject().GetComponent<ClickableObject>();
    if (_clickableObject) _clickableObject->OnClick.Add(this, [this] { OnClicked.Invoke(*this); });
}

void Tombstone::Start() {
    if (_appearVFX) _appearVFX->SetActive(true);
    if (_idleVFX) _idleVFX->SetActive(false);
}

void TombstoneManager::InstantiateTombstone(const CrewMemberPtr& member, Vec3 position) {
    const Template prefab = Resources::LoadTemplate(kAssetPath);
    if (!prefab) {
        _logger->PrintLog("Asset Resources/Tombstone does not exist", LogType::Error);
        return;
    }
    SceneObject& instance = Instantiate(prefab, position, Quat{1, 0, 0, 0}, nullptr);
    const Ref<Tombstone> tombstone = instance.GetComponent<Tombstone>();

    // Both providers are optional: without the first no critical event is assumed, and without the
    // second the tutorial counts as allowed.
    const bool fireOn = _critEvents && _critEvents->InProgress();
    const bool tutorialAllowed = !_tutorial || _tutorial->IsAdditionalConditionsPassed();
    // The signal object keeps the stone it was sent with, so while that field is set later stones
    // do not send it again.
    if (!_tutorialStart->Tombstone && !fireOn && tutorialAllowed) {
        _tutorialStart->Tombstone = instance;
        _tutorialStart->Dispatch();
    }
    if (!tombstone) return;
    _tombstones.try_emplace(member, tombstone);
    tombstone->OnClicked.Add(this, &TombstoneManager::OnTombstoneClicked);
}

void TombstoneManager::DestroyTombstoneFor(const CrewMemberPtr& member) {
    const auto entry = _tombstones.find(member);
    if (entry == _tombstones.end()) return;
    // The reference is copied out first, because erasing the entry destroys the one held in the
    // map.
    const Ref<Tombstone> tombstone = entry->second;
    _tombstones.erase(entry);
    if (tombstone) tombstone->Destroy();
}

void TombstoneManager::OnTombstoneClicked(Tombstone& tombstone) {
    _tutorialEnd->Dispatch();
    // The map is keyed by member, so finding the owner of a tapped stone means comparing the
    // stones one by one.
    const auto entry = std::ranges::find_if(
        _tombstones, [&](const auto& recorded) { return recorded.second == Ref<Tombstone>(&tombstone); });
    if (entry == _tombstones.end()) return;
    _openWindow->Open<CrewRevivePopup>({.WindowOptions = MemberOptions(entry->first, "Tombstone"),
                                        .QueueOptions = ui::QueueOptions::Force,
                                        .IsShadingEnabled = true});
}

void RegisterTombstone() {
    Resources::RegisterTemplate(TombstoneManager::kAssetPath, [](SceneObject& root) {
        SceneObject& stone = AddModel(root, "Models/Props/tombstone");
        SceneObject& appear = root.AddChild("AppearVFX");
        appear.SetLocalPosition(kUp * 0.4f);
        auto dust = ParticlePresets::DustPuff();
        appear.AddComponent<ParticleSystem>(dust);
        SceneObject& idle = root.AddChild("IdleVFX");
        idle.SetLocalPosition(kUp * 1.2f);
        idle.AddComponent<ParticleSystem>(ParticlePresets::Glow(Color::Hex(0xB9C6FF)));
        // The sphere's centre lies 1.6 * 0.6 = 0.96 above the floor, so it reaches from 0.64 below
        // the floor to 2.56 above it.
        root.AddComponent<SphereCollider>(kTombstoneTapRadius, kUp * kTombstoneTapRadius * 0.6f);
        root.AddComponent<ClickableObject>().DisabledOnCriticalEvent = true;
        root.AddComponent<Tombstone>(appear, idle);
        root.AddComponent<TombstoneIdleVfxActivator>(idle);
        root.AddComponent<TombstoneRise>(stone);
    });
}

}  // namespace orbika::crew
