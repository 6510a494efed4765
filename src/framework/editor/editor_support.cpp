/*
 * Paints the editor's background texture, and gives the default directives and the path of their
 * asset.
 */
#include "framework/editor/editor_support.h"

#include "engine/data/strings.h"
#include "framework/editor/color_utility.h"

namespace orbika::framework {

TexturePtr BackgroundStyle::GetStyle(std::string_view color) {
    if (!Contains(color, "#")) return GetStyle(ColorUtility::GetColor(color));
    // An unreadable code gives white, while an unknown name gives black through GetColor.
    return GetStyle(ParseHtmlColor(color).value_or(Color::White()));
}

TexturePtr BackgroundStyle::GetStyle(Color color) {
    const TexturePtr pixel = Texture::Painted(_texture->Size(), [color](Vec2) { return color; });
    // The one texture is repainted in place, so textures returned by earlier calls change their
    // colour too.
    _texture->SetPixels({{0, 0}, _texture->Size()}, pixel->Pixels());
    return _texture;
}

std::string DirectivesSettingsData::ObjectFullPath() { return std::string(kBasePath).append(kBaseName); }

std::vector<DirectiveData> DirectivesSettingsData::DefaultDirectivesList() {
    return {
        {"src/engine/tweens", "TWEENS_SAFE_MODE"},
        {"src/ui/windows", "WINDOWS_LAYER_SAFE_MODE"},
        {"src/engine/resources", "RESOURCES_SAFE_MODE"},
    };
}

}  // namespace orbika::framework
