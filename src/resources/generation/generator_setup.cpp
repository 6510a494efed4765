/*
 * Sets up a power, oxygen or food module once it is built: finds or makes its generator, fills in
 * rate, cycle and limits, adds the module's storage to the station's room and hooks up the saves.
 * The shared Execute runs the steps, and each derived command supplies the resource, the paths,
 * the config and HandleSharedData. Level changes of the module's units later reach the generator
 * and the resource through handlers added there. An upgrade of the module itself takes a separate
 * command, which finds the same generator by resource, module and index and changes its cycle
 * alone.
 */
#include "resources/generation/generator_setup.h"

#include <algorithm>

#include "engine/records/archive.h"

#include "balance/api/unit_model.h"
#include "engine/resources/resources.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "meta/api/offline_time_manager.h"
#include "resources/generation/generation_manager.h"
#include "station/api/model_abilities.h"
#include "tutorial/api/tutorial_service_provider.h"

namespace orbika::resources {

using balance::EAbilityType;
using station::EModuleType;

namespace {

// A unit's value of its first ability of a type, at a level.
double ValueAt(const balance::UnitModel& unit, EAbilityType type, int level) {
    for (const balance::UnitAbility& ability : unit.Abilities()) {
        if (ability.Type == type) return unit.GetAbilityValueByLevel(ability, level);
    }
    // A unit without the ability counts as 0 at every level, so AddLevelGain finds a gain of 0 for
    // it.
    return 0;
}

// A null unit gives 0, which lets callers pass an empty slot without a check of their own.
float ValueOf(const station::UnitPtr& unit, EAbilityType type) {
    return unit ? static_cast<float>(unit->GetAbilityValueByType(type)) : 0;
}

}  // namespace

void OnModuleAddedCommand::Execute() {
    // A second run would add the storage to the room again and double the handlers, so the flag
    // set at the end of a full setup stops it here.
    if (_args->Model->IsInitialized) return;
    AStationResource* resource = GetResource(_args->ModuleType());
    // A null resource means the module is of a type this command does not serve.
    if (!resource) return;
    if (_args->ModuleLevel() <= 0) {
        // A first construction: the module has no generator yet, and one saved at its place is a left-out module's.
        // It leaves the saves with the placement that took its place, so that no later start gives it to this module.
        if (_generationManager->DropLeftOutGeneratorAt(resource->Id, GetModuleId(), _args->ModuleInstanceNumber())) {
            _saves->Save();
        }
        // IsInitialized stays unset here, so the same module passes the first check when it is
        // announced again at level 1 or above.
        return;
    }

    auto generator = std::make_shared<ResourceGenerator>();
    generator->ResourceId = resource->Id;
    generator->ModuleIndex = _args->ModuleInstanceNumber();
    generator->ModuleId = GetModuleId();
    generator->LocationInSpace = _args->ModuleInstance->Position() + GetMarkerOffset();
    // A held entry is asked for only when no generator is registered at this exact place; one that
    // already matches by resource, module and index has precedence.
    const GeneratorPtr told =
        _generationManager->GetResourceGenerator(resource->Id, GetModuleId(), generator->ModuleIndex)
            ? nullptr
            : _generationManager->TakeUntoldFor(resource->Id, GetModuleId(), generator->ModuleIndex);
    if (told) generator = told;
    // A refused registration is read as a saved generator standing at this place already. The call
    // comes before `|| told` because a true `told` on the left would skip it and leave the taken
    // generator unregistered. One that was taken counts as restored even though it registers like
    // a new one.
    const bool isRestored = !_generationManager->TryRegisterResourceGenerator(generator) || told;
    if (isRestored) {
        // The registered generator replaces the fresh one, so that the view, the handlers and the
        // saves all work on the same object.
        generator = _generationManager->GetResourceGenerator(resource->Id, GetModuleId(), generator->ModuleIndex);
    }

    // Rate, cycle and stack limit are set before Initialize is handed the offline seconds, so the
    // rewind meets the module's present numbers and not unset ones.
    HandleSharedData(*generator);
    const bool wasHeld = isRestored && KeepStacksWithin(*generator);
    PutUpView(generator);
    // A generator made just now did not run while the player was away, so it gets no offline time.
    const double rewind = isRestored ? _offlineTime->GetOfflineTimeSpan().TotalSeconds() : 0;
    generator->Initialize(*_routines, *_logger, rewind);

    // The handlers are added after Initialize, so nothing raised during the rewind writes a save
    // through them.
    const auto save = [this] { _saves->Save(); };
    generator->OnFull.Add(this, [save](ResourceGenerator&) { save(); });
    generator->OnResourceCollected.Add(this, [save](ResourceGenerator&) { save(); });
    generator->OnStackStatusChanged.Add(this, [save](bool) { save(); });

    // The position is set again because a restored or taken generator has replaced the one that
    // was given it above.
    generator->LocationInSpace = _args->ModuleInstance->Position() + GetMarkerOffset();
    _args->Model->IsInitialized = true;
    // The entry names its module from then on.
    if (wasHeld || told) _saves->Save();
}

// No more stacks than the module's limit ever held: that of the game's own config, or a published one's if higher.
bool OnModuleAddedCommand::KeepStacksWithin(ResourceGenerator& generator) const {
    const IModuleGeneratorConfig& config = GeneratorConfig();
    // The higher limit wins, and it is never below 1: limits of 3 and 5 allow 0 to 5 stacks, 3 and
    // 2 allow 0 to 3, and 0 and 0 still allow one.
    const int most = std::max({config.KeptStacksLimit, config.StacksLimit, 1});
    // Gathered under a published limit that has gone since, as the game wrote them: held to the limit without a
    // word, their yield waiting as it was, where each such count was told as damage.
    return HoldToRangeGatheredUnder(generator.Stacks, Range{0, most}, generator.GatheredLimit,
                                    fmt::format("{}: {}-{}.Stacks", ResourceGenerationSaveService::kSaveKey,
                                                generator.ModuleId, generator.ModuleIndex));
}

// A missing template is logged and a missing component is passed over; in both cases Execute goes
// on, and the generator runs and is saved without a view.
void OnModuleAddedCommand::PutUpView(const GeneratorPtr& generator) {
    const Template view = Resources::LoadTemplate(GetViewPrefabPath());
    if (!view) {
        _logger->PrintLog(
            fmt::format("Resource Generator View has not been initialized for {}-{}.Make sure that required "
                        "resource path Resources/{} is valid or component IResourceGenerator attached",
                        EnumName(_args->ModuleType()), _args->ModuleInstanceNumber(), GetViewPrefabPath()),
            LogType::Error);
        return;
    }
    SceneObject& object = Instantiate(view, _args->ModuleInstance.Get());
    const auto component = object.GetComponent<IResourceGenerator>();
    if (!component) return;
    component->TutorialServiceProvider = *_tutorial;
    component->Initialize(generator, Resources::LoadTemplate(GetResourcePrefabPath()),
                          _storage->GetStationResource(generator->ResourceId));
}

// Sums the storage units, an empty slot counting as 0, and adds the sum to the resource. With a
// first module of 50 and 30 the maximum is cleared and becomes 80; a second module with 40 finds
// it kept and makes it 120.
void OnModuleAddedCommand::AddCapacity(AStationResource& resource, const std::vector<station::UnitPtr>& storage,
                                       EAbilityType ability) const {
    // The question itself marks the resource as rebuilt, so it must be asked just once for each
    // module set up, and before anything is added.
    if (_generationManager->RebuildsTheRoom(resource)) resource.MaxAmount = resource.BuiltInRoom = 0;
    float room = 0;
    for (const station::UnitPtr& unit : storage) {
        room += ValueOf(unit, ability);
        if (unit) resource.BuiltInRoom += static_cast<float>(unit->BuiltInAbilityValueByType(ability));
    }
    resource.MaxAmount += room;
    // Listeners get the room added by this module, not the new maximum.
    resource.OnMaxAmountChanged.Invoke(room);
}

// Adds the difference between the unit's present level and the one below: 120 at level 3 and 100
// at level 2 add 20. It must run once for each level gained, after the unit holds its new level,
// since AddCapacity has already counted the earlier ones.
void OnModuleAddedCommand::AddLevelGain(AStationResource& resource, const balance::UnitModel& storage,
                                        EAbilityType ability) const {
    const int level = storage.Level();
    const float gain = static_cast<float>(ValueAt(storage, ability, level) - ValueAt(storage, ability, level - 1));
    _resourceManager->IncreaseMaxAmountBy(&resource, gain);
}

float OnModuleAddedCommand::ConfigCycle(const IModuleGeneratorConfig& config) const {
    return config.CycleDurationAt(_args->ModuleLevel());
}

// Power

AStationResource* InitPowerGeneratorsCommand::GetResource(EModuleType type) const {
    return type == EModuleType::PowerModule ? _storage->GetStationResource<PowerStationResource>() : nullptr;
}

void InitPowerGeneratorsCommand::HandleSharedData(ResourceGenerator& generator) {
    const auto data = _args->SharedDataAs<station::SharedPowerModuleData>();
    if (!data) return;
    // Not null here: Execute goes on only for a type that GetResource answers, which for this
    // command is the power module alone.
    AStationResource& power = *GetResource(EModuleType::PowerModule);

    generator.SetCycleDuration(ConfigCycle(*_config));
    generator.StacksLimitWithCrew = _config->StacksLimit;
    AddCapacity(power, {data->Battery}, EAbilityType::PowerAccumulation);
    const auto setRate = [&generator, unit = data->PowerGenerator] {
        generator.SetGenerationRate(ValueOf(unit, EAbilityType::PowerProduction));
        // The maximum is taken from the generated amount, so it is set again after each change of
        // the rate.
        generator.SetMaxAmount(generator.GetGeneratedResources());
    };
    setRate();

    // The handlers below may outlive the generator, so they hold a Ref and test it before use.
    const Ref<ResourceGenerator> model = generator;
    if (data->PowerGenerator) {
        // The unit is captured as a raw pointer because the handler sits in that unit's own event;
        // a shared pointer there would keep the unit alive through itself.
        data->PowerGenerator->OnLevelChange.Add(this, [model, unit = data->PowerGenerator.get()](auto&, int) {
            if (!model) return;
            model->SetGenerationRate(static_cast<float>(unit->GetAbilityValueByType(EAbilityType::PowerProduction)));
            model->SetMaxAmount(model->GetGeneratedResources());
        });
    }
    if (data->Battery) {
        data->Battery->OnLevelChange.Add(this, [this, model, &power, unit = data->Battery.get()](auto&, int) {
            // The room grows even if the generator is gone, since it belongs to the station's
            // resource.
            AddLevelGain(power, *unit, EAbilityType::PowerAccumulation);
            _abilities->TickSubscribers(*unit);
            if (model) model->OnLevelChanged();
        });
    }
}

// Oxygen

AStationResource* OxygenGeneratorInitializer::GetResource(EModuleType type) const {
    return type == EModuleType::OxygenModule ? _storage->GetStationResource<OxygenStationResource>() : nullptr;
}

void OxygenGeneratorInitializer::HandleSharedData(ResourceGenerator& generator) {
    const auto data = _args->SharedDataAs<station::SharedOxygenModuleData>();
    if (!data) return;
    AStationResource& oxygen = *GetResource(EModuleType::OxygenModule);

    AddCapacity(oxygen, data->OxygenTanks, EAbilityType::OxygenAccumulation);

    generator.StacksLimitWithCrew = _config->StacksLimit;
    generator.SetGenerationRate(ValueOf(data->OxygenGenerator, EAbilityType::OxygenProduction));
    generator.SetCycleDuration(ConfigCycle(*_config));
    generator.SetMaxAmount(generator.GetGeneratedResources());

    if (data->OxygenGenerator) {
        _abilities->Register(std::vector{data->OxygenGenerator}, EAbilityType::OxygenProduction, data->ModuleId);
    }
    _abilities->Register(data->Decoration, EAbilityType::ComfortProvider, data->ModuleId);

    const Ref<ResourceGenerator> model = generator;
    if (data->OxygenGenerator) {
        // Rate and maximum come before OnLevelChanged, so whatever follows that call finds the new
        // level's numbers.
        data->OxygenGenerator->OnLevelChange.Add(this, [model, unit = data->OxygenGenerator.get()](auto&, int) {
            if (!model) return;
            model->SetGenerationRate(static_cast<float>(unit->GetAbilityValueByType(EAbilityType::OxygenProduction)));
            model->SetMaxAmount(model->GetGeneratedResources());
            model->OnLevelChanged();
        });
    }
    // Each tank has its own handler and adds only its own gain, so raising one leaves the share of
    // the others as it was.
    for (const station::UnitPtr& tank : data->OxygenTanks) {
        if (!tank) continue;
        tank->OnLevelChange.Add(this, [this, &oxygen, unit = tank.get()](auto&, int) {
            AddLevelGain(oxygen, *unit, EAbilityType::OxygenAccumulation);
            _abilities->TickSubscribers(*unit);
        });
    }
}

// Food

AStationResource* FoodGeneratorInitializer::GetResource(EModuleType type) const {
    return type == EModuleType::FoodModule ? _storage->GetStationResource<FoodStationResource>() : nullptr;
}

void FoodGeneratorInitializer::HandleSharedData(ResourceGenerator& generator) {
    const auto data = _args->SharedDataAs<station::SharedFoodModuleData>();
    if (!data) return;
    AStationResource& food = *GetResource(EModuleType::FoodModule);

    // Goes before the storage handler is added, so the present level is counted in full here and
    // the handler adds only later gains.
    AddCapacity(food, {data->FoodStorage}, EAbilityType::FoodAccumulation);
    generator.SetCycleDuration(ConfigCycle(*_config));
    generator.StacksLimitWithCrew = _config->StacksLimit;
    generator.SetGenerationRate(ValueOf(data->FoodCreator, EAbilityType::FoodProduction));
    generator.SetMaxAmount(generator.GetGeneratedResources());

    const Ref<ResourceGenerator> model = generator;
    if (data->FoodCreator) {
        data->FoodCreator->OnLevelChange.Add(this, [model, unit = data->FoodCreator.get()](auto&, int) {
            if (!model) return;
            model->SetGenerationRate(static_cast<float>(unit->GetAbilityValueByType(EAbilityType::FoodProduction)));
            model->SetMaxAmount(model->GetGeneratedResources());
            model->OnLevelChanged();
        });
    }
    if (data->FoodStorage) {
        data->FoodStorage->OnLevelChange.Add(this, [this, &food, unit = data->FoodStorage.get()](auto&, int) {
            AddLevelGain(food, *unit, EAbilityType::FoodAccumulation);
        });
    }
}

// Upgrades

void GeneratorModuleUpgradeCommand::Execute() {
    // Each of the derived commands may hear of a module that is not its own, and leaves it alone.
    if (_args->ModuleType() != GetModuleType()) return;
    const GeneratorPtr generator =
        _generationManager->GetResourceGenerator(GetResourceId(), GetModuleId(), _args->ModuleInstanceNumber());
    // A module with no generator yet loses nothing here, as its setup reads the cycle for the
    // level it then has.
    if (generator) generator->SetCycleDuration(GetConfig().CycleDurationAt(_args->ModuleLevel()));
}

}  // namespace orbika::resources
