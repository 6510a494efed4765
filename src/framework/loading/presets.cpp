/*
 * Restyles a loading screen from a preset of colours and a font. SelectionPresetView passes the
 * preset to the preset components below it, and each applies its share to the image, gradient or
 * text that it found on its own object when attached. A component that found nothing to style
 * skips the preset.
 */
#include "framework/loading/presets.h"

#include "engine/canvas/effects.h"
#include "engine/canvas/image.h"
#include "engine/records/archive.h"
#include "engine/text/text.h"
#include "platform/log.h"

namespace orbika::framework {

void LoadingScreenPreset::Fields(Archive& a) {
    a("PresetName", PresetName);
    a("TopColor", TopColor);
    a("BottomColor", BottomColor);
    a("ShadowColor", ShadowColor);
    a("TextFont", TextFont);
    a("TextColor", TextColor);
}

void LoadingScreenPresetsAsset::Fields(Archive& a) { a("Presets", Presets); }

void PresetBackgroundImage::SetPresetData(const LoadingScreenPreset& preset) {
    if (_background && _gradientComponent) _gradientComponent->SetColors(preset.TopColor, preset.BottomColor);
}

void PresetBackgroundImage::InitializeComponent() {
    // Looked up just while empty, so a repeated call keeps what was found before.
    if (!_background) _background = GetObject().GetComponent<Image>();
    if (!_gradientComponent) _gradientComponent = GetObject().GetComponent<GradientEffect>();
}

void PresetShadowImage::SetPresetData(const LoadingScreenPreset& preset) {
    if (_shadowImage) _shadowImage->SetColor(preset.ShadowColor);
}

void PresetShadowImage::InitializeComponent() {
    if (!_shadowImage) _shadowImage = GetObject().GetComponent<Image>();
}

void PresetText::SetPresetData(const LoadingScreenPreset& preset) {
    if (!_text) return;
    // The font is optional, and without one the text keeps its own, while the colour is set either
    // way.
    if (preset.TextFont) _text->SetFont(*preset.TextFont);
    _text->SetColor(preset.TextColor);
}

void PresetText::InitializeComponent() {
    if (!_text) _text = GetObject().GetComponent<Text>();
}

void PresetGameNameText::UpdateGameNameText() const { Log::Warning("Update Game Name available only in editor"); }

void SelectionPresetView::SetPreset(const LoadingScreenPreset* preset) {
    if (!preset) return Log::Error("Input Preset is null");
    // Kept as a copy for Reset, which passes this same copy back in.
    _currentPreset = *preset;
    // Collected on first use and then kept, so a component added later is styled only after Reset.
    if (_components.empty())
        _components = GetObject().GetComponentsInChildren<PresetComponent>(Search::IncludeInactive);
    for (const Ref<PresetComponent>& component : _components) {
        if (component) component->SetPresetData(*preset);
    }
}

void SelectionPresetView::Reset() {
    _components.clear();
    // Before a first preset there is nothing to apply again, and the null ends in the error log.
    SetPreset(_currentPreset ? &*_currentPreset : nullptr);
}

}  // namespace orbika::framework
