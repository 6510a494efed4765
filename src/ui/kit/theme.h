#pragma once

#include "engine/core/math.h"
#include "engine/text/text_style.h"

// The colours, sizes and spacing of the whole interface. Lengths are units of the 1080 by 1920 canvas.
namespace orbika::theme {

// Surfaces
inline constexpr Color kInk = Color::Hex(0x0A1028);
inline constexpr Color kPanel = Color::Hex(0x16213E);
inline constexpr Color kRaised = Color::Hex(0x22305A);
inline constexpr Color kLine = Color::Hex(0x34478A);
inline constexpr Color kShading = Color::Hex(0x050818);
inline constexpr Color kTabActive = Color::Hex(0x4C94FF);
inline constexpr Color kTabInactive = Color::Hex(0x30437E);

// Text
inline constexpr Color kText = Color::White();
inline constexpr Color kTextSecondary = Color::Hex(0xA9B8DC);
inline constexpr Color kTextGood = Color::Hex(0x8CEB5E);
inline constexpr Color kTextBad = Color::Hex(0xFF7B72);
inline constexpr Color kTextGold = Color::Hex(0xFFD35A);

// Accents, for bars, glows and marks
inline constexpr Color kGreen = Color::Hex(0x74DE4A);
inline constexpr Color kBlue = Color::Hex(0x4CA6FF);
inline constexpr Color kCyan = Color::Hex(0x3DDCFF);
inline constexpr Color kViolet = Color::Hex(0xB07AFF);
inline constexpr Color kAmber = Color::Hex(0xFFC83D);
inline constexpr Color kRed = Color::Hex(0xFF5A5F);
inline constexpr Color kGrey = Color::Hex(0x8995B4);

// Rarity runs grey, blue, violet, gold.
enum class Tier { Common, Rare, Epic, Legendary };
constexpr Color ColorOf(Tier tier) {
    constexpr Color kColors[] = {Color::Hex(0xB4BFD8), kBlue, kViolet, kAmber};
    return kColors[static_cast<int>(tier)];
}

// Sizes. The canvas is never narrower than `kScreenWidth`; on a wider one, windows keep that width.
inline constexpr float kScreenWidth = 1080;
inline constexpr float kPopupWidth = 960;
inline constexpr float kHeaderHeight = 128;
// The strip that pages leave to the counters along the top.
inline constexpr float kTopBarHeight = 120;
inline constexpr float kButtonHeight = 128;
inline constexpr float kSmallButtonHeight = 100;
inline constexpr float kTapTarget = 96;
inline constexpr float kBarHeight = 48;
inline constexpr float kTabHeight = 100;
inline constexpr float kIconSize = 64;

// Spacing
inline constexpr float kGapSmall = 12;
inline constexpr float kGap = 24;
inline constexpr float kPadding = 36;

// Type. One-line styles shrink to fit, but nothing goes below `kSmallestText`.
inline constexpr float kSmallestText = 28;

constexpr TextStyle OneLine(float size, FontWeight weight = FontWeight::ExtraBold) {
    return {.Size = size, .Font = weight, .Wrap = false, .MinSize = kSmallestText, .Ellipsis = true};
}

// For text over a button, a bar or the scene.
constexpr TextStyle Outlined(TextStyle style, Color ink = kInk) {
    style.Outline = 3;
    style.OutlineColor = ink;
    style.Shadow = {0, -3};
    style.ShadowColor = ink;
    return style;
}

inline constexpr TextStyle kTitle = Outlined(OneLine(56), Color::Hex(0x15307D));
inline constexpr TextStyle kHeading = OneLine(42);
inline constexpr TextStyle kNumber = OneLine(40);
inline constexpr TextStyle kBody{.Size = 36};
inline constexpr TextStyle kCaption{.Size = 30};

}  // namespace orbika::theme
