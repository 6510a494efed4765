/*
 * Chooses which skins fit a visual level, switches between them, and highlights them while
 * selected. AddSkin and FetchSkins fill the list, UpdateSkin works out the level, and SwitchSkins
 * sorts the skins into those to activate, upgrade or deactivate. A switch that activates nothing
 * fires OnSkinPing, and any other fires OnSkinUpdated once the activations have reported back.
 * UpgradeVfxPlayer plays one group of particles for each event. The first and last entries of the
 * list are read as the lowest and highest levels, so skins belong in it in rising order.
 */
#include "balance/api/upgradable_view.h"

#include "engine/data/numbers.h"
#include "engine/data/strings.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/models/models.h"
#include "engine/resources/resources.h"
#include "platform/log.h"

namespace orbika::balance {
namespace {

constexpr Color kSelectionColor = Color::Hex(0x6FE7FF);
constexpr float kSelectionStrength = 0.4f;

MaterialPtr SelectionOverlay() {
    // The material is cached under this key and shared by the skins that use it, so a change to it
    // shows on all of them.
    return Resources::Cached<Material>("Materials/SkinSelection", [] {
        auto material = Material::Make("Highlight", "SkinSelection");
        material->SetColor("Color_B2E5A863", kSelectionColor);
        material->SetFloat("Vector1_FF0F0C80", kSelectionStrength);
        return material;
    });
}

void PlayParticles(const UpgradeVfxPlayer::Particles& systems) {
    for (const Ref<ParticleSystem>& system : systems) {
        // Skips systems that are gone or sit under an inactive object.
        if (system && system->GetObject().IsActiveInHierarchy()) system->Play();
    }
}

void AddUpgradeParticles(SceneObject& parent, std::string name, ParticleSettings settings, float radius) {
    // The radius replaces the spread on X and Z, and the preset keeps its own height.
    settings.Extents = {radius, settings.Extents.y, radius};
    SceneObject& object = parent.AddChild(std::move(name));
    object.SetLocalPosition(kUp);
    object.AddComponent<ParticleSystem>(std::move(settings));
}

}  // namespace

// Putting it together

UpgradableSkin& UpgradableView::AddSkin(SceneObject& look, int minLevel, int maxLevel) {
    // Expects the look to have its children already: renderers and movers are collected once,
    // here, and later additions are not picked up.
    auto& skin = look.AddComponent<UpgradableSkin>();
    // A skin may bring an animation of its own.
    if (!look.GetComponent<SkinAnimation>()) look.AddComponent<SkinAnimation>();
    look.AddComponent<OverlaySkinSelector>(SelectionOverlay());

    skin.FetchRenderers();
    // A new skin starts hidden and appears with its first activation.
    for (const RendererReference& reference : skin.Renderers) reference.SetEnabled(false);
    // Parts that nobody sees need not move.
    for (const Ref<IdleMover>& mover : look.GetComponentsInChildren<IdleMover>(Search::IncludeInactive)) {
        mover->SetEnabled(false);
        // Listed as a component of the skin, the mover is switched on and off by Activate.
        skin.Components.push_back(mover);
    }
    Skins.push_back({minLevel, maxLevel, skin});
    return skin;
}

void UpgradableView::FetchSkins() {
    const auto found = GetObject().GetComponentsInChildren<AUpgradableSkin>();
    const size_t known = Skins.size();
    for (const Ref<AUpgradableSkin>& skin : found) {
        // Skins already listed keep their entry, so repeated calls add no duplicates. A new entry
        // gets only the skin, and its level range stays at the defaults.
        if (std::ranges::count(Skins, skin, &SkinReference::Skin) == 0) Skins.push_back({.Skin = skin});
    }
    Log::Info("UpgradableView.FetchSkins: {} skins found in children ({}). {} new skins added to list.", found.size(),
              GetObject().Name(), Skins.size() - known);
}

// Switching

void UpgradableView::UpdateSkin(int level, int equipmentMaxLevel, bool immediately, bool updateSelection,
                                int numberSkin) {
    static constexpr std::string_view kNoSkin =
        "UpgradableView.UpdateSkin: current level skin is more max level! (\"{}\")";
    if (Skins.empty()) return Log::Warning(kNoSkin, GetObject().Name());

    // A first skin that starts at level 0 counts as built from the beginning. Level 0 then goes on
    // to the normal path, where VisualLevelOf raises it to 1.
    const bool isUnbuilt = level < 1 && Skins.front().MinLevel != 0;
    if (ZeroLevelSkin) ZeroLevelSkin->SetActive(isUnbuilt);
    // Leaves _currentLevel alone and fires neither event. The skins go at once, whatever the
    // caller asked for.
    if (isUnbuilt) return DeactivateAllSkins(true);

    // An explicit numberSkin is taken as the visual level as it stands, without scaling or
    // clamping.
    _currentLevel = numberSkin == kSkinFromLevel ? VisualLevelOf(level, equipmentMaxLevel) : numberSkin;
    // The error is only logged, and the switch still goes ahead with that level.
    if (_currentLevel > Skins.back().MaxLevel) Log::Error(kNoSkin, GetObject().Name());
    SwitchSkins(immediately, updateSelection);
}

// In single precision, so 3 of 10 over 50 visual levels gives 16. Skin ranges are tuned to that.
int UpgradableView::VisualLevelOf(int level, int equipmentMaxLevel) const {
    // Level 1 of 4 over 10 visual levels is a share of 0.25, which scales to 2.5 and rounds up to
    // 3. The result is at least 1, even for level 0, and otherwise at most MaxLevel. The divisor
    // equipmentMaxLevel must be above zero.
    const float share = static_cast<float>(level) / static_cast<float>(equipmentMaxLevel);
    return std::max(1, std::min(CeilToInt(share * static_cast<float>(MaxLevel)), MaxLevel));
}

void UpgradableView::SwitchSkins(bool immediately, bool updateSelection) {
    // All skins are sorted before any is touched, because activating one changes the IsActive
    // answer this sorting depends on.
    std::vector<SkinReference> toActivate, toUpgrade, toDeactivate;
    for (int i = static_cast<int>(Skins.size()) - 1; i >= 0; --i) {
        if (!HasSkin(i)) continue;
        if (!Skins[i].IsLevelInRange(_currentLevel)) {
            toDeactivate.push_back(Skins[i]);
        } else {
            (Skins[i].IsActive() ? toUpgrade : toActivate).push_back(Skins[i]);
        }
    }

    // Set before the loop below, because an immediate activation calls ActivatedSkinHandler before
    // Activate returns. With two skins the first call brings the counter to 1, and the second
    // brings it to 0 and fires OnSkinUpdated.
    _activatedSkinsCounter = static_cast<int>(toActivate.size());
    // No new look appears, so listeners hear of a plain level change. This also fires when there
    // was nothing to upgrade.
    if (toActivate.empty()) OnSkinPing.Invoke();

    for (const SkinReference& reference : toUpgrade) reference.Skin->Upgrade({}, immediately);
    for (const SkinReference& reference : toActivate) {
        reference.Skin->Activate(true, {this, &UpgradableView::ActivatedSkinHandler}, immediately);
        // Comes after Activate, so that a skin which is already active by then is selected and not
        // previewed.
        if (updateSelection) Highlight(reference);
    }
    for (const SkinReference& reference : toDeactivate) reference.Skin->Activate(false, {}, immediately);
}

void UpgradableView::ActivatedSkinHandler() {
    if (--_activatedSkinsCounter <= 0) OnSkinUpdated.Invoke(_currentLevel);
}

void UpgradableView::DeactivateAllSkins(bool immediately) {
    for (const SkinReference& reference : Skins) {
        if (reference.Skin) reference.Skin->Activate(false, {}, immediately);
    }
}

// Checks only for a null skin. The index itself must lie within Skins.
bool UpgradableView::HasSkin(int index) const {
    if (Skins[index].Skin) return true;
    Log::Error("UpgradableView.UpdateSkin: upgradable skin reference at index {} is null! (\"{}\")", index,
               GetObject().Name());
    return false;
}

// Selection

void UpgradableView::Select() {
    // A second Select does nothing until Deselect has cleared the flag, so OnSkinSelected fires
    // once per selection.
    if (std::exchange(_isSelected, true)) return;
    UpdateSelection();
    OnSkinSelected.Invoke();
}

void UpgradableView::Deselect() {
    // The list is emptied before the loop, which runs over the detached copy.
    for (const Ref<AUpgradableSkin>& skin : std::exchange(_selectedSkins, {})) {
        if (skin) skin->Deselect();
    }
    _isSelected = false;
}

void UpgradableView::UpdateSelection() {
    _selectedSkins.clear();
    for (int i = 0; i < std::ssize(Skins); ++i) {
        if (!HasSkin(i)) continue;
        // The next level counts too, so the look that comes after an upgrade is passed to
        // Highlight. Skins outside both levels lose any highlight they still had.
        if (Skins[i].IsLevelInRange(_currentLevel) || Skins[i].IsLevelInRange(_currentLevel + 1)) {
            Highlight(Skins[i]);
        } else {
            Skins[i].Skin->Deselect();
        }
    }
}

// Of the skins that are not shown, only the first built look is previewed.
void UpgradableView::Highlight(const SkinReference& reference) {
    // Recorded before the checks below, so Deselect also reaches skins for which nothing was
    // drawn.
    _selectedSkins.push_back(reference.Skin);
    if (!SelectionProfile) {
        Log::Error("SkinReference.Select: materialSet is null (skin: '{}')! Skipping selection...",
                   reference.Skin->GetObject().Name());
    } else if (reference.IsActive()) {
        reference.Skin->Select(SelectionProfile->MaterialSet.SelectedMaterial);
    } else if (reference.MinLevel == 1) {
        reference.Skin->Preview(SelectionProfile->MaterialSet.PreviewMaterial);
    }
}

// Effects

void UpgradeVfxPlayer::AutoFill() {
    // Sorts child systems by name, ignoring case: "update" marks level-up particles and "swap"
    // marks skin-change particles. A name with both words lands in both lists, and one with
    // neither is left out.
    _levelUpParticles.clear();
    _skinChangeParticles.clear();
    for (const auto& system : GetObject().GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive)) {
        const std::string name = ToLower(system->GetObject().Name());
        if (name.find("update") != name.npos) _levelUpParticles.push_back(system);
        if (name.find("swap") != name.npos) _skinChangeParticles.push_back(system);
    }
}

