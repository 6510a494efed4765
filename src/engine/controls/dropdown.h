#pragma once

#include "engine/controls/selectable.h"
#include "engine/text/text.h"

namespace orbika {

// A control that shows one of a list of options, and opens the list over everything else when it is clicked.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    // The look of the open list, whose rows are as large as the control and written like its caption.
    struct ListStyle {
        Sprite Background;
        Color BackgroundColor = Color::Hex(0x22305A);
        Color ChosenColor = Color::Hex(0x4C8DFF, 0.6f);
        int VisibleRows = 7;
    };

    explicit Dropdown(Ref<Text> caption) : _caption(std::move(caption)) {}
    void SetListStyle(ListStyle style) { _listStyle = std::move(style); }

    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);

    // The index of the chosen option, kept within the list.
    int Value() const { return _value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // Raised for every change, also one made by code.
    Event<int> OnValueChanged;

    bool IsOpen() const { return static_cast<bool>(_list); }
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    RectTransform& AddPanel(SceneObject& list) const;
    void AddRow(SceneObject& rows, int index);

    Ref<Text> _caption;
    ListStyle _listStyle;
    std::vector<std::string> _options;
    int _value = 0;
    Ref<SceneObject> _list;
};

}  // namespace orbika
