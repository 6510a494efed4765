/*
 * Hangs props on an agent's bones, tells single taps from double taps, turns objects the way the
 * camera looks, bobs them and swaps dance floor textures. The components work on their own, except
 * that clickable objects share one time lock and one record of the waiting first tap.
 * AnimationItemsUser has to be initialized with the agent's skin before items are set, since that
 * step builds the holders.
 */
#include "crew/agents/agent_props.h"

#include <algorithm>

#include "critical_events/api/critical_event_helper.h"
#include "engine/core/world.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/material.h"
#include "engine/drawing/renderer.h"
#include "engine/drawing/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "ui/kit/buttons/button_extended.h"

namespace orbika::crew {
namespace {

// Strips spaces and tabs only. Blank text returns early, because substr with npos as its start
// would throw. For "  cap " first is 2 and last is 4, which gives three characters.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string Lowered(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The waiting first tap of a pair, on whichever object it was.
Ref<ClickableObject>& WaitingFirstTap() { return Global<Ref<ClickableObject>>(); }

}  // namespace

std::string_view GetBoneName(BodyType bodyType) {
    switch (bodyType) {
        case BodyType::RightArm: return "mixamorig:RightHand";
        case BodyType::LeftArm: return "mixamorig:LeftHand";
        case BodyType::Head: return "mixamorig:Head";
    }
    return {};
}

void AnimationItemsUser::Initialize(SceneObject& skin) {
    for (ItemContainerData& container : _containers) {
        const Ref<SceneObject> bone = GetObject().FindDescendant(container.BoneName());
        // Without a prefab the holder is a bare node under the bone. If the skeleton lacks that
        // bone, the node is created without a parent, so props still have a holder.
        container.ContainerTransform = container.ContainerPrefab
                                           ? Instantiate(container.ContainerPrefab, bone.Get())
                                           : (bone ? bone->AddChild("Holder") : SceneObject::Create("Holder"));
    }
    // Parts of the body model that only some spots show, such as a cap or a visor, are its nodes beside the body.
    for (const Ref<MeshRenderer>& renderer : skin.GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive)) {
        if (dynamic_cast<SkinnedMeshRenderer*>(renderer.Get())) continue;
        _bakedIntoBonesItems.emplace_back(renderer->GetObject());
        renderer->GetObject().SetActive(false);
    }
}

void AnimationItemsUser::SetItem(BodyType bodyType, SceneObject& item) {
    const auto container = std::ranges::find(_containers, bodyType, &ItemContainerData::Id);
    // A body type without a container falls back to the agent's own node. Position and rotation
    // are reset below, but the item's scale is kept.
    SceneObject* holder = container != _containers.end() ? container->ContainerTransform.Get() : &GetObject();
    item.SetParent(holder, false);
    item.SetLocalPosition(Vec3{0});
    item.SetLocalRotation(Quat{1, 0, 0, 0});
    item.SetActive(true);
}

void AnimationItemsUser::SetItemState(std::string_view itemName, bool isActive) {
    const std::string wanted = Trimmed(itemName);
    for (const Ref<SceneObject>& item : _bakedIntoBonesItems) {
        // Part of the name is enough and the first match ends the search, so among names that
        // contain one another the order of the nodes decides.
        if (item && Lowered(Trimmed(item->Name())).find(wanted) != std::string::npos) {
            item->SetActive(isActive);
            return;
        }
    }
}

double& ClickableObject::NextTimeClick() { return Global<double>(); }

void ClickableObject::OnPointerDown(const PointerEvent& event) {
    _pos = event.Position;
    _time = Time::Now();
}

void ClickableObject::OnPointerUp(const PointerEvent& event) {
    const Ref<critical_events::CriticalEventHelper> helper = critical_events::CriticalEventHelper::Instance();
    if (DisabledOnCriticalEvent && helper && helper->EventInProgress) return;

    // The second tap of a pair passes the shared lock, or no bed could ever be double-tapped.
    const bool pairsWithWaitingTap = _isWaitingSecondClick && WaitingFirstTap() == Ref<ClickableObject>(this);
    const double now = Time::RealSinceStart();
    if (!pairsWithWaitingTap) {
        if (now < NextTimeClick()) return;
        // A first tap at 10.0 s holds other taps off until 11.0 s, well past the 0.3 s in which
        // its pair can come.
        NextTimeClick() = now + kSelectionDelay;
    }
    if (glm::length(event.Position - _pos) > MinDragDelta || Time::Now() - _time >= MaxClickTime) return;

    if (_isWaitingSecondClick) {
        _isWaitingSecondClick = false;
        _wait.Stop();
        WaitingFirstTap() = nullptr;
        OnDoubleClick.Invoke();
        return;
    }
    _isWaitingSecondClick = true;
    WaitingFirstTap() = this;
    // OnClick is left to the routine, which waits out the interval first, so a double tap does not
    // raise both events.
    _wait = StartRoutine(WaitForSecondClick());
}

Routine ClickableObject::WaitForSecondClick() {
    co_await WaitSeconds(IntervalBetweenClicks);
    _isWaitingSecondClick = false;
    if (WaitingFirstTap() == Ref<ClickableObject>(this)) WaitingFirstTap() = nullptr;
    if (!ui::UserInputTimedLock::IsLocked()) {
        ui::UserInputTimedLock::Lock(false);
        OnClick.Invoke();
    }
}

void ToCameraAligner::Start() { Init(); }

void ToCameraAligner::Init() {
    _camera = Camera::Main();
    // With no main camera yet the flag stays false, and LateUpdate tries again in the next frame.
    if (!_camera) return;
    _cameraRotation = _camera->GetObject().Rotation();
    _isInitialized = true;
}

void ToCameraAligner::LateUpdate() {
    if (!_isInitialized) Init();
    if (!_isInitialized) return;
    SceneObject& self = GetObject();
    // Aims along the camera's direction, not at the camera's position, so objects across the
    // screen stay parallel.
    self.LookAt(self.Position() + _cameraRotation * kForward, _cameraRotation * kUp);
}

void FloatingAnimation::Start() {
    SceneObject& self = GetObject();
    // From a world height of 2 with an Offset of 1 it swings between 2 and 3, as Yoyo runs each
    // second pass backwards.
    Tweens::MoveY(self, self.Position().y + Offset, Duration).SetLoops(-1, LoopType::Yoyo);
}

void DancefloorMaterialChanger::OnCreate() {
    if (!_renderer) _renderer = GetObject().GetComponent<Renderer>();
}

void DancefloorMaterialChanger::SetLightMaterial() { Show(_lightTexture); }
void DancefloorMaterialChanger::SetDarkMaterial() { Show(_darkTexture); }

void DancefloorMaterialChanger::Show(const std::shared_ptr<Texture>& texture) {
    if (!_renderer || !texture) return;
    if (const MaterialPtr material = _renderer->OwnMaterial()) material->SetTexture(kMainTexture, texture);
}

}  // namespace orbika::crew
