/*
 * Lists the station's ranks as a chain of entries and scrolls to the last one reached. Each
 * opening builds the entries anew and each closing destroys them, while the module register and
 * the icon names are taken once, at the first opening. The list needs a frame to settle, so
 * OnEnable moves the window far aside, and SnapViewTo brings it back when the scroll position and
 * the tails are in place.
 */
#include "station/ui/popups/progression_popup.h"

#include <algorithm>

#include "engine/controls/scrollbar.h"
#include "engine/routines/routine.h"
#include "engine/scene/template.h"
#include "station/api/requirement_views.h"
#include "station/ui/builder_texts.h"
#include "ui/windows/window_frames.h"

namespace orbika::station {
namespace {

constexpr float kRankSpacing = 36;

// Looks at kProgressionModuleTypes alone, whatever else the maps hold. The result has no sign: 4
// and 6 give 2 in either order.
ModuleCounts GetDiff(const ModuleCounts& a, const ModuleCounts& b) {
    ModuleCounts diff;
    for (const EModuleType type : kProgressionModuleTypes) diff[type] = std::abs(a.GetOr(type) - b.GetOr(type));
    return diff;
}

}  // namespace

void StationProgressionInfoPopUpWindow::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Builder/progression_title"));
    Widgets widgets;

    const Ui rank = popup.Body.Child("Rank").Row(theme::kGapSmall, Anchor::kCenter);
    widgets.LabelText = kit::Heading(rank);
    widgets.ModuleLevelImage = kit::Icon(rank, {}, 88);
    kit::Caption(popup.Body, kit::Term("Builder/progression_hint"));
    widgets.Scroll = kit::ScrollList(popup.Body, kRankSpacing).View.Height(900);

    ui::AddWindow<StationProgressionInfoPopUpWindow>(root, popup, widgets);
}

// Options() is read at the tap and not captured here, so the action called is that of the current
// opening.
void StationProgressionInfoPopUpWindow::OnCreate() {
    BaseAnimatedWindow::OnCreate();
    // Ahead of the hide, which is added at each opening.
    CloseButton->OnClick.Add(this, [this] { Options()->CloseAction(); });
}

void StationProgressionInfoPopUpWindow::OnEnable() {
    BaseWindow::OnEnable();
    if (!_moduleRegister) InitView();

    const StationProgressionInfoPopUpWindowOptions& options = *Options();
    _widgets.LabelText->SetText(options.Localization->GetLocale(kStationRankTerm, ""));
    ShowRank(*_widgets.ModuleLevelImage, options.ActualLevel);
    BuildView(options.StationConfig, options.ActualLevel);
    // The routine that BuildView started shows the window again after a frame at the earliest, so
    // this call is not undone by it too soon.
    SetHide(true);
}

void StationProgressionInfoPopUpWindow::OnDisable() {
    ClearView();
    WithOptions::OnDisable();
}

// Runs while _moduleRegister is unset, and setting it is what keeps later openings out. The list
// must contain a scrollbar, if only an inactive one, as the result is used without a check.
void StationProgressionInfoPopUpWindow::InitView() {
    _moduleRegister = Options()->ModuleRegister;
    for (const ModuleConfigPtr& config : Options()->ModuleConfigs) {
        _moduleConfigsIconStrings.Set(config->ModuleType, config->IconAssetName);
    }
    GetObject().GetComponentInChildren<Scrollbar>(Search::IncludeInactive)->SetInteractable(false);
}

// One attributes value serves all rows and is changed from one to the next. DiffData is set just
// for ranks not reached, which are also the ones for which Init reads it.
void StationProgressionInfoPopUpWindow::BuildView(const std::vector<StationPerLevelConfig>& configs, int currentLevel) {
    LevelProgressionInfoAttributes attributes;
    attributes.Localization = Options()->Localization;
    attributes.SpritesStrings = _moduleConfigsIconStrings;
    // A little under the entries at both ends, so that no gap shows.
    attributes.TailLength = kRankSpacing + 2;
    for (const EModuleType type : kProgressionModuleTypes) {
        attributes.ModulesBuiltData[type] = _moduleRegister->NumberOfModules(type);
    }

    SceneObject& container = _widgets.Scroll->Content().GetObject();
    for (int i = 0; i < std::ssize(configs); ++i) {
        // The first row is compared with itself, so if it is not reached its differences are 0 and
        // it shows no counts.
        const StationPerLevelConfig& previous = configs[std::max(i - 1, 0)];
        attributes.LevelData = configs[i];
        attributes.IsFirst = i == 0;
        // Reached by its level, which a published table of fewer rows leaves apart from its place.
        attributes.IsActive = configs[i].Level <= currentLevel;
        if (!attributes.IsActive) attributes.DiffData = GetDiff(previous.ModuleConfig, configs[i].ModuleConfig);
        // Levels count from 1 and sprites from 0, so level 3 takes sprite 2.
        attributes.RankSprite = RankIcons().GetSprite(configs[i].Level - 1);

        auto& entry =
            Instantiate<UIProgressionInfoItem>({Format("Rank{0}", i + 1), &UIProgressionInfoItem::Build}, &container);
        entry.Init(attributes);
        _viewCollection.emplace_back(entry);
    }
    // Passes the number of reached rows, not the level, because levels may be skipped: with rows
    // for 1, 2, 4 and 5 and a current level of 4, the target is 3, the third entry.
    StartRoutine(SnapViewTo(static_cast<int>(std::ranges::count_if(
        configs, [currentLevel](const StationPerLevelConfig& row) { return row.Level <= currentLevel; }))));
}

void StationProgressionInfoPopUpWindow::ClearView() {
    // The collection is emptied before the first entry is destroyed, so it does not hold entries
    // that are on their way out.
    for (const Ref<UIProgressionInfoItem>& entry : std::exchange(_viewCollection, {})) {
        if (entry) entry->GetObject().DestroyImmediate();
    }
}

void StationProgressionInfoPopUpWindow::SetHide(bool isHidden) {
    constexpr float kFarAway = 10000;
    // Moved aside and not switched off, so that layout and the routine can go on out of sight.
    GetRectTransform().SetAnchoredPosition({isHidden ? kFarAway : 0, 0});
}

Routine StationProgressionInfoPopUpWindow::SnapViewTo(int targetLevel) {
    ScrollView& scroll = *_widgets.Scroll;
    // The target counts from 1. The first entry is at the top already and needs no scrolling, and
    // the upper bound keeps the index used below inside the collection.
    const bool snaps = targetLevel > 1 && targetLevel <= std::ssize(_viewCollection);

    scroll.Content().SetAnchoredPosition({0, 0});
    if (snaps) scroll.MovementType = ScrollView::Movement::Clamped;
    Layout::RebuildNow(scroll.Content());
    co_await NextFrame();

    if (snaps) {
        const auto heightOf = [this](int index) { return _viewCollection[index]->GetObject().LocalPosition().y; };
        // Entries of 230 with gaps of 36 lie 266 apart, so target 3 moves the content up by 532,
        // which brings the third entry to where the first one was.
        scroll.Content().SetAnchoredPosition({0, heightOf(0) - heightOf(targetLevel - 1)});
    }
    // The tails leave their entries after the layout is done; moved sooner, they would not follow
    // when the list places the entries.
    for (const Ref<UIProgressionInfoItem>& entry : _viewCollection) entry->FixTailRenderOrdering();
    SetHide(false);
    co_await NextFrame();

    if (snaps) scroll.MovementType = ScrollView::Movement::Elastic;
}

}  // namespace orbika::station
