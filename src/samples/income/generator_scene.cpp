/*
 * Builds the generator sample in two passes over one object: installers on its root first, then a
 * page of cards with the views that work them. Card only lays widgets out and hands back the ones
 * that change; the callers then attach components that write to them. Views, processors and the
 * generator hold no pointers to each other: they meet through injected services and the resource
 * id, so a card shows whatever the generator does to its resource.
 */
#include "samples/income/generator_scene.h"

#include "balance/api/upgradable_view.h"
#include "samples/income/power_generator.h"
#include "samples/income/station_resources.h"
#include "samples/sample_root.h"
#include "ui/kit/kit.h"

namespace orbika::samples {
namespace {

// The parts of a finished card that views write to. The input and button in Counter stay unset on
// a card built without adding.
struct ResourceCard {
    Ref<SceneObject> Root;
    Ref<Text> Income;
    ResourceViewWidgets Counter;
};

// An input for the amount to add, which shows what is added while it is empty.
Ref<InputField> AmountInput(Ui parent, const std::string& name) {
    const Ui well = kit::Well(parent).Named(name + "Input").Size(190, 96);
    // Hint and value cover the same area, and the field switches between them. The hint's 10000 is
    // typed by hand to match the default addAmount of SampleResourceView, so the two have to
    // change together.
    const auto hint = kit::Caption(well, "10000").Named("Hint").Stretch(Edges::Sides(12, 0));
    const auto value = kit::Heading(well, "").Named("Value").Stretch(Edges::Sides(12, 0));
    return well.Add<InputField>(value, Ref<SceneObject>(hint.GetObject()), InputField::Content::Decimal);
}

// Lays out a row from left to right: icon, title above the income chip, amount, then the adding
// controls if asked for. The amount starts empty and waits for a view to fill it.
ResourceCard Card(Ui parent, const std::string& name, Sprite icon, const std::string& title, bool canAdd) {
    ResourceCard card;
    const Ui row = kit::Card(parent).Named(name).Row(theme::kGap).Pad(Edges::Sides(theme::kGap, theme::kGapSmall));
    card.Root = row.GetObject();
    kit::Icon(row, icon, 96);
    // This column takes the spare width, which pushes the amount and the controls after it to the
    // right.
    const Ui text = row.Child("Text").Column(theme::kGapSmall).Grow();
    kit::Heading(text, title, TextAlign::Left);
    card.Income = kit::Chip(text, "UI/Icons/ui_icn_clock").Value.Named("Income");
    card.Counter.Amount = kit::Number(row, "", TextAlign::Right).Named("Amount").Width(200);
    // SampleResourceView uses AddButton without checking it, so a card that gets that view must be
    // built with canAdd set.
    if (canAdd) {
        card.Counter.AmountInput = AmountInput(row, name);
        card.Counter.AddButton = kit::IconButton(row, "UI/Icons/ui_icn_add", kit::ButtonColor::Green).Named("Add");
    }
    return card;
}

// T selects both the wallet record for the amount and the id for the rate, so the two figures on a
// card belong to the same resource. The name serves only to name scene objects.
template <class T>
void AddResource(Ui parent, const std::string& name, Sprite icon, const std::string& title) {
    const ResourceCard card = Card(parent, name, icon, title, true);
    card.Root->AddComponent<SampleResourceView<T>>(card.Counter);
    card.Root->AddComponent<SampleResourceRpmView>(card.Income, balance::ResourceIdOf<T>());
}

void AddGenerator(Ui parent) {
    const Ui card = kit::Panel(parent).Named("PowerGenerator").Row(theme::kGap).Pad(theme::kPadding);
    kit::Icon(kit::RarityFrame(card, theme::Tier::Legendary).Size(160), "UI/Icons/ui_icn_power", 120);
    const Ui text = card.Child("Text").Column(theme::kGapSmall).Grow();
    kit::Heading(text, "Power generator", TextAlign::Left);
    // These figures are the sum of the module's three converters: 1 + 1 + 1 ore, 10 + 10 power, 1
    // oxygen and 10000 coins. The text is fixed, so a changed rate has to be changed here too.
    kit::Body(text, "Burns 3 ore a minute for 20 power, 1 oxygen and 10000 coins.", TextAlign::Left);
    auto& skins = card.GetObject().AddComponent<balance::UpgradableView>();
    card.GetObject().AddComponent<PowerGeneratorModule>(Ref<balance::UpgradableView>(skins));
}

void AddLog(Ui parent) {
    const Ui panel = kit::Panel(parent).Named("Log").Height(380);
    kit::Caption(panel, "Warnings and errors", TextAlign::Left)
        .Top(48, {theme::kGap, theme::kGapSmall, theme::kGap, 0});
    // The top inset of 64 keeps the lines below the 48 high caption. The log can hold 40 lines of
    // size 28, far more than fit here, so the text hangs from the bottom and is clipped: the
    // newest lines, written last, stay in sight.
    const Ui lines = kit::Well(panel).Named("Lines").Stretch({theme::kGap, 64, theme::kGap, theme::kGap}).Clip();
    // Log lines are shown as they are written: their tags do not act.
    const TextStyle style{
        .Size = 28, .Align = TextAlign::BottomLeft, .Wrap = false, .Ellipsis = true, .RichText = false};
    const auto text = kit::Label(lines, {}, style, theme::kTextSecondary).Named("LogText").Stretch(Edges::All(12));
    panel.GetObject().AddComponent<UIOnScreenDebugLog>(text);
}

}  // namespace

void BuildGeneratorSample(SceneObject& scene) {
    SceneObject& object = scene.AddChild("SampleRoot");
    auto& root = object.AddComponent<SampleRoot>();
    AddFoundationInstallers(root);
    AddIncomeInstaller(root);
    // The wallet's installer precedes the resource installers, because their commands inject
    // SampleResourceBalance and register resources in it.
    root.AddInstaller<SampleResourceBalanceInstaller>();
    root.AddInstaller<FoodResourceInstaller>();
    root.AddInstaller<OreResourceInstaller>();
    root.AddInstaller<OxygenResourceInstaller>();
    root.AddInstaller<PowerResourceInstaller>();
    root.AddInstaller<SoftCurrencyInstaller>();
    AddStartInstaller(root);

    const kit::Frame page = SamplePage(object, "Generator", "Station resources feed a power generator's converters.");
    AddResource<FoodResource>(page.Body, "Food", "UI/Icons/ui_icn_food", "Food");
    AddResource<OreResource>(page.Body, "Ore", "UI/Icons/ui_icn_asteroid", "Ore");
    AddResource<OxygenResource>(page.Body, "Oxygen", "UI/Icons/ui_icn_oxygen", "Oxygen");
    AddResource<PowerResource>(page.Body, "Power", "UI/Icons/ui_icn_power", "Power");

    // Coins live in the game's currency balance, not in SampleResourceBalance, so this card has no
    // adding controls and gets the currency views instead.
    const ResourceCard soft = Card(page.Body, "Coins", "UI/Icons/ui_icn_sc", "Coins", false);
    soft.Root->AddComponent<SampleSoftCurrencyView>(CurrencyViewWidgets{.Amount = soft.Counter.Amount}, 0);
    soft.Root->AddComponent<SampleSoftCurrencyRpmView>(soft.Income);
    soft.Income->SetText("-");

    AddGenerator(page.Body);
    AddLog(page.Body);
}

}  // namespace orbika::samples
