#pragma once

#include "engine/canvas/ui_builder.h"
#include "engine/injection/view.h"
#include "engine/text/text.h"

namespace orbika::framework {
class ILocalization;
}

namespace orbika::critical_events {

// Shows the change of production that follows a fire.
class IProductionBoostView {
public:
    virtual ~IProductionBoostView() = default;

    virtual void SetActive(bool isActive) = 0;
    // Whether a bonus or a penalty is running.
    virtual void SetEnable(bool isEnabled) = 0;
    virtual void SetSuccess() = 0;
    virtual void SetFail() = 0;
    virtual void SetTimer(float secondsLeft) = 0;
};

// The module window's line about it, with the time that is left.
class ProductionBonusView : public View, public IProductionBoostView {
public:
    ProductionBonusView(Ref<Image> icon, Ref<Text> timer) : _icon(std::move(icon)), _timer(std::move(timer)) {}
    static UiNode<ProductionBonusView> AddTo(Ui parent);

    bool EnableBonus = false;

    void SetActive(bool isActive) override { GetObject().SetActive(isActive); }
    void SetEnable(bool isEnabled) override { EnableBonus = isEnabled; }
    void SetSuccess() override;
    void SetFail() override;
    void SetTimer(float secondsLeft) override;

private:
    void SetOutcome(const char* icon, const char* sign, Color color);

    Inject<framework::ILocalization> _localization{this};
    Ref<Image> _icon;
    Ref<Text> _timer;
    std::string _sign = "+";
    std::string _activeColorHex;
};

}  // namespace orbika::critical_events
