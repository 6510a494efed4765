#pragma once

#include <optional>

#include "balance/api/skins.h"
#include "balance/api/unit_config.h"

namespace orbika {
class ParticleSystem;
}

// A thing in the station whose look follows its level:
//
//     UpgradableView& view = AddUpgradableView(object);
//     view.AddSkin(AddModel(object, "Models/Equipment/battery tier=1"), 1, 16);
//     view.AddSkin(AddModel(object, "Models/Equipment/battery tier=2"), 17, 50);
//     view.ZeroLevelSkin = AddModel(object, "Models/Equipment/battery tier=0");
//     AddUpgradeEffects(view, 1.5f);
namespace orbika::balance {

// In place of a skin number: work the visual level out from the unit's.
inline constexpr int kSkinFromLevel = -1;

class IUpgradableView {
public:
    virtual ~IUpgradableView() = default;

    // Shows the skin for a level out of `equipmentMaxLevel`. With `updateSelection`, a new skin is highlighted too.
    virtual void UpdateSkin(int level, int equipmentMaxLevel, bool immediately, bool updateSelection = false,
                            int numberSkin = kSkinFromLevel) = 0;
    virtual void Select() = 0;
    virtual void Deselect() = 0;

    // The new skins have fully appeared; it carries the visual level.
    Event<int> OnSkinUpdated;
};

struct SelectionMaterialSet {
    MaterialPtr PreviewMaterial;
    MaterialPtr SelectedMaterial;
};

struct UpgradableSelectionProfile {
    SelectionMaterialSet MaterialSet;
};

// A skin, and the visual levels at which it shows, both ends included.
struct SkinReference {
    int MinLevel = 0;
    int MaxLevel = 1;
    Ref<AUpgradableSkin> Skin = {};

    bool IsLevelInRange(int level) const { return MinLevel <= level && level <= MaxLevel; }
    bool IsActive() const { return Skin && Skin->IsActive(); }
};

// Maps a unit's level to a visual level, and switches between skins as that changes.
class UpgradableView : public Component, public IUpgradableView {
public:
    // Makes a skin of an object under this one, with the usual animation and overlay. It starts hidden. Add them in
    // ascending order.
    UpgradableSkin& AddSkin(SceneObject& look, int minLevel, int maxLevel);
    // Lists, for levels 0 to 1, the skins under this object that are not listed yet.
    void FetchSkins();

    void UpdateSkin(int level, int equipmentMaxLevel, bool immediately, bool updateSelection = false,
                    int numberSkin = kSkinFromLevel) override;
    void DeactivateAllSkins(bool immediately);

    // The highlight covers the present skin and the next visual level's.
    void Select() override;
    void Deselect() override;
    void UpdateSelection();

    // The number of visual levels.
    int MaxLevel = kVisualLevels;
    std::vector<SkinReference> Skins;
    // Shown below level 1, unless the first skin starts at 0.
    Ref<SceneObject> ZeroLevelSkin;
    std::optional<UpgradableSelectionProfile> SelectionProfile;

    // The level changed and no new skin comes up.
    Event<> OnSkinPing;
    Event<> OnSkinSelected;

private:
    int VisualLevelOf(int level, int equipmentMaxLevel) const;
    void SwitchSkins(bool immediately, bool updateSelection);
    void ActivatedSkinHandler();
    void Highlight(const SkinReference& reference);
    bool HasSkin(int index) const;

    int _currentLevel = 0;
    // The skins that are still appearing.
    int _activatedSkinsCounter = 0;
    std::vector<Ref<AUpgradableSkin>> _selectedSkins;
    bool _isSelected = false;
};

// Plays particles when a view's level rises, and others when its skin has changed.
class UpgradeVfxPlayer : public Component {
public:
    using Particles = std::vector<Ref<ParticleSystem>>;

    // Without a view it takes the one on its own object.
    explicit UpgradeVfxPlayer(Ref<UpgradableView> view = {}) : _upgradableView(std::move(view)) {}

    // Takes the particles under its object by name: "update" for a level, and "swap" for a skin.
    void AutoFill();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<UpgradableView> _upgradableView;
    Particles _levelUpParticles;
    Particles _skinChangeParticles;
};

// A view with the game's selection profile.
UpgradableView& AddUpgradableView(SceneObject& object);
// The game's stars and dust, around a thing of about that radius.
UpgradeVfxPlayer& AddUpgradeEffects(UpgradableView& view, float radius);

}  // namespace orbika::balance
