#pragma once

#include "station/ui/catalogue/catalog_buttons.h"
#include "station/ui/catalogue/catalog_item.h"
#include "station/ui/catalogue/condition_panel.h"
#include "ui/api/window_signals.h"

namespace orbika::sdk {
class IBuildingAnalyticsServiceProvider;
}

namespace orbika::station {

class IAIAgent;
class IStationConfigProvider;
struct SelectCommandModuleSignal;

inline constexpr Vec2 kCatalogueCardSize{482, 540};

// What both kinds of card have: a module's picture, name and text, and the button that turns the card over.
class CatalogueCard : public View, public ICatalogItem {
public:
    struct Face {
        Ref<Image> BackgroundImage;
        Ref<Image> PreviewImage;
        Ref<Text> ModuleNameLabel;
        Ref<Text> DescriptionText;
        Ref<Button> InfoButton;
        Ref<UIStationModuleConditionPanel> ConditionPanel;
    };

protected:
    explicit CatalogueCard(Face face) : _face(std::move(face)) {}

    void OnEnable() override;
    void OnDisable() override;
    void ShowModule(const CatalogDisplayData& data, Sprite picture, std::string_view description);
    // The rank on the card's back.
    virtual int RankToShow() const = 0;
    virtual bool IsLocked() const { return false; }

    Inject<framework::ILocalization> _localization{this};
    Face _face;
    CatalogDisplayData _itemData;

private:
    void OnInfoRequest();

    Inject<IAIAgent> _robots{this};
};

// The card of a type whose requirements are met. A tap chooses it, or says why it cannot be built now.
class UIStationModuleCatalogueItem : public CatalogueCard {
public:
    struct Widgets {
        Ref<SelectItemButtonView> SelectItemButton;
        Ref<Image> HeadingIcon;
        Ref<Text> HeadingText;
        Ref<Text> FooterText;
        Ref<Image> BottomBackImage;
    };

    UIStationModuleCatalogueItem(Face face, Widgets widgets)
        : CatalogueCard(std::move(face)), _widgets(std::move(widgets)) {}
    static void Build(SceneObject& root);

    void Init(const CatalogDisplayData& data, balance::ICurrencyBalance& balance,
              Callback<std::string> onShowAlert) override;

private:
    struct Look;

    void OnDisable() override;
    int RankToShow() const override { return _itemData.DesiredStationLevel; }
    void SetState(const Look& look, void (UIStationModuleCatalogueItem::*onTap)());

    // What a tap does in each state
    void OnSelect() { OnClickAction.Invoke(_itemData.Configuration, _itemData.ConstructionCost); }
    void OnNotEnoughCash();
    void OnMaxed();
    void OnCommandModuleRequirements();

    void ReportFailure(const std::string& reason);
    int GetRequiredCommandModuleLevel() const;
    void SelectCommandModule();

    Inject<SelectCommandModuleSignal> _selectCommandModule{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    Inject<IStationConfigProvider> _configProvider{this};
    Inject<sdk::IBuildingAnalyticsServiceProvider> _analytics{this};

    Widgets _widgets;
    Callback<std::string> _onShowAlert;
};

// The card of a type whose requirements are not met. It names them, and cannot be chosen.
class UILockedModuleCatalogueItem : public CatalogueCard {
public:
    explicit UILockedModuleCatalogueItem(Face face) : CatalogueCard(std::move(face)) {}
    static void Build(SceneObject& root);

    void Init(const CatalogDisplayData& data, balance::ICurrencyBalance&, Callback<std::string>) override;

private:
    int RankToShow() const override;
    bool IsLocked() const override { return true; }
};

}  // namespace orbika::station
