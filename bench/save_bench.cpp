#include "balance/api/currencies.h"
#include "bench_world.h"
#include "engine/scene/scene_object.h"
#include "framework/boot/installer_context.h"
#include "framework/providers/utilities_installer.h"
#include "framework/services/logging.h"
#include "persistence/api/save_service.h"
#include "persistence/saves/save_package_installer.h"
#include "platform/files.h"

namespace orbika::bench {
namespace {

// A currency is saved whenever its amount changes, so this is what a purchase or a collected income adds to the
// frame: the record, its envelope, the cipher, and the file handed to the disk.
void SavingACurrency(benchmark::State& state) {
    BenchWorld world;
    const Ref<framework::InstallerContextView> root =
        SceneObject::Create("App").AddComponent<framework::InstallerContextView>();
    root->AddInstaller<framework::UtilitiesPackageInstaller>();
    root->AddInstaller<persistence::SavePackageInstaller>();
    Context& context = root->CreateContext<framework::InstallerContext>();
    context.Injections().BindSingleton<framework::NullLogService, framework::ILogService>();
    context.Launch();
    for (int frame = 0; frame < 5; ++frame) world.Step();

    persistence::ISaveService& saves = context.Injections().Get<persistence::ISaveService>();
    balance::CurrencyRecord record{"soft", 0};
    for (auto _ : state) {
        record.Amount += 1;
        saves.Save(record, record.Id);
    }
    world.Host.Files().FinishWrites();
}
BENCHMARK(SavingACurrency)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orbika::bench
