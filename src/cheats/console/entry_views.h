#pragma once

#include "cheats/api/cheat_references.h"
#include "cheats/console/input_views.h"
#include "engine/controls/dropdown.h"
#include "engine/controls/slider.h"

// One view for each kind of entry.
namespace orbika::cheats {

// Shows one entry, and reads it again whenever one of its listeners says so.
class CheatEntryView : public CheatViewBase {
public:
    explicit CheatEntryView(Ref<Text> nameText) : _cheatNameText(std::move(nameText)) {}

    // The reference must outlive the view.
    virtual void Initialize(const CheatMethodReference& reference, CheatViewBuilder& builder);

protected:
    virtual void Refresh() = 0;
    const CheatMethodReference* Getter() const;

    const CheatMethodReference* _cheatReference = nullptr;

private:
    void OnDestroy() override;
    void SetListening(bool isListening);

    Ref<Text> _cheatNameText;
    Callback<> _refreshCallback;
};

// An input for each parameter, and the button that applies them.
class CheatOperationView : public CheatEntryView {
public:
    CheatOperationView(Ref<Text> nameText, Ref<Button> applyButton, Ref<SceneObject> root)
        : CheatEntryView(std::move(nameText)), _applyButton(std::move(applyButton)), _root(std::move(root)) {}

    void Initialize(const CheatMethodReference& reference, CheatViewBuilder& builder) override;

private:
    void Refresh() override {}
    void AddInput(const CheatParameter& parameter, CheatViewBuilder& builder);
    void Apply();

    Ref<Button> _applyButton;
    Ref<SceneObject> _root;
    std::vector<Ref<ACheatInputView>> _inputFields;
};

// A read-out.
class CheatDataGetterView : public CheatEntryView {
public:
    CheatDataGetterView(Ref<Text> nameText, Ref<Text> dataText)
        : CheatEntryView(std::move(nameText)), _dataText(std::move(dataText)) {}

protected:
    void Refresh() override { _dataText->SetText(_cheatReference->Execute().ToText()); }

    Ref<Text> _dataText;
};

// A message with the mark of its type, or nothing at all.
class CheatMessageView : public CheatDataGetterView {
public:
    // Each is optional.
    struct Styles {
        Ref<SceneObject> Info;
        Ref<SceneObject> Warning;
        Ref<SceneObject> Error;
    };

    CheatMessageView(Ref<Text> nameText, Ref<Text> dataText, Styles styles)
        : CheatDataGetterView(std::move(nameText), std::move(dataText)), _styles(std::move(styles)) {}

private:
    void Refresh() override;

    Styles _styles;
};

// A picture, or the reason why there is none.
class CheatImageGetterView : public CheatEntryView {
public:
    CheatImageGetterView(Ref<Text> nameText, Ref<Image> image, Ref<Text> errorText)
        : CheatEntryView(std::move(nameText)), _image(std::move(image)), _errorText(std::move(errorText)) {}

private:
    void Refresh() override;

    Ref<Image> _image;
    Ref<Text> _errorText;
};

// A switch whose look comes from its getter, not from the click.
class CheatToggleView : public CheatEntryView {
public:
    CheatToggleView(Ref<Text> nameText, Ref<Button> toggleButton, OnOffLook look)
        : CheatEntryView(std::move(nameText)), _toggleButton(std::move(toggleButton)), _look(std::move(look)) {}

    void Initialize(const CheatMethodReference& reference, CheatViewBuilder& builder) override;

private:
    void Refresh() override;

    Ref<Button> _toggleButton;
    OnOffLook _look;
};

// A slider that calls its entry at every move.
class CheatSliderView : public CheatEntryView {
public:
    CheatSliderView(Ref<Text> nameText, Ref<Slider> slider)
        : CheatEntryView(std::move(nameText)), _slider(std::move(slider)) {}

    void Initialize(const CheatMethodReference& reference, CheatViewBuilder& builder) override;

private:
    void Refresh() override;

    Ref<Slider> _slider;
};

// A choice among the entry's values.
class CheatDropDownView : public CheatEntryView {
public:
    CheatDropDownView(Ref<Text> nameText, Ref<Dropdown> dropdown)
        : CheatEntryView(std::move(nameText)), _dropdown(std::move(dropdown)) {}

    void Initialize(const CheatMethodReference& reference, CheatViewBuilder& builder) override;

private:
    void Refresh() override;
    void Choose(int index);

    Ref<Dropdown> _dropdown;
};

}  // namespace orbika::cheats
