/*
 * Declares an enum nested in a struct, with values out of order and one negative, and checks what
 * the macros make of it in listing, formatting, parsing and describing.
 */
#include "engine/data/enums.h"

#include <gmock/gmock.h>

namespace orbika {
namespace {

struct Hatch {
    enum class State { Open = 3, Jammed = -1, Shut = 0 };
};
ORBIKA_ENUM(Hatch::State, Open, Jammed, Shut)
ORBIKA_ENUM_DESCRIPTIONS(Hatch::State, {Jammed, "Needs repair"})

TEST(EnumsTest, NamesValuesAndDescriptions) {
    using enum Hatch::State;

    // The listing ascends by value, -1, 0, 3, whatever the order of declaration.
    EXPECT_THAT(EnumValues<Hatch::State>(), testing::ElementsAre(Jammed, Shut, Open));
    EXPECT_EQ(fmt::format("{} {}", Open, static_cast<Hatch::State>(9)), "Open 9");
    EXPECT_EQ(ParseEnum<Hatch::State>("shut"), Shut);
    EXPECT_EQ(ParseEnum<Hatch::State>("-1"), Jammed);
    EXPECT_EQ(ParseEnum<Hatch::State>("Ajar"), std::nullopt);
    EXPECT_EQ(ParseEnum<Hatch::State>("9"), std::nullopt) << "a number that names no value";
    EXPECT_EQ(EnumDescription(Jammed), "Needs repair");
    // A value without a description falls back on its name.
    EXPECT_EQ(EnumDescription(Open), "Open");
}

}  // namespace
}  // namespace orbika
