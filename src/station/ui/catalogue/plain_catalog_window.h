/*
 * Declares a catalogue row and the window that lists such rows. A row receives its widgets when it
 * is constructed and its data in Init, and keeps a copy of the data for the click. The window
 * supplies the row template and its own slide animations, and leaves the rest to
 * CatalogWindowBase.
 */
#pragma once

#include "station/ui/catalogue/catalog_buttons.h"
#include "station/ui/catalogue/catalog_window_base.h"

namespace orbika::station {

// A row of the plain catalogue, with a buy button or a lock.
class UIStationCatalogModuleItem : public View, public ICatalogItem {
public:
    // The parts of a row that change after it is built. Build fills in each of them, and the
    // methods use them without a null check.
    struct Widgets {
        Ref<Image> BuildIcon;
        Ref<Image> Icon;
        Ref<Image> IconBG;
        Ref<Image> LockIcon;
        Ref<Image> UnknownImage;
        Ref<Text> HeadingText;
        Ref<Text> DescriptionText;
        Ref<Text> RequirementsText;
        Ref<Text> AvailabilityText;
        Ref<Text> BuildTimeText;
        Ref<BuyButtonView> BuyButton;
        Ref<SceneObject> BuyButtonGroup;
        Ref<SceneObject> RequirementsPanel;
    };

    explicit UIStationCatalogModuleItem(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(SceneObject& root);

    void Init(const CatalogDisplayData& data, balance::ICurrencyBalance& balance, Callback<std::string>) override;

private:
    void Start() override;
    void ShowModule(const StationModuleConfig& config);
    void SetLocked(bool isLocked);
    // Sends what the last Init stored, so Init has to come before the first tap.
    void OnClick() { OnClickAction.Invoke(_itemData.Configuration, _itemData.ConstructionCost); }

    Inject<framework::ILocalization> _localization{this};
    Widgets _widgets;
    CatalogDisplayData _itemData;
};

// A plainer catalogue that slides up from below: a list of rows with buy buttons.
class StationModulesCatalogWindow : public CatalogWindowBase<ui::BaseWindow> {
public:
    explicit StationModulesCatalogWindow(Ref<ScrollView> scroll) : CatalogWindowBase(std::move(scroll)) {}
    static void Build(Ui root);

    Tween ShowAnimation() override;
    Tween HideAnimation() override;

private:
    Template RowFor(const CatalogDisplayData& data) const override;
    void OnSelect(const ModuleConfigPtr& config, double cost) override;
};

}  // namespace orbika::station
