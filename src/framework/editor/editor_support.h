#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/drawing/texture.h"
#include "engine/scene/component.h"

// What a scene editor needs in order to show and set up installers. None of it affects a running game.
namespace orbika::framework {

// Hears of the installer types that are added to a context or removed from it.
class IWizardObserver {
public:
    virtual ~IWizardObserver() = default;
    virtual void OnInstallerAdded(TypeId installer) = 0;
    virtual void OnInstallerRemoved(TypeId installer) = 0;
};

// Guides the set-up of a package.
class IPackageWizard {
public:
    virtual ~IPackageWizard() = default;
    virtual bool IsConfigured() const = 0;
    virtual void ShowSettings() = 0;
};

// An installer that names its package's wizard.
class IInstallerWizard {
public:
    virtual ~IInstallerWizard() = default;
    virtual TypeId Wizard() const = 0;
};

class PackageWizard : public Component, public IPackageWizard, public IWizardObserver {
public:
    void OnInstallerAdded(TypeId) override {}
    void OnInstallerRemoved(TypeId) override {}
};

namespace Styles {

inline constexpr Color kTagColor = Color::Hex(0x009320);
inline constexpr Color kTimeColor = Color::Hex(0xCF5709);
inline constexpr Color kTextColor = Color::White();
inline constexpr Color kBindColor = Color::Black();

}  // namespace Styles

// A plain background of one pixel, which every call paints anew.
class BackgroundStyle {
public:
    // An HTML colour with its '#', or a name of ColorUtility's.
    TexturePtr GetStyle(std::string_view color);
    TexturePtr GetStyle(Color color);

private:
    std::shared_ptr<Texture> _texture = std::make_shared<Texture>(Vec2i(1));
};

namespace Helper {

// Only an editor's log shows colours.
inline std::string Paint(std::string text, Color) { return text; }

}  // namespace Helper

// Ties the presence of a package's folder to a symbol of the build.
struct DirectiveData {
    std::string Path;
    std::string DirectiveSymbol;
    bool CanDelete = true;
};

struct DirectivesHolderAsset {
    std::vector<DirectiveData> DataList;
};

namespace DirectivesSettingsData {

inline constexpr std::string_view kBasePath = "assets/Directives/";
inline constexpr std::string_view kBaseName = "DirectivesHolder.json";
inline constexpr std::string_view kResourcesFullPath = "Directives/DirectivesHolder";

std::string ObjectFullPath();
std::vector<DirectiveData> DefaultDirectivesList();

}  // namespace DirectivesSettingsData
}  // namespace orbika::framework
