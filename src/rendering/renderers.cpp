/*
 * Builds the render features and hands them to the global pipeline under two renderer indices. The
 * backdrop, the manual feature and the outlines are single objects that both renderers share. Foam
 * and time of day go to play alone, and the grid to placement alone. Each call makes new objects
 * and looks for none added before, so one call per pipeline is expected.
 */
#include "rendering/renderers.h"

#include "engine/drawing/render_pipeline.h"
#include "rendering/passes/backdrop.h"
#include "rendering/passes/manual_render_feature.h"
#include "rendering/passes/outline_features.h"
#include "rendering/passes/time_of_day_feature.h"

namespace orbika::rendering {
namespace {

constexpr int kPlayRenderer = 0;
constexpr int kPlacementRenderer = 1;

std::shared_ptr<RenderFeature> MakeOutlines() {
    auto feature = std::make_shared<MorvixOutlineFeature>();
    // The whole settings struct is replaced: a field not named here takes its default from the
    // struct, whatever the layer held before. The names must stay in the order in which the struct
    // declares them.
    feature->LayerNamed(OutlineLayers::kDefault).Settings = {.OutlineColor = Color::White(),
                                                             .OutlineWidth = 6,
                                                             .OutlineIntensity = 4,
                                                             .DrawInvertedOutline = false,
                                                             .DrawFillColor = false};
    feature->LayerNamed(OutlineLayers::kShuttle).Settings = {.OutlineColor = Color::Hex(0x5FE6FF),
                                                             .OutlineWidth = 8,
                                                             .OutlineIntensity = 3,
                                                             .DrawInvertedOutline = false,
                                                             .FillColor = Color::Hex(0x5FE6FF, 0.12f)};
    return feature;
}

std::shared_ptr<RenderFeature> MakeFoam() {
    auto feature = std::make_shared<MorvixFoamOutlineFeature>();
    feature->LayerNamed(OutlineLayers::kDefault).Settings = {.FoamColor = Color::White()};
    feature->LayerNamed(OutlineLayers::kShuttle).Settings = {
        .FoamColor = Color::Hex(0xFFE08A), .FoamDistance = 19, .FoamThickness = 3, .LineWidth = 17, .FoamSpeed = 400};
    return feature;
}

}  // namespace

void SetUpRenderers() {
    RenderPipeline& pipeline = Global<RenderPipeline>();
    const std::shared_ptr<RenderFeature> everywhere[] = {std::make_shared<SpaceBackdrop>(),
                                                         std::make_shared<ManualRenderFeature>(), MakeOutlines()};
    // Both renderers get the same pointer, so a setting changed on one of these features shows in
    // play and in placement alike.
    for (const auto& feature : everywhere) {
        pipeline.AddFeature(kPlayRenderer, feature);
        pipeline.AddFeature(kPlacementRenderer, feature);
    }
    pipeline.AddFeature(kPlayRenderer, MakeFoam());
    pipeline.AddFeature(kPlayRenderer, std::make_shared<TimeOfDayFeature>());
    pipeline.AddFeature(kPlacementRenderer, std::make_shared<PlacementGrid>());
}

}  // namespace orbika::rendering
