#pragma once

#include "engine/canvas/ui_builder.h"

namespace orbika {
class Button;
class Text;
}  // namespace orbika

// Panels that the builder's popups share with the module window's.
namespace orbika::station {

// Sprites by index.
class SpriteCollection {
public:
    explicit SpriteCollection(std::vector<Sprite> sprites) : _sprites(std::move(sprites)) {}

    // None for an index outside the collection.
    Sprite GetSprite(int index) const;

private:
    std::vector<Sprite> _sprites;
};

// The badge of each level of the command module, at the level minus one.
const SpriteCollection& RankIcons();

// A module's picture, title and description, and how many of its type there are.
class ModuleBuildingPanel : public Component {
public:
    struct Widgets {
        Ref<Text> Title;
        Ref<Text> Description;
        Ref<Text> Amount;
        Ref<Image> PreviewImage;
    };

    explicit ModuleBuildingPanel(Widgets widgets) : _widgets(std::move(widgets)) {}
    static UiNode<ModuleBuildingPanel> AddTo(Ui column);

    void SetData(std::string_view title, std::string_view description, int amount, int maxAmount, Sprite sprite);

private:
    Widgets _widgets;
};

// The rank that something requires, with a button that leads to the command module.
class UIRankingRequirementsPanelView : public Component {
public:
    struct Widgets {
        Ref<Image> RankImage;
        Ref<Text> RankingText;
        Ref<Button> NavigationButton;
    };

    explicit UIRankingRequirementsPanelView(Widgets widgets) : _widgets(std::move(widgets)) {}
    static UiNode<UIRankingRequirementsPanelView> AddTo(Ui column);

    // The action runs for one press only.
    void Show(std::string_view hint, int rank, Callback<> navigationAction);
    void Hide();

private:
    Widgets _widgets;
};

}  // namespace orbika::station
