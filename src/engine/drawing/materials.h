#pragma once

#include "engine/drawing/material.h"

// Materials that many renderers share. Never change one: take `Material::Make` or `Renderer::OwnMaterial` for that.
//
// The shaders of assets/Shaders, for `Material::Make`:
//   Lit, LitTransparent, LitTextured     "_Color", "_Paint1" to "_Paint4", "_Glow", the shut-off tints, a pick-up pulse
//   Unlit, UnlitAdditive                 "_Color", "_MainTex", "_ScrollSpeed"
//   Highlight                            for a second draw; pass 0 is steady, 1 breathes, 2 sweeps
//   HeightDissolve, Dissolve, LitDissolve      a figure from its feet up; a shell of light; a model in patches
//   PlaneCut, PlaneCutTransparent, Hologram, HologramFill      a module under construction
//   Morvix/Rocket/UnlitMatcap_Offset     a conveyor belt
//   FoamRings                            ripples along a blurred texture
namespace orbika::Materials {

// The one material of a shader with its default values.
MaterialPtr Shared(std::string_view shader);

inline MaterialPtr Lit() { return Shared("Lit"); }
inline MaterialPtr LitTransparent() { return Shared("LitTransparent"); }
inline MaterialPtr Unlit() { return Shared("Unlit"); }
inline MaterialPtr UnlitAdditive() { return Shared("UnlitAdditive"); }
inline MaterialPtr Particles(bool additive) { return Shared(additive ? "Particles/Additive" : "Particles/Blended"); }

}  // namespace orbika::Materials
