/*
 * Fills a scroll list with a row for every catalogue entry at each opening and destroys the rows
 * at the close. Station data becomes a `CatalogDisplayData`, which picks the row's template
 * through `RowFor` and then fills the row through `Init`. A tap returns as `OnClickAction` to the
 * derived window's `OnSelect`, which can hand the choice to the opener with `Select`. Services are
 * read through `Context()`, while the opener's callbacks run from `_actions`, which closing
 * empties.
 */
#include "station/ui/catalogue/catalog_window_base.h"

#include "balance/api/currencies.h"
#include "engine/controls/button.h"
#include "engine/scene/template.h"
#include "station/api/requirements_helper.h"
#include "station/api/station_configurator.h"
#include "tutorial/api/tutorial_service_provider.h"

namespace orbika::station {
namespace {

// Takes the first ability of the power kind; a module without one counts as using 0.
double PowerUseOf(const StationModuleConfig& config) {
    const auto ability =
        std::ranges::find(config.Abilities, balance::EAbilityType::PowerConsumption, &balance::UnitAbility::Type);
    return ability == config.Abilities.end() ? 0 : ability->AbilityInitialValue;
}

}  // namespace

template <class Base>
void CatalogWindowBase<Base>::OnCreate() {
    Base::OnCreate();
    // `HoldScroll` overwrites these settings, so they are saved here for `ReleaseScroll` to put
    // back.
    _scrollRectOriginalPresets = {.MovementType = _scroll->MovementType,
                                  .DecelerationRate = _scroll->DecelerationRate,
                                  .ScrollSensitivity = _scroll->ScrollSensitivity,
                                  .AllowVertical = _scroll->Vertical};
}

template <class Base>
void CatalogWindowBase<Base>::OnEnable() {
    Base::OnEnable();
    // This must come before `Redraw`, which reads the catalogue through `Context()` and so
    // dereferences `_firstOptions`.
    if (!_firstOptions) _firstOptions = this->Options();
    Redraw();

    _actions = Context();
    Context().Configurator->OnModuleChangeStateAction.Add(this, &CatalogWindowBase::UpdateView);
    this->CloseButton->OnClick.Add(this, &CatalogWindowBase::OnCloseButton);
    // Decided again at every opening, so a tutorial finished in between frees the scroll.
    IsHeldByTutorial() ? HoldScroll() : ReleaseScroll();
}

template <class Base>
void CatalogWindowBase<Base>::OnDisable() {
    this->CloseButton->OnClick.Remove(this, &CatalogWindowBase::OnCloseButton);
    // After `OnCloseButton` the slot is already empty, so the opener's `ViewDisableAction` is not
    // run a second time.
    std::exchange(_actions, {}).ViewDisableAction();
    if (Context().Configurator) Context().Configurator->OnModuleChangeStateAction.RemoveAll(this);
    ClearView();
    ui::WithOptions<Base, StationModulesCatalogWindowOptions>::OnDisable();
}

template <class Base>
void CatalogWindowBase<Base>::OnCloseButton() {
    // Taken off first, so that one opening is closed by one press; `OnEnable` puts it back.
    this->CloseButton->OnClick.Remove(this, &CatalogWindowBase::OnCloseButton);
    ClearView();
    // Both callbacks are moved out before either runs. Should `CloseButtonAction` disable the
    // window, `OnDisable` finds an empty slot and leaves `ViewDisableAction` to this copy.
    const StationModulesCatalogWindowOptions actions = std::exchange(_actions, {});
    actions.CloseButtonAction();
    actions.ViewDisableAction();
}

template <class Base>
bool CatalogWindowBase<Base>::IsHeldByTutorial() const {
    // Without a provider the window counts as free.
    const auto& tutorials = Context().TutorialServiceProvider;
    return tutorials && !tutorials->IsMainTutorialsCompleted();
}

template <class Base>
bool CatalogWindowBase<Base>::CanAfford(double cost) const {
    // Reads the balance at the time of the call; an amount equal to the cost is enough.
    const balance::ICurrencyBalance& wallet = *Context().BalanceProvider;
    return wallet.GetCurrency<balance::SoftCurrency>().Amount() >= cost;
}

template <class Base>
void CatalogWindowBase<Base>::HoldScroll() {
    ui::ScrollRectPresets{.MovementType = ScrollView::Movement::Clamped}.ApplyPresets(*_scroll);
}

// The rows

template <class Base>
CatalogDisplayData CatalogWindowBase<Base>::DisplayDataOf(const ModuleConfigPtr& config,
                                                          const CatalogOffer& offer) const {
    IStationConfigProvider& station = *Context().StationConfig;
    // Counted once, so that the number shown and the desired level rest on the same figure.
    const int built = station.ModuleRegister().NumberOfModules(config->ModuleType);
    return {
        .Configuration = config,
        .BuildNumber = built,
        .MaximumAllowed = station.GetModuleLimit(config->ModuleType),
        .ResourcesConsumption = PowerUseOf(*config),
        .ConstructionCost = offer.Price,
        .ConstructionTime = offer.ConstructionTime,
        .IsAvailable = Context().ProgressProvider->MeetsRequirements(config->Requirements, nullptr),
        .DesiredStationLevel = station.GetDesiredStationLevelForBuild(config->ModuleType, built),
        .RequirementsDescription =
            RequirementsHelper::RequirementsString(config->Requirements, offer.Price, *_localization),
        .LastLevelOfCommandModule = station.MaximumStationModuleLevel(),
    };
}

template <class Base>
void CatalogWindowBase<Base>::InitRow(const Row& row) {
    // `Row` depends on `Base`, so the compiler needs the word `template` here to parse the call.
    const Ref<ICatalogItem> item = row.Instance->template GetComponent<ICatalogItem>();
    item->Init(row.Data, *Context().BalanceProvider, {this, &CatalogWindowBase::OnShowAlert});
}

template <class Base>
void CatalogWindowBase<Base>::Redraw() {
    for (const auto& [config, offer] : Context().StationConfig->GetCatalog()) {
        const CatalogDisplayData data = DisplayDataOf(config, offer);
        SceneObject& instance = Instantiate(RowFor(data), &_scroll->Content().GetObject());
        // Subscribed here and not in `InitRow`, which `UpdateView` runs again on the same
        // instance.
        instance.GetComponent<ICatalogItem>()->OnClickAction.Add(this, &CatalogWindowBase::OnSelect);
        _rows.push_back({instance, data});
        InitRow(_rows.back());
    }
}

// A row that began locked is filled again, but keeps its template until the next opening.
template <class Base>
void CatalogWindowBase<Base>::UpdateView() {
    const ModuleCatalog catalog = Context().StationConfig->GetCatalog();
    for (const Row& row : _rows) {
        const ModuleConfigPtr& config = row.Data.Configuration;
        // The fresh data goes into a temporary row and the stored one keeps `IsAvailable` false,
        // so later state changes refill this row too.
        if (!row.Data.IsAvailable) InitRow({row.Instance, DisplayDataOf(config, catalog.at(config))});
    }
}

template <class Base>
void CatalogWindowBase<Base>::ClearView() {
    // The list is emptied first, so the second call, from `OnDisable` after `OnCloseButton`, finds
    // nothing to destroy.
    for (const Row& row : std::exchange(_rows, {})) {
        if (row.Instance) row.Instance->Destroy();
    }
}

// The member bodies are in this source, so another base needs its own line here and an `extern`
// one in the header, or its users will not link.
template class CatalogWindowBase<ui::BaseWindow>;
template class CatalogWindowBase<ui::BaseAnimatedWindow>;

}  // namespace orbika::station
