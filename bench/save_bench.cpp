#include "balance/api/currencies.h"
#include "bench_world.h"
#include "engine/scene/scene_object.h"
#include "framework/boot/installer_context.h"
#include "framework/providers/utilities_installer.h"
#include "framework/services/localization.h"
#include "framework/services/logging.h"
#include "framework/services/tutorial.h"
#include "persistence/api/save_service.h"
#include "persistence/saves/save_package_installer.h"
#include "persistence/saves/save_trouble_notice.h"
#include "platform/files.h"
#include "ui/api/toasts.h"
#include "ui/api/window_services.h"

namespace orbika::bench {
namespace {

// The save package in an application context, launched and past its first frames; `isWatched` adds the notice that
// tells the player when saves fail, with the services it needs.
Context& LaunchSaves(BenchWorld& world, bool isWatched) {
    const Ref<framework::InstallerContextView> root =
        SceneObject::Create("App").AddComponent<framework::InstallerContextView>();
    root->AddInstaller<framework::UtilitiesPackageInstaller>();
    root->AddInstaller<persistence::SavePackageInstaller>();
    if (isWatched) root->AddInstaller<persistence::SaveTroubleNoticeInstaller>();
    Context& context = root->CreateContext<framework::InstallerContext>();
    context.Injections().BindSingleton<framework::NullLogService, framework::ILogService>();
    if (isWatched) {
        context.Injections().BindSingleton<framework::NullLocalization, framework::ILocalization>();
        context.Injections().BindSingleton<framework::NullTutorialService, framework::ITutorialService>();
        context.Injections().BindSingleton<ui::NullWindowsModel, ui::IWindowsModel>();
        context.Injections().BindSignals<ui::ShowNotificationSignal, ui::HideNotificationSignal>();
    }
    context.Launch();
    for (int frame = 0; frame < 5; ++frame) world.Step();
    return context;
}

// A currency is saved whenever its amount changes, so this is what a purchase or a collected income adds to the
// frame: the record, its envelope, the cipher, and the file handed to the disk.
void SavingACurrency(benchmark::State& state) {
    BenchWorld world;
    persistence::ISaveService& saves = LaunchSaves(world, false).Injections().Get<persistence::ISaveService>();
    balance::CurrencyRecord record{"soft", 0};
    for (auto _ : state) {
        record.Amount += 1;
        saves.Save(record, record.Id);
    }
    world.Host.Files().WaitForWrites();
}
BENCHMARK(SavingACurrency)->Unit(benchmark::kMicrosecond);

// A frame of play while the saves work: the save service's end of frame, and the notice that watches whether they
// fail, cost nothing that allocates.
void WatchedSaves(benchmark::State& state) {
    BenchWorld world;
    LaunchSaves(world, true);
    world.MeasureFrames(state, Frames::AllocateNothing);
}
BENCHMARK(WatchedSaves);

// The frame of a save point: a round of every record that listens to it, here as many as a played station saves, and
// the frame's end that hands them to the writer as one group, which lands in the background meanwhile.
void ASavePointFrame(benchmark::State& state) {
    BenchWorld world;
    persistence::ISaveService& saves = LaunchSaves(world, false).Injections().Get<persistence::ISaveService>();
    constexpr int kRecords = 40;
    std::vector<balance::CurrencyRecord> records;
    for (int id = 0; id < kRecords; ++id) records.push_back({"record-" + std::to_string(id), 0});
    saves.OnSaveAll.Add(&world, [&] {
        for (balance::CurrencyRecord& record : records) {
            record.Amount += 1;
            saves.Save(record, record.Id);
        }
    });
    for (auto _ : state) {
        saves.SaveAll(false);
        world.Step();
    }
    world.Host.Files().WaitForWrites();
}
BENCHMARK(ASavePointFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orbika::bench
