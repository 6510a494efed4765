#pragma once

#include "cheats/api/cheat_references.h"
#include "cheats/console/cheat_view_builder.h"
#include "engine/controls/button.h"
#include "engine/text/text.h"

namespace orbika::cheats {

// A line between groups, and between the values of an Enumerator.
class CheatSplitterView : public CheatViewBase {};

// The button of one cheat class.
class CheatButtonView : public CheatViewBase {
public:
    explicit CheatButtonView(Ref<Text> text) : _text(std::move(text)) {}

    void SetText(std::string_view text) { _text->SetText(text); }
    float FontSize() const { return _text->Style().Size; }
    Event<>& OnClick() { return GetObject().GetComponent<Button>()->OnClick; }

private:
    Ref<Text> _text;
};

// A group's title and its entries.
class CheatGroupView : public CheatViewBase {
public:
    CheatGroupView(Ref<Text> titleText, Ref<SceneObject> root)
        : _titleText(std::move(titleText)), _root(std::move(root)) {}

    void Initialize(const CheatGroupReference& group, CheatViewBuilder& builder);

private:
    void AddEntry(const CheatMethodReference& entry, CheatViewBuilder& builder);
    void AddEnumeratedEntries(const CheatMethodReference& enumerator, CheatViewBuilder& builder);

    Ref<Text> _titleText;
    Ref<SceneObject> _root;
    // Keeps the entries' references alive.
    CheatClassPtr _owner;
};

// Something that is shown and hidden by the canvas on its object, and so goes on updating while hidden.
class CheatScreenBase : public CheatViewBase {
public:
    explicit CheatScreenBase(Ref<SceneObject> root) : _root(std::move(root)) {}

    bool IsActive() const;
    virtual void Show(bool isShown);

protected:
    // Where child views are placed.
    Ref<SceneObject> _root;
};

// The groups of one class, or those of quick access.
class CheatPageView : public CheatScreenBase {
public:
    CheatPageView(Ref<SceneObject> root, Ref<Text> titleText)
        : CheatScreenBase(std::move(root)), _titleText(std::move(titleText)) {}

    // Replaces whatever the page held.
    void Initialize(const CheatClass& cheatClass, const std::vector<CheatGroupReference>& groups,
                    CheatViewBuilder& builder);

private:
    Ref<Text> _titleText;
};

// A button for each class, and the quick-access page.
class CheatMainPageView : public CheatScreenBase {
public:
    CheatMainPageView(Ref<SceneObject> root, Ref<CheatPageView> quickAccessPage)
        : CheatScreenBase(std::move(root)), _quickAccessPage(std::move(quickAccessPage)) {}

    void Show(bool isShown) override;

    void SetQuickAccess(const std::vector<CheatGroupReference>& groups, CheatViewBuilder& builder);
    void AddButton(const CheatClassPtr& cheatClass, CheatViewBuilder& builder);
    void RemoveButton(const CheatClassPtr& cheatClass);

    Event<CheatClassPtr> OnPageSelected;

private:
    Ref<CheatPageView> _quickAccessPage;
    OrderedMap<CheatClassPtr, Ref<CheatButtonView>> _cheatViews;
};

}  // namespace orbika::cheats
