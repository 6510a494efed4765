/*
 * Builds the console's object trees in code and offers them as templates. Each build function lays
 * out the object it is given, then adds the view component with references to the parts it has
 * just made; the text and values come later, from the view itself. RegisterCheatViewConfig ties
 * these functions to view types and must run before a CheatViewBuilder is constructed, which
 * throws without the config. The screen has a template of its own and builds its main page
 * directly.
 */
#include "cheats/console/console_layouts.h"

#include "cheats/console/cheat_screen_view.h"
#include "cheats/console/entry_views.h"
#include "engine/canvas/raycaster.h"
#include "engine/resources/resources.h"
#include "ui/kit/art.h"
#include "ui/kit/kit.h"

// The console's surfaces are white shapes with a colour, so that a scheme can repaint them.
namespace orbika::cheats {
namespace {

constexpr float kRowHeight = 104;
constexpr float kQuickAccessHeight = 760;
constexpr Color kActionColor = Color::Hex(0x3566C9);
constexpr TextStyle kEntryText{.Size = 36, .Font = FontWeight::Bold, .Align = TextAlign::Left};

UiNode<Image> Plate(Ui root, Color color = theme::kRaised) { return root.Background(kit::art::kRounded, color); }

// Makes the root itself a row, so the order in which a caller adds children is their order across
// the entry. The returned plate is what a scheme repaints.
UiNode<Image> EntryRow(Ui root) {
    return Plate(root).Row(theme::kGap).Pad(theme::kGap, theme::kGapSmall).MinHeight(kRowHeight);
}

// Empty here; CheatEntryView::Initialize writes the entry's name into it.
UiNode<Text> EntryName(Ui parent) { return kit::Label(parent, {}, kEntryText).Named("Name"); }

// The first two graphics are for ApplyColors, and the rest go to the view's constructor in its own
// order. That is why callers pass `name` twice: once as the secondary graphic, once as the
// constructor's name text.
template <class View, class... Args>
void AddPaintedView(Ui root, Ref<Graphic> primary, Ref<Graphic> secondary, Args&&... args) {
    View& view = *root.Add<View>(std::forward<Args>(args)...);
    view.PrimaryGraphics = {std::move(primary)};
    view.SecondaryGraphics = {std::move(secondary)};
}

// Both faces are made in the same slot, with the knob at opposite ends. The result lists the "On"
// face first, and the views choose between them through OnOffLook.
OnOffLook AddOnOffLook(Ui slot) {
    const auto face = [&](const char* name, Color color, Vec2 knobSide) {
        const Ui capsule = slot.Picture(kit::art::kCapsule, color).Named(name);
        kit::Icon(capsule, "UI/Kit/knob", 72).At(knobSide);
        return Ref<SceneObject>(capsule.GetObject());
    };
    slot.Size(140, 64);
    return {face("On", theme::kGreen, Anchor::kRight), face("Off", theme::kGrey, Anchor::kLeft)};
}

// Inputs. The name lies along the top of the well, with room above to rise into.

UiNode<Text> AddInputFrame(Ui root) {
    root.Background({}, Color::Clear()).Height(140);
    // The well starts 28 below the top, which leaves it 112 of the frame's 140.
    root.Picture(kit::art::kRounded, theme::kRaised).Stretch({.Top = 28});
    const auto name = kit::Label(root, {}, theme::OneLine(42, FontWeight::Bold), theme::kTextSecondary).Named("Name");
    name->SetAlign(TextAlign::Left);
    return name.At(Anchor::kTopLeft, theme::kGap, -34).Size(700, 35).Pivot(Anchor::kCenter);
}

// Serves any view whose constructor takes the name text and an input field. The field works on the
// value label.
template <class View>
void BuildTextInput(Ui root) {
    const auto name = AddInputFrame(root);
    const auto value = kit::Label(root, {}, kEntryText).Named("Value").Bottom(60, {theme::kGap, 0, theme::kGap, 10});
    root.Add<View>(name, root.Add<InputField>(value));
}

void BuildBooleanInput(Ui root) {
    const auto name = AddInputFrame(root);
    // Raised by 24, the 64-high switch sits in the middle of the 112-high well: (112 - 64) / 2 =
    // 24.
    const OnOffLook look = AddOnOffLook(root.Child("Switch").At(Anchor::kBottomRight, -theme::kGap, 24));
    // The button is on the root, not on the switch, so the whole frame takes the press.
    root.Add<CheatBooleanInputView>(name, *root.Add<Button>(), look);
}

// Entries

void BuildOperation(Ui root) {
    // A column, because CheatOperationView adds its inputs to this same root and then moves the
    // apply button below them.
    root.Column(theme::kGapSmall);
    const auto apply = Plate(root.Child("Apply"), kActionColor).Row().Pad(theme::kGap, theme::kGapSmall);
    const auto name = EntryName(apply.MinHeight(kRowHeight)).Grow();
    // The shared entry style aligns left, but here the name is the button's caption.
    name->SetAlign(TextAlign::Center);
    // The button belongs to the "Apply" plate alone. On the root it would also cover the inputs.
    AddPaintedView<CheatOperationView>(root, apply, name, name, apply.Add<Button>(), root.GetObject());
}

void BuildDataGetter(Ui root) {
    const auto plate = EntryRow(root);
    // The name and the data both grow, so they share the width of the row.
    const auto name = EntryName(root).Grow();
    const auto data = kit::Label(root, {}, kEntryText, theme::kTextGold).Named("Data").Grow();
    data->SetAlign(TextAlign::Right);
    AddPaintedView<CheatDataGetterView>(root, plate, name, name, data);
}

void BuildMessage(Ui root) {
    const auto plate = EntryRow(root);
    // All three marks are made, ahead of the texts in the row; CheatMessageView::Refresh activates
    // the one that fits the message.
    const CheatMessageView::Styles styles{kit::Icon(root, "UI/Icons/ui_icn_info").Named("Info").GetObject(),
                                          kit::Icon(root, "UI/Icons/ui_icn_warning").Named("Warning").GetObject(),
                                          kit::Icon(root, "UI/Icons/ui_icn_alert").Named("Error").GetObject()};
    const Ui texts = root.Child("Texts").Column().Grow();
    const auto name = EntryName(texts);
    AddPaintedView<CheatMessageView>(root, plate, name, name, kit::Body(texts, {}, TextAlign::Left), styles);
}

void BuildImageGetter(Ui root) {
    const auto plate = EntryRow(root);
    const auto name = EntryName(root).Grow();
    // The image and the error text both exist from the start, and CheatImageGetterView::Refresh
    // shows one of them.
    const auto image = kit::Icon(root, {}, 200);
    const auto error = kit::Caption(root, {}, TextAlign::Right).Grow();
    error->SetColor(theme::kTextBad);
    AddPaintedView<CheatImageGetterView>(root, plate, name, name, image, error);
}

void BuildToggle(Ui root) {
    const auto plate = EntryRow(root);
    const auto name = EntryName(root).Grow();
    const OnOffLook look = AddOnOffLook(root.Child("Switch"));
    // The button is on the root, so a press anywhere on the row toggles.
    AddPaintedView<CheatToggleView>(root, plate, name, name, root.Add<Button>(), look);
}

void BuildSlider(Ui root) {
    const auto plate = EntryRow(root);
    const auto name = EntryName(root);
    AddPaintedView<CheatSliderView>(root, plate, name, name, kit::Slider(root).Grow());
}

void BuildDropDown(Ui root) {
    const auto plate = EntryRow(root);
    const auto name = EntryName(root).Grow();
    const Ui field = Plate(root.Child("Dropdown"), theme::kInk).Size(480, theme::kTapTarget);
    // The inset of 80 on the right keeps the caption clear of the 48-wide arrow.
    const auto caption = kit::Heading(field, {}, TextAlign::Left).Stretch({theme::kGap, 0, 80, 0});
    const Ui arrow = kit::Icon(field, kit::art::kNext, 48).At(Anchor::kRight, -theme::kGap).Pivot(Anchor::kCenter);
    // A quarter turn clockwise, so that an arrow pointing right points down. The centred pivot
    // lets it turn in place.
    arrow.GetObject().SetLocalEulerAngles({0, 0, -90});
    const auto dropdown = field.Add<Dropdown>(caption);
    dropdown->SetListStyle({.Background = kit::art::kRounded, .BackgroundColor = theme::kLine});
    AddPaintedView<CheatDropDownView>(root, plate, name, name, dropdown);
}

// Pages

void BuildSplitter(Ui root) {
    const auto line = root.Background({}, theme::kLine).Height(4);
    // The line is the only graphic to paint. The null secondary one is skipped by ApplyColors.
    AddPaintedView<CheatSplitterView>(root, line, nullptr);
}

void BuildGroup(Ui root) {
    root.Column(theme::kGapSmall);
    const auto title = kit::Label(root, {}, kEntryText, theme::kTextSecondary).Named("Title");
    // Added without graphics to paint, unlike the entries, so the title keeps the colour given
    // here.
    root.Add<CheatGroupView>(title, root.GetObject());
}

void BuildClassButton(Ui root) {
    const auto plate = Plate(root).Height(128).With<Button>();
    const auto text = kit::Label(root, {}, {.Size = 56, .Font = FontWeight::Bold, .Wrap = false, .LineSpacing = -36});
    AddPaintedView<CheatButtonView>(root, plate, text, text);
}

// Gives the object a canvas of its own. The screen needs one, since CheatScreenView::Initialize
// fetches the Canvas from its own object and uses it unchecked.
Ui MakeSwitchable(Ui root) { return root.With<Canvas>().With<GraphicRaycaster>(); }

// Sets no position or size for the root, because it serves two places: class pages, which
// BuildStretchedPage stretches first, and the quick access panel, which has a fixed height.
void BuildPage(Ui root) {
    MakeSwitchable(root).Column(theme::kGap);
    const auto bar = Plate(root.Child("TitleBar"), theme::kLine).Height(84);
    const auto title = kit::Heading(bar).Stretch(Edges::Sides(theme::kGap, 0));
    // The title is passed twice, as the secondary graphic and as the view's own text. The scroll
    // list's item holder, not the page's root, is what the view gets for its content.
    AddPaintedView<CheatPageView>(root, bar, title, kit::ScrollList(root, theme::kGap).Items.GetObject(), title);
}

void BuildStretchedPage(Ui root) { BuildPage(root.Stretch()); }

Ref<CheatMainPageView> AddMainPage(Ui pages) {
    const Ui page = MakeSwitchable(pages.Child("MainPage")).Column(theme::kGap);
    const Ui buttons = kit::ScrollList(page).Items;
    const Ui quickAccess = page.Child("QuickAccess").Height(kQuickAccessHeight);
    // Must come before the main page view is added, because it puts on the CheatPageView that
    // GetComponent then looks up.
    BuildPage(quickAccess);
    return page.Add<CheatMainPageView>(buttons.GetObject(), quickAccess.GetObject().GetComponent<CheatPageView>());
}

void BuildScreen(SceneObject& object) {
    const Ui root = MakeSwitchable(Ui(object).Stretch()).Background({}, theme::kInk.WithAlpha(0.98f));
    const Ui content = root.Child("Content").Stretch().Width(theme::kScreenWidth);
    const Ui header = content.Child("Header").Top(150, Edges::Sides(theme::kPadding, 0));
    kit::Title(header, "Cheat Console");
    // The top inset equals the header's height of 150, so the pages begin where the header ends.
    const Ui pages = content.Child("Pages").Stretch({theme::kPadding, 150, theme::kPadding, theme::kPadding});
    root.Add<CheatScreenView>(CheatScreenView::Widgets{
        .Pages = pages.GetObject(),
        .MainPageView = AddMainPage(pages),
        .BackButton = kit::IconButton(header, kit::art::kBack).Named("Back").At(Anchor::kLeft),
        .CloseButton = kit::CloseButton(header).At(Anchor::kRight),
    });
}

template <class View>
CheatViewConfig::Entry ViewTemplate(void (*build)(Ui)) {
    // The template is named after the view type, and that name appears in the config's error about
    // duplicates.
    return {TypeId::Of<View>(), {std::string(TypeId::Of<View>().Name()), build}};
}

}  // namespace

void RegisterCheatViewConfig() {
    // A view type that is built through BuildView needs an entry here, or GetView logs an error
    // and a build without a custom template returns null. Each type may appear once, as the index
    // ignores repeats. The screen and the main page are absent because BuildScreen adds them
    // itself.
    const std::vector<CheatViewConfig::Entry> views = {
        ViewTemplate<CheatPageView>(BuildStretchedPage),
        ViewTemplate<CheatButtonView>(BuildClassButton),
        ViewTemplate<CheatGroupView>(BuildGroup),
        ViewTemplate<CheatSplitterView>(BuildSplitter),
        ViewTemplate<CheatOperationView>(BuildOperation),
        ViewTemplate<CheatDataGetterView>(BuildDataGetter),
        ViewTemplate<CheatMessageView>(BuildMessage),
        ViewTemplate<CheatImageGetterView>(BuildImageGetter),
        ViewTemplate<CheatToggleView>(BuildToggle),
        ViewTemplate<CheatSliderView>(BuildSlider),
        ViewTemplate<CheatDropDownView>(BuildDropDown),
        ViewTemplate<CheatBooleanInputView>(BuildBooleanInput),
        ViewTemplate<CheatTextInputView>(BuildTextInput<CheatTextInputView>),
        ViewTemplate<CheatInputView>(BuildTextInput<CheatInputView>),
    };
    Resources::Register(CheatViewConfig::kResourcePath, std::make_shared<CheatViewConfig>(views));
}

Template CheatScreenTemplate() { return {"CheatConsole", BuildScreen}; }

}  // namespace orbika::cheats
