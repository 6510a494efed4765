#pragma once

#include <map>
#include <optional>
#include <vector>

#include "cheats/api/cheat_colors.h"
#include "engine/canvas/graphic.h"
#include "engine/scene/template.h"

namespace orbika::cheats {

// The base of the console's views. Its template says which graphics take the two colours of a scheme.
class CheatViewBase : public Component {
public:
    void ApplyColors(Color primary, Color secondary);

    std::vector<Ref<Graphic>> PrimaryGraphics;
    std::vector<Ref<Graphic>> SecondaryGraphics;
};

// The standard template of each class of view.
class CheatViewConfig {
public:
    static constexpr const char* kResourcePath = "CheatViewConfig";

    struct Entry {
        TypeId Type;
        Template Recipe;
    };

    explicit CheatViewConfig(std::vector<Entry> views) : _views(std::move(views)) {}

    // Tests false, after an error, when there is none.
    Template GetView(TypeId type);

private:
    void BuildIndex();

    std::vector<Entry> _views;
    std::unordered_map<TypeId, Template, TypeId::Hash> _index;
    bool _isIndexed = false;
};

// Makes views from their templates, and colours them.
class CheatViewBuilder {
public:
    using Scheme = std::optional<CheatColorScheme>;

    // Throws when the configuration is not among the resources.
    CheatViewBuilder();

    // As the last child of `parent`. A custom template that is missing or holds no T gives way to the standard one.
    template <class T>
    Ref<T> BuildView(SceneObject& parent, const Scheme& scheme = {}, const std::string& customViewId = {}) {
        const ViewKind kind{TypeId::Of<T>(),
                            [](SceneObject& root) -> CheatViewBase* { return root.GetComponent<T>().Get(); }};
        return static_cast<T*>(Build(kind, parent, scheme, customViewId));
    }

private:
    struct ViewKind {
        TypeId Type;
        CheatViewBase* (*FindOn)(SceneObject& root);
    };

    CheatViewBase* Build(ViewKind kind, SceneObject& parent, const Scheme& scheme, const std::string& customViewId);
    CheatViewBase* BuildCustom(ViewKind kind, SceneObject& parent, const std::string& viewId);
    static CheatViewBase* BuildFrom(const Template& recipe, ViewKind kind, SceneObject& parent);

    std::shared_ptr<CheatViewConfig> _config;
    // Failed loads too.
    std::map<std::string, Template> _customViews;
};

using CheatViewBuilderPtr = std::shared_ptr<CheatViewBuilder>;

}  // namespace orbika::cheats
