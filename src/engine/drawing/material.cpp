/*
 * Reads and writes the main texture's scale and offset, which share one vector property, so each
 * setter reads the vector first and puts back the half that it does not change.
 */
#include "engine/drawing/material.h"

namespace orbika {
namespace {

const PropertyId kMainTexTransform = "_MainTexTransform";

}  // namespace

Vec2 Material::TextureOffset() const { return {TextureTransform().z, TextureTransform().w}; }

void Material::SetTextureOffset(Vec2 offset) { SetVector(kMainTexTransform, {Vec2(TextureTransform()), offset}); }

void Material::SetTextureScale(Vec2 scale) { SetVector(kMainTexTransform, {scale, TextureOffset()}); }

Vec4 Material::TextureTransform() const {
    return HasProperty(kMainTexTransform) ? GetVector(kMainTexTransform) : Vec4{1, 1, 0, 0};
}

}  // namespace orbika
