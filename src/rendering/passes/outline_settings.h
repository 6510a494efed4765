#pragma once

#include "engine/core/math.h"

namespace orbika::rendering {

// A set of bits.
namespace OutlineRenderFlags {
inline constexpr int kNone = 0;
inline constexpr int kBlurred = 1;
inline constexpr int kEnableDepthTesting = 2;
inline constexpr int kEnableAlphaTesting = 4;
}  // namespace OutlineRenderFlags

// In local space an outline thins out as its object shrinks on the screen.
enum class OutlineRenderingSpace { ScreenSpace, LocalSpace };
// The point from which an offset pushes the shape outwards.
enum class OutlineOffsetOrigin { Pivot, Center };

// The look of one outline layer. Widths are in pixels, at most 31; the offset is in world units.
struct OutlineSettings {
    bool DrawOutline = true;
    Color OutlineColor{1, 0, 0, 1};
    int OutlineWidth = 10;
    float OutlineIntensity = 2;

    bool DrawInvertedOutline = true;
    Color InnerColor{0, 3, 3, 3};
    int InnerWidth = 25;
    float InnerIntensity = 1;

    bool DrawFillColor = true;
    Color FillColor{1, 1, 1, 1};

    OutlineRenderingSpace RenderingSpace = OutlineRenderingSpace::ScreenSpace;
    float RenderingSpaceThreshold = 0;
    OutlineOffsetOrigin OffsetOrigin = OutlineOffsetOrigin::Pivot;
    float Offset = 0;

    // Limits the outline to the side that the direction points to, which can go round at radians a second.
    bool UseDotClamp = false;
    float DotThreshold = 0.1f;
    float DotSharpness = 1;
    Vec2 DotClampDirection{1, 0};
    bool CircularAnimation = false;
    float AnimationSpeed = 4;

    float OutlineAlphaCutoff = 0;
    int OutlineRenderMode = OutlineRenderFlags::kBlurred | OutlineRenderFlags::kEnableDepthTesting;

    bool Has(int flag) const { return (OutlineRenderMode & flag) != 0; }
    bool IsAlphaTestingEnabled() const { return Has(OutlineRenderFlags::kEnableAlphaTesting); }
};

// The look of one foam layer.
struct FoamOutlineSettings {
    Color FoamColor{1, 0, 0, 1};
    int FoamDistance = 10;
    float FoamThickness = 2;
    float LineWidth = 15;
    float FoamSpeed = 150;

    OutlineOffsetOrigin OffsetOrigin = OutlineOffsetOrigin::Pivot;
    float Offset = 0;
    OutlineRenderingSpace RenderingSpace = OutlineRenderingSpace::ScreenSpace;
    float RenderingSpaceThreshold = 0;
    // Lets the foam cover the object too.
    bool FillCenter = false;

    float OutlineAlphaCutoff = 0;
    int FoamOutlineRenderMode = OutlineRenderFlags::kBlurred | OutlineRenderFlags::kEnableDepthTesting;

    bool Has(int flag) const { return (FoamOutlineRenderMode & flag) != 0; }
    bool IsAlphaTestingEnabled() const { return Has(OutlineRenderFlags::kEnableAlphaTesting); }
};

}  // namespace orbika::rendering
