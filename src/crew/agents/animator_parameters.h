/*
 * Gives each graph parameter's spelling one home, so that a mistyped constant fails to compile
 * while a mistyped string literal would not. The compiler does not compare the values with the
 * JSON, so a changed string has to be changed in both places.
 */
#pragma once

// The names of the crew graph's parameters, which the code and Animators/Crew.json share.
namespace orbika::crew::params {

inline constexpr const char* kInteracting = "Interacting";
inline constexpr const char* kIsSleeping = "IsSleeping";
inline constexpr const char* kIsDead = "IsDead";
inline constexpr const char* kRevive = "Revive";
inline constexpr const char* kWaitingActivation = "WaitingActivation";
inline constexpr const char* kPurchased = "Purchased";
inline constexpr const char* kAtDestination = "AtDestination";
inline constexpr const char* kAligned = "Aligned";
// The space is part of the name, as it is in "Food Served" and "Move In Queue", while the other
// names are written without one.
inline constexpr const char* kIdleIndex = "Idle Index";
inline constexpr const char* kAfterHours = "AfterHours";
inline constexpr const char* kHasSocialModuleSpot = "HasSocialModuleSpot";
inline constexpr const char* kEating = "Eating";
inline constexpr const char* kHasTable = "HasTable";
inline constexpr const char* kFoodServed = "Food Served";
inline constexpr const char* kIsWaiting = "IsWaiting";
inline constexpr const char* kHygiene = "Hygiene";
inline constexpr const char* kScanned = "Scanned";
inline constexpr const char* kMoveInQueue = "Move In Queue";
inline constexpr const char* kPanic = "Panic";
inline constexpr const char* kFirefight = "Firefight";
inline constexpr const char* kWin = "Win";
inline constexpr const char* kFail = "Fail";

}  // namespace orbika::crew::params
