/*
 * Builds the open list from scratch at each opening and throws it away at closing. `Open` hangs a
 * nested canvas under the root canvas and fills it with a blocker over the whole area and a panel
 * of rows in a scroll view. `_list` refers to that canvas and doubles as the open flag. A click on
 * a row closes the list and then sets the value, and a click on the blocker only closes it. The
 * rows are laid out for the options at hand, so changing the options closes the list first.
 */
#include "engine/controls/dropdown.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/masks.h"
#include "engine/controls/button.h"
#include "engine/controls/scroll_view.h"

namespace orbika {
namespace {

constexpr int kDropdownSortingOrder = 30000;
constexpr float kDropdownRowPadding = 24;

RectTransform& AddStretchedChild(SceneObject& parent, std::string name) {
    RectTransform& rect = RectTransform::Of(parent.AddChild(std::move(name)));
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsets({0, 0}, {0, 0});
    return rect;
}

// A child as wide as its parent, `top` below the parent's upper edge.
RectTransform& AddStrip(SceneObject& parent, std::string name, float top, float height) {
    RectTransform& rect = AddStretchedChild(parent, std::move(name));
    rect.SetPivot({0.5f, 1});
    rect.Place(kVertical, top, height);
    return rect;
}

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
    Close();
    _options = std::move(options);
    // Setting the old value again clamps it to the new options and refreshes the caption. No event
    // is raised, even if the index had to move.
    SetValueWithoutNotify(_value);
}

void Dropdown::SetValue(int index) {
    const int before = _value;
    SetValueWithoutNotify(index);
    if (_value != before) OnValueChanged.Invoke(_value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    // With no options the upper bound is -1, and the outer `max` brings the index back to 0. That
    // is why the caption checks for an empty list before it reads `_options[_value]`.
    _value = std::max(0, std::min(index, static_cast<int>(_options.size()) - 1));
    _caption->SetText(_options.empty() ? "" : _options[_value]);
}

void Dropdown::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) Open();
}

void Dropdown::OnDisable() {
    Close();
    Selectable::OnDisable();
}

void Dropdown::Open() {
    const Canvas* root = GetRectTransform().RootCanvas();
    if (IsOpen() || !root || _options.empty()) return;

    SceneObject& list = AddStretchedChild(root->GetObject(), "Dropdown List").GetObject();
    _list = list;
    list.AddComponent<Canvas>(Canvas::Mode::Nested, kDropdownSortingOrder).SetOverrideSorting(true);
    list.AddComponent<GraphicRaycaster>();

    SceneObject& blocker = AddStretchedChild(list, "Blocker").GetObject();
    blocker.AddComponent<Image>(Sprite(), Color::Clear());
    blocker.AddComponent<Button>().OnClick.Add(this, &Dropdown::Close);

    SceneObject& panel = AddPanel(list).GetObject();
    const int count = static_cast<int>(_options.size());
    RectTransform& rows = AddStrip(panel, "Rows", 0, GetRectTransform().Height() * count);
    for (int index = 0; index < count; ++index) AddRow(rows.GetObject(), index);

    ScrollView& scroll = panel.AddComponent<ScrollView>(rows);
    scroll.MovementType = ScrollView::Movement::Clamped;
    // Row 0 is at the top, where the normalized position is 1, so the fraction is turned round.
    // Option 1 of 5 gives 1 - 0.25 = 0.75.
    scroll.SetNormalizedPosition(kVertical, 1 - InverseLerp(0, count - 1, _value));
}

// The panel hangs below the control, moved up where the canvas ends too soon.
RectTransform& Dropdown::AddPanel(SceneObject& list) const {
    const RectTransform& control = GetRectTransform();
    const Rect& canvas = RectTransform::Of(list).GetRect();
    const float rows = std::min<float>(_options.size(), _listStyle.VisibleRows);
    // Twelve options with a control 40 high and 7 visible rows make a panel 280 high. The other
    // rows are reached by scrolling.
    const Vec2 size{control.Width(), std::min(control.Height() * rows, canvas.Height())};
    const Vec2 corner = list.InverseTransformPoint(control.WorldCorners()[0]);

    SceneObject& panel = list.AddChild("Panel");
    panel.AddComponent<Image>(_listStyle.Background, _listStyle.BackgroundColor);
    panel.AddComponent<RectMask>();
    RectTransform& rect = RectTransform::Of(panel);
    rect.Place(kHorizontal, corner.x - canvas.Min.x, size.x);
    // The distance is counted down from the canvas's top. In a canvas 600 high, a control ending
    // at 500 with a panel of 280 gives min(500, 320) = 320, so the panel ends at the canvas's
    // lower edge.
    rect.Place(kVertical, std::min(canvas.Max.y - corner.y, canvas.Height() - size.y), size.y);
    return rect;
}

void Dropdown::AddRow(SceneObject& rows, int index) {
    const float height = GetRectTransform().Height();
    SceneObject& row = AddStrip(rows, fmt::format("Item {}", index), index * height, height).GetObject();
    row.AddComponent<Image>(_listStyle.Background, index == _value ? _listStyle.ChosenColor : Color::Clear());
    row.AddComponent<Button>().OnClick.Add(this, [this, index] {
        // Closing comes first, so listeners of `OnValueChanged` find the dropdown closed and may
        // open it again.
        Close();
        SetValue(index);
    });

    RectTransform& label = AddStretchedChild(row, "Label");
    label.SetOffsets({kDropdownRowPadding, 0}, {-kDropdownRowPadding, 0});
    label.GetObject().AddComponent<Text>(_options[index], _caption->Style(), _caption->GetColor());
}

void Dropdown::Close() {
    // `_list` is emptied before the list is turned off, so a `Close` that is called meanwhile, or
    // a second time, does nothing.
    const Ref<SceneObject> list = std::exchange(_list, nullptr);
    if (!list) return;
    list->SetActive(false);
    list->Destroy();
}

}  // namespace orbika
