#pragma once

#include <vector>

#include "engine/drawing/gpu.h"

namespace orbika {

class Canvas;

// All that two graphics must share to be drawn in one call.
struct UiDrawState {
    // The passes of every interface shader.
    enum class Pass { Plain = 0, CutOut = 1, SoftMasked = 2 };

    // A texture of the graphic's own, or none for the atlas's pages.
    TexturePtr Picture;
    // None for the default.
    MaterialPtr Look;
    Pass ShaderPass = Pass::Plain;
    StencilState Stencil;
    bool WritesColor = true;
    TexturePtr SoftMaskTexture;
    // Softness, and 1 for an inverted mask.
    Vec2 SoftMaskSettings;

    bool operator==(const UiDrawState&) const = default;
};

// The triangles of one sorting order of a canvas, in as few runs as their order allows.
struct UiLayer {
    struct Batch {
        UiDrawState State;
        SubMesh Run;
    };

    int SortingOrder = 0;
    // Round all the vertices, and the origin.
    Rect Area;
    std::vector<FlatVertex> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<Batch> Batches;

    void Draw(Gpu& gpu, const Material& defaultMaterial, const Mat4& model) const;
};

// Gathers all that a root canvas shows, lowest order first: in pixels on the screen, in its own space in the world.
void BuildLayers(const Canvas& root, std::vector<UiLayer>& layers);

}  // namespace orbika
