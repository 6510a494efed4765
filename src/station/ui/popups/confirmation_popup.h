#pragma once

#include "framework/services/localization.h"
#include "station/api/builder_windows.h"
#include "ui/windows/window.h"

namespace orbika {
class Text;
}
namespace orbika::tutorial {
struct TutorialBuyModuleButtonSelectionSignal;
}

namespace orbika::station {

// Shows a module's price, and what keeps it from being bought.
class BuilderSelectionConfirmationPopUpWindow
    : public ui::BaseAnimatedOptionsWindow<BuilderSelectionConfirmationPopUpOptions> {
public:
    struct Widgets {
        Ref<Button> BuyButton;
        Ref<Text> CostLabel;
        Ref<Text> HeaderLabel;
        Ref<Text> DescriptionLabel;
        Ref<SceneObject> RequirementsPanel;
        Ref<Text> RequirementsDescriptionLabel;
        Ref<Text> RequirementsRedLabel;
        Ref<Image> PreviewImage;
        Ref<Text> IconLabel;
        Ref<Text> IconDescription;
    };

    explicit BuilderSelectionConfirmationPopUpWindow(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

private:
    void OnEnable() override;
    void OnDisable() override;

    // What is missing
    bool LacksCash() const;
    bool LacksWorkers() const { return _offer->NumberOfWorkersAvailable < _offer->NumberOfWorkersRequired; }
    bool LacksRank() const;
    bool HasMetRequirements() const { return !LacksRank() && !LacksCash() && !LacksWorkers(); }
    std::string GetRequirementsString() const;
    std::string ReasonBuildFail() const;

    void RefreshConfirmationButton();
    void OnClose() { _offer->RejectionAction(*_offer, ReasonBuildFail()); }
    void OnConfirmPurchase();

    Inject<framework::ILocalization> _localization{this};
    InjectOptional<tutorial::TutorialBuyModuleButtonSelectionSignal> _buyButtonSelection{this};

    Widgets _widgets;
    // The options of the last opening, which outlast an instant hide.
    std::shared_ptr<const BuilderSelectionConfirmationPopUpOptions> _offer;
    // That of the first opening, whatever later ones bring.
    Ref<balance::ICurrency> _balance;
};

}  // namespace orbika::station
