/*
 * Builds the snapshot screen in code, as the template that the local snapshot service loads.
 * BuildSnapshotCanvas lays out a popup from the top down: tabs, pages, the row that names and
 * creates a snapshot, and a refresh button. The finished parts go to the views through their
 * Widgets structs, and nothing here reacts to input. The rows of the lists are not made with the
 * screen; the tabs get BuildSnapshotItem as the template for them.
 */
#include "persistence/snapshots/snapshot_views.h"
#include "ui/kit/art.h"
#include "ui/kit/kit.h"

namespace orbika::persistence {
namespace {

// Over the console, from which it is opened.
constexpr int kSnapshotScreenOrder = 29500;
constexpr float kSnapshotListHeight = 900;

// Names are typed or sent, so tags in them must not act.
UiNode<Text> AddLiteralLine(Ui parent, float size, Color color) {
    TextStyle style = theme::OneLine(size, FontWeight::Bold);
    style.Align = TextAlign::Left;
    style.RichText = false;
    return kit::Label(parent, {}, style, color);
}

// The texts grow to fill the row, which leaves the buttons at its end. Both lines start empty.
void BuildSnapshotItem(SceneObject& object) {
    const Ui row = Ui(object).Background("UI/Kit/card").Row(theme::kGapSmall).Pad(theme::kGap);
    const Ui texts = row.Child("Texts").Column().Grow();
    row.Add<SnapshotItemView>(SnapshotItemView::Widgets{
        .Name = AddLiteralLine(texts, 42, theme::kText),
        .Date = AddLiteralLine(texts, 30, theme::kTextSecondary),
        .Load = kit::Button(row, "Load").Named("Load").Size(200, theme::kSmallButtonHeight),
        .Delete = kit::IconButton(row, "UI/Icons/ui_icn_trash", kit::ButtonColor::Red).Named("Delete"),
    });
}

// Tab is the view class put on the button, which is all that differs between the two sources. The
// title also names the objects: "Local" gives "LocalTab" and "LocalPage".
template <class Tab>
Ref<SaveTabView> AddSnapshotTab(Ui tabs, Ui pages, const std::string& title) {
    const auto button = tabs.Child(title + "Tab").Background(kit::art::kRounded).Height(theme::kTabHeight).Grow();
    kit::Heading(button, title);
    const kit::Scroll list = kit::ScrollList(pages);
    return button.Add<Tab>(SaveTabView::Widgets{
        .TapButton = button,
        .MainPanel = list.View.Named(title + "Page").GetObject(),
        .ListParent = list.Items.GetObject(),
        .ItemTemplate = {"SnapshotItem", BuildSnapshotItem},
        .ActiveColor = theme::kTabActive,
        .InactiveColor = theme::kTabInactive,
        .EnterColor = theme::kViolet,
    });
}

Ref<InputField> AddNameInput(Ui row) {
    constexpr Edges kMargins = Edges::Sides(theme::kGap, 0);
    const Ui well = kit::Well(row).Named("NameInput").Height(theme::kButtonHeight).Grow();
    // The hint and the typed line share the same margins, so the typed text starts where the hint
    // did.
    const Ui hint = kit::Caption(well, "Name of the new snapshot", TextAlign::Left).Stretch(kMargins);
    return well.Add<InputField>(AddLiteralLine(well, 42, theme::kText).Stretch(kMargins), hint.GetObject());
}

}  // namespace

void BuildSnapshotCanvas(SceneObject& root) {
    const Ui canvas = MakeScreenCanvas(root, kSnapshotScreenOrder);
    const Ui panel = canvas.Child("Panel").Background({}, theme::kShading.WithAlpha(0.8f));
    const kit::Frame popup = kit::Popup(panel, "Save Snapshots");

    const Ui tabs = popup.Body.Child("Tabs").Row(theme::kPadding);
    const Ui pages = popup.Body.Child("Pages").Height(kSnapshotListHeight);
    // A braced list is evaluated from left to right, so the Local tab is added to the row before
    // the Remote one.
    const std::vector<Ref<SaveTabView>> tabViews = {AddSnapshotTab<LocalSaveTabView>(tabs, pages, "Local"),
                                                    AddSnapshotTab<RemoteSaveTabView>(tabs, pages, "Remote")};
    const Ui creation = popup.Body.Child("Creation").Row(theme::kGap);
    // The initializers run in the order written, so the name field is added to its row before the
    // Create button; swapping them would swap the two on screen.
    canvas.Add<SnapshotView>(SnapshotView::Widgets{
        .Panel = panel.GetObject(),
        .Close = popup.Close,
        .NameInput = AddNameInput(creation),
        .Create = kit::Button(creation, "Create").Named("Create"),
        .Refresh = kit::Button(popup.Body, "Refresh", kit::ButtonColor::Blue).Named("Refresh"),
        .Tabs = tabs.Add<SaveTabGroupView>(tabViews),
    });
}

}  // namespace orbika::persistence
