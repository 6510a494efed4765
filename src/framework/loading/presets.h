#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/text/text_style.h"

namespace orbika {
class Archive;
class GradientEffect;
class Image;
class Text;
}  // namespace orbika

namespace orbika::framework {

// The colours and the font of a loading screen.
struct LoadingScreenPreset {
    std::string PresetName;
    Color TopColor;
    Color BottomColor;
    Color ShadowColor;
    std::optional<FontWeight> TextFont;
    Color TextColor;

    void Fields(Archive& a);
};

struct LoadingScreenPresetsAsset {
    std::vector<LoadingScreenPreset> Presets;

    void Fields(Archive& a);
};

// A part of a loading screen that a preset restyles.
class PresetComponent : public Component {
public:
    virtual void SetPresetData(const LoadingScreenPreset& preset) = 0;
    // Finds what it styles on its own object.
    virtual void InitializeComponent() = 0;

private:
    void OnAttached() override { InitializeComponent(); }
};

class PresetBackgroundImage : public PresetComponent {
public:
    void SetPresetData(const LoadingScreenPreset& preset) override;
    void InitializeComponent() override;

private:
    Ref<Image> _background;
    Ref<GradientEffect> _gradientComponent;
};

class PresetShadowImage : public PresetComponent {
public:
    void SetPresetData(const LoadingScreenPreset& preset) override;
    void InitializeComponent() override;

private:
    Ref<Image> _shadowImage;
};

class PresetText : public PresetComponent {
public:
    void SetPresetData(const LoadingScreenPreset& preset) override;
    void InitializeComponent() override;

private:
    Ref<Text> _text;
};

// The game's name is written when the screen is laid out, never while it runs.
class PresetGameNameText : public PresetText {
public:
    void UpdateGameNameText() const;
    bool IsGameNameUpdated() const { return true; }
};

// Applies a preset to all the preset components below it.
class SelectionPresetView : public Component {
public:
    void SetPreset(const LoadingScreenPreset* preset);
    // Collects the components again and gives them the current preset.
    void Reset();

private:
    std::optional<LoadingScreenPreset> _currentPreset;
    std::vector<Ref<PresetComponent>> _components;
};

}  // namespace orbika::framework
