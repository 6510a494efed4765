#pragma once

#include "engine/canvas/ui_builder.h"
#include "framework/services/localization.h"
#include "station/api/module_configs.h"

namespace orbika {
class Text;
}

namespace orbika::station {

// The types that the station's ranks are described by.
inline constexpr EModuleType kProgressionModuleTypes[] = {
    EModuleType::DormitoryModule, EModuleType::MiningModule, EModuleType::PowerModule,  EModuleType::OxygenModule,
    EModuleType::HygieneModule,   EModuleType::FoodModule,   EModuleType::SocialModule,
};

using ModuleCounts = OrderedMap<EModuleType, int>;

// What one rank's entry shows.
struct LevelProgressionInfoAttributes {
    Ref<framework::ILocalization> Localization;
    StationPerLevelConfig LevelData;
    // What the level adds to the one before; only for a level that is not reached.
    ModuleCounts DiffData;
    ModuleCounts ModulesBuiltData;
    // The path of each type's icon.
    OrderedMap<EModuleType, std::string> SpritesStrings;
    float TailLength = 0;
    bool IsFirst = false;
    // The level is reached.
    bool IsActive = false;
    Sprite RankSprite;
};

// One module type's icon and count in a rank's entry.
class UIResourceInfoPanelView : public Component {
public:
    UIResourceInfoPanelView(EModuleType type, Ref<Image> icon, Ref<Text> label)
        : _forModuleType(type), _resourceIcon(std::move(icon)), _labelText(std::move(label)) {}

    EModuleType ForModuleType() const { return _forModuleType; }
    void Set(Sprite sprite, std::string_view label, Color color);

private:
    EModuleType _forModuleType;
    Ref<Image> _resourceIcon;
    Ref<Text> _labelText;
};

// One rank of the station, chained to the one above by its tail.
class UIProgressionInfoItem : public Component {
public:
    struct Widgets {
        Ref<Text> LevelText;
        Ref<Image> LevelImage;
        Ref<Image> BackgroundImage;
        Ref<Image> GlossImage;
        Ref<Image> TailImage;
        Ref<Image> Outline;
        Ref<SceneObject> LockIconObject;
    };

    explicit UIProgressionInfoItem(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(SceneObject& root);

    void Init(const LevelProgressionInfoAttributes& attributes);
    // Once the list is laid out: moves the tail behind all entries.
    void FixTailRenderOrdering();

private:
    void OnDestroy() override;
    void Initialize();
    void SetStats(const LevelProgressionInfoAttributes& attributes);
    void SetStatsDelta(const ModuleCounts& diff);
    void SetStat(EModuleType type, std::string_view label, Color color);

    Widgets _widgets;
    OrderedMap<EModuleType, Ref<UIResourceInfoPanelView>> _requiredStatPanels;
    OrderedMap<EModuleType, std::string> _spritesStringCache;
    bool _isTailFixed = false;
};

}  // namespace orbika::station
