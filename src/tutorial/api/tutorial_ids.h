#pragma once

// A tutorial's id is the name of its graph in assets/Tutorials.
namespace orbika::tutorial {

// The main tutorial. Until it is completed, every start is a first run.
inline constexpr const char* kGreetingsTutorialId = "FTUE_GREETINGS";

// Those that start when the station runs into what they explain
inline constexpr const char* kCriticalEventTutorialId = "CRITICAL_EVENT";
inline constexpr const char* kDeathTutorialId = "DEATH_TUTORIAL";
inline constexpr const char* kMissionsTutorialId = "MISSIONS_TUTORIAL";
inline constexpr const char* kNeedsTutorialId = "NEEDS";
inline constexpr const char* kOxygenConsumptionId = "OXYGEN_CONSUMPTION";
inline constexpr const char* kPowerSupplyId = "POWER_SUPPLY";
inline constexpr const char* kResourceCollectionId = "OXYGEN_POWER_COLLECTION";

// The resource folder of the tutorials' graphs, each file's name its id.
inline constexpr const char* kTutorialsFolder = "Tutorials";
// The save that lists the completed ids.
inline constexpr const char* kTutorialSaveName = "tutorials_data";
// The preference that is above 0 once all first-run tutorials are over.
inline constexpr const char* kFtuePreference = "FTUE";
// The preferences that the main tutorial's steps leave as each is done, which other features read: the hire catalogue
// and the build terms among them.
inline constexpr const char* kMainTutorialMarks[] = {"FinishTutorialAboutGameAction",
                                                     "FinishTutorialGreetingsAction",
                                                     "FinishTutorialBuildingAction",
                                                     "FinishTutorialBunkbedEquipmentUpgradeAction",
                                                     "FinishTutorialIncomeSourceAction",
                                                     "FinishTutorialCrewManagementAction",
                                                     "FinishTutorialConclusionAction",
                                                     "UIBuilderButton",
                                                     "UICrewButton"};

}  // namespace orbika::tutorial
