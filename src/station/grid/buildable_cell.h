#pragma once

#include <array>

#include "station/api/cell_view.h"

namespace orbika::station {

// Shows, in build mode, whether the chosen module may go on a cell.
class BuildableCell : public AbstractCellView {
public:
    static constexpr const char* kTemplatePath = "Prefabs/BuildableCell";
    // What the preview's rays know a cell by. Placed modules share the layer.
    static constexpr const char* kTag = "ModulePlaceholders";
    static constexpr const char* kLayerName = "StationModule";

    // One look for each state that shows, in the order of `ECellState`.
    using Renders = std::array<Ref<SceneObject>, 4>;
    explicit BuildableCell(Renders renders) : _renders(std::move(renders)) {}

    void Hide() override;
    void Default(bool saveAsState) override { Show(ECellState::Default, saveAsState); }
    void Available(bool saveAsState) override { Show(ECellState::Available, saveAsState); }
    void Acceptable(bool saveAsState) override { Show(ECellState::Acceptable, saveAsState); }
    void Unacceptable(bool saveAsState) override { Show(ECellState::Unacceptable, saveAsState); }

private:
    void Show(ECellState state, bool saveAsState);

    Renders _renders;
};

void BuildBuildableCell(SceneObject& root);

}  // namespace orbika::station
