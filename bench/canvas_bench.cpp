/*
 * Times a canvas window standing still, sliding, being opened and closed, and being drawn through
 * the GPU. Each benchmark makes a world first and then the same popup, whose canvas is hooked to
 * the Draw phase, so a stepped frame gathers its graphics even where no device draws them. The
 * still and the sliding window fail if a settled frame allocates.
 */
#include "bench_world.h"
#include "engine/canvas/graphic.h"
#include "engine/drawing/gpu.h"
#include "engine/drawing/render_pipeline.h"
#include "platform/desktop/offscreen_context.h"
#include "ui/kit/kit.h"

namespace orbika::bench {
namespace {

// A popup of 200 graphics, which gathers what it would draw in every frame. Returns the popup.
Ui OpenBusyWindow(BenchWorld& world) {
    const UiNode<Canvas> screen = MakeScreenCanvas(SceneObject::Create("Screen"));
    const kit::Frame popup = kit::Popup(screen, "Missions");
    const Ui grid = popup.Body.Child("Missions").Grid(2, {430, 110});
    for (int number = 0; number < 25; ++number) {
        const Ui card = kit::Card(grid).Row(theme::kGapSmall).Pad(theme::kGapSmall);
        kit::Icon(card, kit::art::kCheck);
        kit::Number(card, std::to_string(number));
        kit::ProgressBar(card).Grow()->SetValue(0.5f);
        kit::Button(card, "Claim");
    }
    world.TheWorld.On(Phase::Draw).Add(&*screen, [screen] { screen->DrawLayers(); });
    return popup.Root;
}

void StillWindow(benchmark::State& state) {
    BenchWorld world;
    OpenBusyWindow(world);
    world.MeasureFrames(state, Frames::AllocateNothing);
}
BENCHMARK(StillWindow);

void SlidingWindow(benchmark::State& state) {
    BenchWorld world;
    const Ui popup = OpenBusyWindow(world);
    world.TheWorld.On(Phase::Update).Add(&world, [popup] {
        // The remainder moves the popup one unit a frame and back to 0 after 99, so no two frames
        // running find it in the same place.
        popup->SetAnchoredPosition({0, Time::FrameCount() % 100});
    });
    world.MeasureFrames(state, Frames::AllocateNothing);
}
BENCHMARK(SlidingWindow);

void OpeningAWindow(benchmark::State& state) {
    BenchWorld world;
    for (auto _ : state) {
        const Ui popup = OpenBusyWindow(world);
        world.Step();
        // An iteration makes a new screen as well as a popup, so the popup's parent goes, and at
        // once; otherwise windows would pile up and later iterations would step more of them.
        popup.GetObject().Parent()->DestroyImmediate();
    }
}
BENCHMARK(OpeningAWindow)->Unit(benchmark::kMillisecond);

// The same window drawn by the device, on the software rasteriser: its draw calls are what counts here.
void DrawingAWindow(benchmark::State& state) {
    const Vec2i size{540, 960};
    // Declared before the GPU object and the world, so it is made first and destroyed after both.
    platform::OffscreenContext context(size.x, size.y);
    const std::unique_ptr<Gpu> gpu = Gpu::Create();
    BenchWorld world;
    world.TheWorld.SetScreenSize(Vec2(size));
    const Ui popup = OpenBusyWindow(world);
    world.Step();

    for (auto _ : state) {
        world.Step();
        Global<RenderPipeline>().Draw(*gpu, size);
    }
    const auto graphics = popup.GetObject().Parent()->GetComponentsInChildren<Graphic>().size();
    state.counters["graphics"] = static_cast<double>(graphics);
    state.counters["draw_calls"] = gpu->Stats().DrawCalls;
    state.counters["triangles"] = gpu->Stats().Triangles;
}
BENCHMARK(DrawingAWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orbika::bench
