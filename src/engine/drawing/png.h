#pragma once

#include <string>

#include "engine/drawing/texture.h"

namespace orbika {

// Writes an `Rgba8` picture whose first row is its bottom, as `Gpu::ReadPixels` gives it. Throws when it cannot,
// with the reason, and then leaves the path as it was: the picture is there whole or not at all.
void SavePng(const Texture& picture, const std::string& path);

}  // namespace orbika
