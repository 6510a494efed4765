#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/world.h"

namespace orbika::rendering {

// One list for each type of item, open to the whole game. An item may be listed more than once.
template <class Item>
class StaticCollection {
public:
    static const std::vector<Item>& Items() { return List(); }

    static void Register(Item item) { List().push_back(std::move(item)); }

    // Removes the first occurrence, if there is one.
    static void Remove(const Item& item) {
        const auto found = std::ranges::find(List(), item);
        if (found != List().end()) List().erase(found);
    }

private:
    static std::vector<Item>& List() { return Global<StaticCollection>()._items; }

    std::vector<Item> _items;
};

}  // namespace orbika::rendering
