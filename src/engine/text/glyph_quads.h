#pragma once

#include "engine/canvas/mesh_builder.h"
#include "engine/canvas/sprite.h"
#include "engine/text/text_layout.h"

namespace orbika {

// Adds a glyph, rasterised at its size on screen and grown by `outline`, with its texels on whole pixels.
void AddGlyphQuad(MeshBuilder& mesh, const PlacedGlyph& glyph, Color color, float outline = 0, Vec2 offset = {});

// Adds an inline sprite, as large as fits in `box`.
void AddSpriteQuad(MeshBuilder& mesh, const Sprite& sprite, const Rect& box, Color color);

}  // namespace orbika
