/*
 * Hands the components' settings to the renderer: the foam's once at creation, the texture offset
 * anew in each update.
 */
#include "framework/utilities/small_components.h"

#include "engine/core/world.h"

namespace orbika::framework {

void FaomBehaviour::OnCreate() {
    PropertyBlock block;
    block.SetColor("_Color", _settings.Tint);
    if (_settings.BlurredTex) block.SetTexture("_GradientTex", _settings.BlurredTex);
    block.SetFloat("_Speed", _settings.Speed);
    block.SetFloat("_Width", _settings.Width);
    block.SetFloat("_Count", static_cast<float>(_settings.Count));
    block.SetFloat("_Distance", _settings.Distance);
    block.SetFloat("_AdditiveOffset", _settings.AdditiveOffset);
    GetObject().GetComponent<MeshRenderer>()->SetPropertyBlock(block);
}

// Taken from the clock, not summed over frames, so the frame rate does not matter: at speed 0.5, 3
// seconds give 1.5.
void TextureOffset::Update() { _renderer->OwnMaterial()->SetTextureOffset({Time::Now() * _scrollSpeed, 0}); }

}  // namespace orbika::framework
