/*
 * Finds colours by name and the nearest name for a colour, using one shared table parsed from a
 * text resource. The table holds its entries twice, as a map for exact names and as a list for the
 * distance search.
 */
#include "framework/editor/color_utility.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/data/strings.h"
#include "engine/resources/resources.h"

namespace orbika::framework {
namespace {

// The file has one colour to a line: "#acc2d9 cloudy blue".
struct ColorNameTable {
    struct Entry {
        std::string Name;
        Color Value;
    };

    ColorNameTable() {
        for (const std::string& line : SplitNonEmpty(Resources::LoadText("Colors/Names").value(), '\n')) {
            const size_t blank = line.find(' ');
            // Only the first blank splits the line, so "cloudy blue" keeps its own.
            Entries.push_back({line.substr(blank + 1), ParseHtmlColor(line.substr(0, blank)).value()});
            // For a repeated name emplace keeps the first colour, while the list keeps both.
            ByName.emplace(Entries.back().Name, Entries.back().Value);
        }
    }

    // In the file's order, which settles ties.
    std::vector<Entry> Entries;
    std::unordered_map<std::string, Color> ByName;
};

}  // namespace

bool ColorUtility::TryGetColor(std::string_view color, Color& outputColor) {
    const auto& colors = Global<ColorNameTable>().ByName;
    const auto found = colors.find(ToLower(ReplaceAll(TrimView(color), "_", " ")));
    // Written on a miss as well, which is why GetColor can ignore the result.
    outputColor = found == colors.end() ? Color::Black() : found->second;
    return found != colors.end();
}

Color ColorUtility::GetColor(std::string_view color) {
    Color found;
    TryGetColor(color, found);
    return found;
}

std::string ColorUtility::FindColor(Color color) {
    // Narrowing to Vec3 drops the alpha from both sides of the comparison.
    const auto distance = [rgb = Vec3(color.ToVec4())](const ColorNameTable::Entry& entry) {
        return glm::distance(Vec3(entry.Value.ToVec4()), rgb);
    };
    return std::ranges::min_element(Global<ColorNameTable>().Entries, {}, distance)->Name;
}

}  // namespace orbika::framework
