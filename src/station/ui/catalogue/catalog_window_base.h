#pragma once

#include "framework/services/localization.h"
#include "station/api/station_config_provider.h"
#include "station/ui/catalogue/catalog_item.h"
#include "ui/kit/widgets/scroll_rect_presets.h"
#include "ui/windows/window.h"

namespace orbika::tutorial {
class ITutorialServiceProvider;
}

namespace orbika::station {

class IStationConfigurator;

struct StationModulesCatalogWindowOptions : ui::WindowOptions {
    Ref<balance::ICurrencyBalance> BalanceProvider;
    Ref<IModuleRequirementsValidator> ProgressProvider;
    Ref<IStationConfigurator> Configurator;
    Ref<IStationConfigProvider> StationConfig;
    // May be unset.
    Ref<tutorial::ITutorialServiceProvider> TutorialServiceProvider;
    Callback<ModuleConfigPtr> SelectModuleAction;
    Callback<> CloseButtonAction;
    Callback<> ViewDisableAction;
};

// What both catalogues do: make a row for each buildable type at every opening, and keep the locked ones up to date.
template <class Base>
class CatalogWindowBase : public ui::WithOptions<Base, StationModulesCatalogWindowOptions> {
protected:
    explicit CatalogWindowBase(Ref<ScrollView> scroll) : _scroll(std::move(scroll)) {}

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // The template of a row, whose root is an `ICatalogItem`.
    virtual Template RowFor(const CatalogDisplayData& data) const = 0;
    virtual void OnSelect(const ModuleConfigPtr& config, double cost) = 0;
    virtual void OnShowAlert(const std::string& /*message*/) {}

    // Those of the first opening, which serve all later ones.
    const StationModulesCatalogWindowOptions& Context() const { return *_firstOptions; }
    bool IsHeldByTutorial() const;
    bool CanAfford(double cost) const;
    void Select(const ModuleConfigPtr& config) { _actions.SelectModuleAction(config); }

    Inject<framework::ILocalization> _localization{this};

private:
    struct Row {
        Ref<SceneObject> Instance;
        CatalogDisplayData Data;
    };

    CatalogDisplayData DisplayDataOf(const ModuleConfigPtr& config, const CatalogOffer& offer) const;
    void InitRow(const Row& row);
    void Redraw();
    void UpdateView();
    void ClearView();
    void HoldScroll();
    void ReleaseScroll() { _scrollRectOriginalPresets.ApplyPresets(*_scroll); }
    void OnCloseButton();

    Ref<ScrollView> _scroll;
    ui::ScrollRectPresets _scrollRectOriginalPresets;
    std::shared_ptr<const StationModulesCatalogWindowOptions> _firstOptions;
    // A copy of them for as long as their actions are answered: from the opening until the close.
    StationModulesCatalogWindowOptions _actions;
    std::vector<Row> _rows;
};

extern template class CatalogWindowBase<ui::BaseWindow>;
extern template class CatalogWindowBase<ui::BaseAnimatedWindow>;

}  // namespace orbika::station
