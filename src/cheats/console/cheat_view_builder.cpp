/*
 * Turns a view type into a live, coloured view. Build tries the custom template first, if an id is
 * given, and then the standard one, which the config finds by type. Both go through BuildFrom,
 * which instantiates the template and looks for the wanted component. The config's index and the
 * custom templates are filled in on first use.
 */
#include "cheats/console/cheat_view_builder.h"

#include "engine/resources/resources.h"
#include "platform/log.h"

namespace orbika::cheats {

void CheatViewBase::ApplyColors(Color primary, Color secondary) {
    const auto paint = [](const std::vector<Ref<Graphic>>& graphics, Color color) {
        for (const Ref<Graphic>& graphic : graphics) {
            // A layout may pass a null graphic, as the splitter does for its secondary one.
            if (graphic) graphic->SetColor(color);
        }
    };
    paint(PrimaryGraphics, primary);
    paint(SecondaryGraphics, secondary);
}

Template CheatViewConfig::GetView(TypeId type) {
    // The exchange returns the old flag, so the index is built, and its errors logged, on the
    // first call only.
    if (!std::exchange(_isIndexed, true)) BuildIndex();
    if (const auto found = _index.find(type); found != _index.end()) return found->second;
    Log::Error("Couldn't find {0} prefab in view config!", type.Name());
    return {};
}

void CheatViewConfig::BuildIndex() {
    const std::string_view self = TypeId::Of<CheatViewConfig>().Name();
    for (const auto& [type, recipe] : _views) {
        if (!recipe) {
            Log::Error("{0}: cheat prefab cannot be null!", self);
        } else if (!_index.emplace(type, recipe).second) {
            // The entry that came first stays in the index.
            Log::Error("{0}: cheat prefab {1} (name {2}) is already registered!", self, type.Name(), recipe.Name);
        }
    }
}

CheatViewBuilder::CheatViewBuilder() : _config(Resources::Find<CheatViewConfig>(CheatViewConfig::kResourcePath)) {
    if (_config) return;
    throw std::runtime_error(
        "Cheat view config not found! Cheats will not be available.\n"
        "Make sure you have it under the resources folder in your project.");
}

CheatViewBase* CheatViewBuilder::Build(ViewKind kind, SceneObject& parent, const Scheme& scheme,
                                       const std::string& customViewId) {
    CheatViewBase* view = customViewId.empty() ? nullptr : BuildCustom(kind, parent, customViewId);
    if (!view) view = BuildFrom(_config->GetView(kind.Type), kind, parent);
    // Without a scheme, the view keeps its template's colours.
    if (!view || !scheme) return view;
    if (const auto colors = scheme->Resolve()) view->ApplyColors(colors->PrimaryColor, colors->SecondaryColor);
    return view;
}

CheatViewBase* CheatViewBuilder::BuildCustom(ViewKind kind, SceneObject& parent, const std::string& viewId) {
    const auto [cached, isFirstUse] = _customViews.try_emplace(viewId);
    // A failed load stays cached as an empty template, so later uses of the id go straight to the
    // standard view, with no new load or error.
    if (isFirstUse) cached->second = Resources::LoadTemplate(viewId);
    CheatViewBase* view = BuildFrom(cached->second, kind, parent);
    if (!view && isFirstUse) Log::Error("Couldn't find custom cheat view {}!", viewId);
    return view;
}

CheatViewBase* CheatViewBuilder::BuildFrom(const Template& recipe, ViewKind kind, SceneObject& parent) {
    if (!recipe) return nullptr;
    SceneObject& root = Instantiate(recipe, &parent);
    CheatViewBase* view = kind.FindOn(root);
    // Removed at once, or the unsuitable object would stay in the parent beside the standard view
    // that replaces it.
    if (!view) root.DestroyImmediate();
    return view;
}

}  // namespace orbika::cheats
