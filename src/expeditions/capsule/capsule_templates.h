#pragma once

namespace orbika::expeditions {

inline constexpr const char* kCapsuleTemplatePath = "Prefabs/SpaceCapsule";
inline constexpr const char* kCapsuleClipsPath = "Animations/Capsule/Capsule_open";

// The spawner with its paths and the capsule itself.
void RegisterCapsuleTemplates();

}  // namespace orbika::expeditions
