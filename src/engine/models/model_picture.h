#pragma once

#include <cstdint>
#include <vector>

#include "engine/models/model.h"

namespace orbika {

// Draws a model at rest, as its portrait asks, on a clear background and without a graphics device.
// The pixels are RGBA, multiplied by their alpha, the top row first.
std::vector<uint8_t> DrawModelPicture(const Model& model, Vec2i size);

}  // namespace orbika
