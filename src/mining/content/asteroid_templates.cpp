/*
 * Builds the asteroids, their one-shot particle effects and the manager that gets them as
 * templates, and registers the recipes under their paths. One table of kinds drives the sizes:
 * KindOf finds the row, and BuildAsteroid derives the models, mining points, collider and label
 * heights from it. BuildAsteroid and BuildParticles leave their root switched off, so whoever
 * wants the object shown has to activate it.
 */
#include <fmt/core.h>

#include "engine/drawing/effects/particle_system.h"
#include "engine/drawing/materials.h"
#include "engine/models/models.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "mining/api/configs.h"
#include "mining/api/template_paths.h"
#include "mining/asteroids/asteroid_parts.h"
#include "mining/asteroids/asteroid_view.h"
#include "mining/asteroids/asteroid_widgets.h"
#include "mining/asteroids/asteroids_manager.h"
#include "mining/asteroids/interaction_location.h"
#include "mining/content/mining_content.h"

namespace orbika::mining {
namespace {

// Size goes into the model's name, Radius sets the distances round the rock, and EffectSize is
// what the view gets as its own Size.
struct AsteroidKind {
    const char* Id;
    int Size;
    float Radius;
    int MiningPoints;
    float EffectSize;
};

constexpr AsteroidKind kKinds[] = {
    {kSmallAsteroidId, 0, 2.4f, 1, 1.0f},
    {kMediumAsteroidId, 1, 3.6f, 2, 1.5f},
    {kBigAsteroidId, 2, 5.2f, 3, 2.2f},
};
// Each size needs a model for wear 0 to 3. The levels are added in that order, so the first
// depletion level is wear 0.
constexpr int kWearLevels = 4;

// Compares the text of the ids, not their pointers. An unknown id falls back to the small kind.
const AsteroidKind& KindOf(std::string_view id) {
    for (const AsteroidKind& kind : kKinds) {
        if (kind.Id == id) return kind;
    }
    return kKinds[0];
}

MaterialPtr HighlightMaterial() {
    static const char* const kPath = "Materials/AsteroidHighlight";
    // The clone is made inside the cache's factory, so asteroids share one highlight material, and
    // the glow does not spill onto the common lit one.
    return Resources::Cached<Material>(kPath, [] {
        auto material = Materials::Lit()->Clone();
        material->Name = "AsteroidHighlight";
        material->SetColor("_Glow", Color{1, 0.86f, 0.55f, 0.45f});
        return material;
    });
}

void BuildAsteroid(SceneObject& root, const AsteroidKind& kind) {
    root.SetActive(false);
    AsteroidView::Settings settings;
    settings.AsteroidId = kind.Id;
    settings.Size = kind.EffectSize;
    settings.DefaultMaterial = Materials::Lit();
    settings.HighlightMaterial = HighlightMaterial();

    SceneObject& model = root.AddChild("Model");
    settings.ModelParent = model;
    settings.Rotator = model.AddComponent<RandomRotator>(14.0f, 5.0f);
    for (int wear = 0; wear < kWearLevels; ++wear) {
        SceneObject& look = AddModel(model, fmt::format("Models/Space/asteroid size={} wear={}", kind.Size, wear));
        look.SetName(fmt::format("Wear{}", wear));
        settings.DepletionLevels.emplace_back(look);
    }

    // The mining points ring the rock at its waist, a little out from its surface.
    SceneObject& spots = root.AddChild("MiningPoints");
    // For the medium kind the reach is 3.6 + 2.2 = 5.8.
    const float reach = kind.Radius + 2.2f;
    for (int i = 0; i < kind.MiningPoints; ++i) {
        // Points are spread evenly from 200 degrees on: the medium kind's two stand at 200 and
        // 380, that is 20, the big kind's three at 200, 320 and 440, that is 80.
        const float angle =
            glm::radians(200.0f + 360.0f * static_cast<float>(i) / static_cast<float>(kind.MiningPoints));
        SceneObject& spot = spots.AddChild(fmt::format("Point{}", i));
        spot.SetLocalPosition({std::cos(angle) * reach, kind.Radius * 0.35f, std::sin(angle) * reach});
        settings.MiningSpots.emplace_back(spot.AddComponent<InteractionLocation>());
    }

    root.AddComponent<SphereCollider>(kind.Radius * 1.1f);
    settings.Listener = root.AddComponent<ClickListener>();
    // Both labels rise with the radius and stay 2.2 apart: at 6.0 and 8.2 for the medium kind.
    settings.CapacityViewOffset = {0, kind.Radius + 2.4f, 0};
    settings.AssignedShuttlesViewOffset = {0, kind.Radius + 4.6f, 0};
    root.AddComponent<AsteroidView>(std::move(settings));
}

// Forces a single run whatever the preset says: no looping and no start on enable, so the effect
// waits to be started. Both uses pass a lifeTime longer than the effect's duration, 1.2 against
// 0.4 and 1.6 against 0.6.
void BuildParticles(SceneObject& root, ParticleSettings settings, float lifeTime) {
    root.SetActive(false);
    settings.PlaysOnEnable = false;
    settings.Loops = false;
    auto& particles = root.AddChild("Particles").AddComponent<ParticleSystem>(std::move(settings));
    root.AddComponent<AsteroidParticleView>(std::vector<Ref<ParticleSystem>>{particles}, lifeTime);
}

ParticleSettings ChangeParticles() {
    ParticleSettings settings = ParticlePresets::DustPuff(Color::Hex(0xC9B8A8));
    settings.Burst = 10;
    settings.Duration = 0.4f;
    return settings;
}

ParticleSettings VanishParticles() {
    ParticleSettings settings = ParticlePresets::Sparks(Color::Hex(0xFFB35C));
    settings.Rate = 0;
    settings.Burst = 40;
    settings.Duration = 0.6f;
    settings.Speed = {3, 7};
    settings.Spread = {0, 180};
    settings.Size = {0.4f, 0.9f};
    return settings;
}

// A missing file gives an empty string, which the manager then gets as its spawn config.
std::string SpawnPoints(const char* kind) {
    return Resources::LoadText(fmt::format("Prefabs/AsteroidSpawns/{}", kind), "json").value_or("");
}

}  // namespace

Template AsteroidTemplate(const char* asteroidId) {
    const AsteroidKind& kind = KindOf(asteroidId);
    // The captured reference outlives this call because KindOf returns a row of the static table.
    return {kind.Id, [&kind](SceneObject& root) { BuildAsteroid(root, kind); }};
}

void BuildAsteroidsManager(SceneObject& root) {
    AsteroidsManager::Settings settings;
    settings.SmallAsteroidsConfig = SpawnPoints("Small");
    settings.MediumAsteroidsConfig = SpawnPoints("Medium");
    settings.BigAsteroidsConfig = SpawnPoints("Big");
    settings.SmallAsteroid = AsteroidTemplate(kSmallAsteroidId);
    settings.MediumAsteroid = AsteroidTemplate(kMediumAsteroidId);
    settings.BigAsteroid = AsteroidTemplate(kBigAsteroidId);
    settings.CapacityBar = AsteroidCapacityViewTemplate();
    settings.AssignmentView = AsteroidShuttleAssigningViewTemplate();
    settings.ChangeParticles = {"AsteroidChangeParticles",
                                [](SceneObject& r) { BuildParticles(r, ChangeParticles(), 1.2f); }};
    settings.VanishParticles = {"AsteroidVanishParticles",
                                [](SceneObject& r) { BuildParticles(r, VanishParticles(), 1.6f); }};
    settings.AsteroidsDensity = 0.3f;
    settings.InitialPoolSize = 3;
    root.AddComponent<AsteroidsManager>(std::move(settings));
}

void RegisterAsteroidTemplates() {
    Resources::RegisterTemplate(kAsteroidsManagerTemplatePath, BuildAsteroidsManager);
    Resources::RegisterTemplate(kCapacityViewPath, AsteroidCapacityViewTemplate().Build);
    Resources::RegisterTemplate(kAssigningViewPath, AsteroidShuttleAssigningViewTemplate().Build);
    // The tutorial's own asteroid keeps its template's ore, as the field never sets it up.
    Resources::RegisterTemplate(kTutorialAsteroidPath, [](SceneObject& root) {
        BuildAsteroid(root, KindOf(kMediumAsteroidId));
        root.SetActive(true);
    });
}

}  // namespace orbika::mining