void UpgradeVfxPlayer::OnCreate() {
    // A view that was already set is kept. Otherwise it is looked up on the same object.
    if (!_upgradableView) _upgradableView = GetObject().GetComponent<UpgradableView>();
}

void UpgradeVfxPlayer::OnEnable() {
    if (!_upgradableView) return;
    // The lists are read when the event fires, so AutoFill may run after this.
    _upgradableView->OnSkinPing.Add(this, [this] { PlayParticles(_levelUpParticles); });
    _upgradableView->OnSkinUpdated.Add(this, [this] { PlayParticles(_skinChangeParticles); });
}

void UpgradeVfxPlayer::OnDisable() {
    if (!_upgradableView) return;
    // Pairs with OnEnable. Without it, each time the object was switched back on would add another
    // burst per event.
    _upgradableView->OnSkinPing.RemoveAll(this);
    _upgradableView->OnSkinUpdated.RemoveAll(this);
}

UpgradableView& AddUpgradableView(SceneObject& object) {
    auto& view = object.AddComponent<UpgradableView>();
    // Highlight refuses to work without a profile. Selected and preview looks share one material
    // here.
    view.SelectionProfile = UpgradableSelectionProfile{{SelectionOverlay(), SelectionOverlay()}};
    return view;
}

UpgradeVfxPlayer& AddUpgradeEffects(UpgradableView& view, float radius) {
    SceneObject& effects = view.GetObject().AddChild("Upgrade Effects");
    // The words "Update" and "Swap" in these names are what AutoFill sorts by, so a rename can
    // silence an effect.
    AddUpgradeParticles(effects, "Update Stars", ParticlePresets::StarBurst(), radius);
    AddUpgradeParticles(effects, "Swap Stars", ParticlePresets::StarBurst(kSelectionColor), radius);
    AddUpgradeParticles(effects, "Swap Dust", ParticlePresets::DustPuff(), radius);

    // The view is passed in because it sits on the parent, where the player's own lookup would not
    // find it.
    auto& player = effects.AddComponent<UpgradeVfxPlayer>(view);
    player.AutoFill();
    return player;
}

}  // namespace orbika::balance
