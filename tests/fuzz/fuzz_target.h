#pragma once

#include <string>
#include <string_view>
#include <vector>

// What each fuzz target defines. tests/fuzz/main.cpp makes a program of it.
namespace orbika::fuzz {

// Reads one input as the game would. Returns normally for whatever the input is; a fault aborts, through Require.
void FuzzOne(std::string_view bytes);

// Sound inputs, made by the game's own writers, for the fuzzer to start from.
std::vector<std::string> Seeds();

// Aborts with the reason when the condition fails, so that the fuzzer keeps the input.
void Require(bool condition, std::string_view what);

}  // namespace orbika::fuzz
