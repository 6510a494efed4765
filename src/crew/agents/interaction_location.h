#pragma once

#include <optional>
#include <string>
#include <vector>

#include "crew/api/crew_agent.h"
#include "crew/api/module_places.h"
#include "engine/animation/clip.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace orbika {
class Renderer;
class ParticleSystem;
class ClipPlayer;
}  // namespace orbika

namespace orbika::crew {

class BaseInteractionTimerView;

// How long an interaction clip lasts.
enum class AnimationDurationType { ClipLength, Infinite, Custom };

// How a spot's clip blends in and out, and how long it lasts.
struct CustomAnimationParameters {
    AnimationDurationType DurationType = AnimationDurationType::ClipLength;
    // Weight a second.
    float BlendInSpeed = 0.3f;
    float BlendOutSpeed = 5;
    float Duration = 0;

    // Shared by the spots that give none.
    static CustomAnimationParameters& Default();
};

// Where a prop goes on the body.
enum class BodyType { RightArm, LeftArm, Head };

// A prop that a spot hands to whoever uses it.
struct AnimationItem {
    BodyType Body = BodyType::RightArm;
    Template ItemPrefab;
    // Made, hidden, when the spot is created.
    Ref<SceneObject> ItemInstance;
    std::vector<Ref<Renderer>> ItemInstanceRenderers;
};

// The agent's side of a spot: its clip, props and emotions, as the agent and its states read them.
class InteractionSpot : public IInteractionLocation {
public:
    virtual Vec3 Position() const = 0;
    virtual Vec3 Forward() const = 0;
    virtual bool IsActive() const = 0;
    virtual bool ActivateAnimationObjects() const = 0;
    virtual const ClipPtr& AnimationClip() const = 0;
    // Null when the spot uses the default parameters.
    virtual CustomAnimationParameters* AnimationParams() = 0;
    virtual std::vector<AnimationItem>& AnimationItems() = 0;
    virtual const std::vector<std::string>& CharacterBonesItemsNames() const = 0;
    virtual const std::vector<EEmojiType>& Emoji() const = 0;
    virtual const std::vector<EEmojiType>& EmojiParticle() const = 0;

    virtual void ActivateVFX() = 0;
    virtual void DeactivateVFX() = 0;
    virtual void EnableObjectAnimation() = 0;
    virtual void DisableObjectAnimation() = 0;
    virtual void ActivateTimer() = 0;
    virtual void DeactivateTimer() = 0;
};

// The spot seen through the simulation's interface.
InteractionSpot* AsSpot(const Ref<IInteractionLocation>& location);

// One spot in a module: a work place, a berth, a counter, a seat, a scanner, a dance floor tile.
class InteractionLocation : public Component, public InteractionSpot {
public:
    struct Settings {
        std::string ConfigId;
        ClipPtr Clip;
        std::optional<CustomAnimationParameters> CustomParams;
        std::vector<AnimationItem> Items;
        std::vector<std::string> BoneItems;
        std::vector<EEmojiType> Emoji;
        std::vector<EEmojiType> EmojiParticles;
        // Objects of the spot's own that move, and effects, while it is used.
        std::vector<Ref<ClipPlayer>> Animations;
        std::vector<Ref<ParticleSystem>> Vfx;
        std::vector<Ref<SceneObject>> VfxObjects;
        bool TimerEnabled = false;
        bool DebugTimerEnabled = false;
        Vec3 TimerOffset{-0.2f, 5.5f, 0};
        bool ActivateAnimationObjects = false;
    };

    InteractionLocation() = default;
    explicit InteractionLocation(Settings settings);

    std::string ConfigId() const override { return _settings.ConfigId; }
    bool IsVacant() const override { return _isVacant; }
    void SetVacant(bool isVacant) override;
    Vec3 Position() const override;
    Vec3 Forward() const override;
    bool IsActive() const override;
    bool ActivateAnimationObjects() const override { return _settings.ActivateAnimationObjects; }
    const ClipPtr& AnimationClip() const override { return _settings.Clip; }
    CustomAnimationParameters* AnimationParams() override;
    std::vector<AnimationItem>& AnimationItems() override { return _settings.Items; }
    const std::vector<std::string>& CharacterBonesItemsNames() const override { return _settings.BoneItems; }
    const std::vector<EEmojiType>& Emoji() const override { return _settings.Emoji; }
    const std::vector<EEmojiType>& EmojiParticle() const override { return _settings.EmojiParticles; }

    void ActivateVFX() override;
    void DeactivateVFX() override;
    void EnableObjectAnimation() override;
    void DisableObjectAnimation() override;
    void ActivateTimer() override;
    void DeactivateTimer() override;
    void SetMaterialPropertyBlockToItems(const PropertyBlock* block) override;

    // The countdown's length, whether or not the clip uses the custom parameters.
    CustomAnimationParameters& CustomParams();
    Settings& Edit() { return _settings; }

private:
    void OnCreate() override;

    Settings _settings;
    bool _isVacant = true;
    Ref<BaseInteractionTimerView> _timerView;
};

// The spots of one module.
class InteractionManager : public Component, public IModuleInteractionManager {
public:
    int LocationsCount() const override { return static_cast<int>(_locations.size()); }
    int ActiveVacantCount() const override;
    Ref<IInteractionLocation> GetRandomVacantLocation() override;
    bool HasInteractionLocation(Ref<IInteractionLocation> location) const override;
    // The spots whose config id is part of the given id.
    std::vector<Ref<IInteractionLocation>> GetLocationsWithId(const std::string& id) const;
    const std::vector<Ref<IInteractionLocation>>& Locations() const { return _locations; }

    Event<Ref<IInteractionLocation>> OnVacant;

private:
    void OnCreate() override;
    void Relay(Ref<IInteractionLocation> location) { OnVacant.Invoke(location); }

    std::vector<Ref<IInteractionLocation>> _locations;
};

// Random walk targets in a box on the floor.
class WaypointArea : public Component, public IArea {
public:
    explicit WaypointArea(Vec3 extents) : _extents(extents) {}
    Vec3 GetPosition() override;
    Vec3 Extents() const { return _extents; }

private:
    Vec3 _extents;
};

// A module's aisles, one of which is picked for each walk.
class WayPointsManager : public Component, public IArea {
public:
    Vec3 GetPosition() override;

private:
    void OnCreate() override;

    std::vector<Ref<WaypointArea>> _areas;
};

// The resource paths of the two countdowns that a spot may show.
inline constexpr const char* kInteractionTimerTemplate = "InteractionTimer";
inline constexpr const char* kDebugInteractionTimerTemplate = "DebugInteractionTimer";

}  // namespace orbika::crew
