#pragma once

#include "engine/core/math.h"
#include "engine/data/enums.h"

namespace orbika {

enum class FontWeight { Medium, Bold, ExtraBold };
ORBIKA_ENUM(FontWeight, Medium, Bold, ExtraBold)

// Where the text sits in its rectangle, row by row.
enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// How a text is set. Lengths are in canvas units.
struct TextStyle {
    float Size = 36;
    FontWeight Font = FontWeight::Medium;
    TextAlign Align = TextAlign::Center;
    // Lines break at the rectangle's width.
    bool Wrap = true;
    // Above 0, the text shrinks from `Size` down to this until it fits its rectangle.
    float MinSize = 0;
    // What still does not fit is cut and ends in "…"; otherwise it spills over.
    bool Ellipsis = false;
    // Added between lines, in hundredths of the font size.
    float LineSpacing = 0;
    bool UpperCase = false;
    // Off for what the player typed, whose tags must not act.
    bool RichText = true;

    // An outline and a drop shadow keep a label readable over the scene.
    float Outline = 0;
    Color OutlineColor = Color::Hex(0x0B1026);
    Vec2 Shadow{0, 0};
    Color ShadowColor = Color::Hex(0x0B1026, 0.6f);

    bool operator==(const TextStyle&) const = default;
};

}  // namespace orbika
