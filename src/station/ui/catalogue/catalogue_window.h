#pragma once

#include "station/ui/catalogue/catalog_window_base.h"
#include "ui/api/toasts.h"

namespace orbika {
class Text;
}
namespace orbika::sdk {
class INavigationAnalyticsServiceProvider;
}

namespace orbika::station {

class IAIAgent;

// The catalogue that the build button opens: a card for each type of module, under the station's rank.
class StationModulesCatalogueWindow : public CatalogWindowBase<ui::BaseAnimatedWindow> {
public:
    struct Widgets {
        Ref<ScrollView> Scroll;
        Ref<Text> LabelText;
        Ref<Image> ModuleLevelImage;
        Ref<Button> InfoButton;
        // The screen around the sheet.
        Ref<Button> ClosePanel;
    };

    explicit StationModulesCatalogueWindow(Widgets widgets)
        : CatalogWindowBase(widgets.Scroll), _widgets(std::move(widgets)) {}
    static void Build(Ui root);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Template RowFor(const CatalogDisplayData& data) const override;
    void OnSelect(const ModuleConfigPtr& config, double cost) override;
    void OnShowAlert(const std::string& message) override;

    void OpenInfoPopUp();
    void CloseProgressionInfoPopUp();

    Inject<sdk::INavigationAnalyticsServiceProvider> _analytics{this};
    Inject<ui::ShowNotificationSignal> _showNotification{this};
    Inject<ui::HideNotificationSignal> _hideNotification{this};
    Inject<IAIAgent> _robots{this};

    Widgets _widgets;
    // Unset until an opening after the main tutorial.
    ui::WindowRequestPtr _openInfoWindowRequest;
    // A choice has been handed over, and no other counts until the next opening.
    bool _isItemSelected = false;
};

}  // namespace orbika::station
