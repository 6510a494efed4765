/*
 * Hands out layer numbers by name from one shared table of 32, where looking up an unknown name
 * also claims a slot for it.
 */
#include "engine/scene/layers.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/world.h"

namespace orbika {
namespace {

struct LayerNames {
    static constexpr int kFirstFree = 8;

    LayerNames() {
        Names[Layers::kDefault] = "Default";
        Names[Layers::kUI] = "UI";
    }

    std::array<std::string, 32> Names;
    int Next = kFirstFree;
};

}  // namespace

int Layers::Index(std::string_view name) {
    LayerNames& layers = Global<LayerNames>();
    const auto found = std::ranges::find(layers.Names, name);
    if (found != layers.Names.end()) return static_cast<int>(found - layers.Names.begin());
    // Free slots start at 8, so the first new name gets 8 and bit 256. After slot 31, `at` throws
    // std::out_of_range and Next stays at 32.
    layers.Names.at(layers.Next) = name;
    return layers.Next++;
}

std::string_view Layers::Name(int layer) { return Global<LayerNames>().Names.at(layer); }

LayerMask Layers::Mask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view name : names) mask |= Bit(Index(name));
    return mask;
}

}  // namespace orbika
