#pragma once

#include <string>

#include "crew/api/vocabulary.h"
#include "ui/api/window_signals.h"

// The crew's windows, and what each is opened with.
namespace orbika::crew {

struct CatalogueItem;

// One member's card: to read about, to level up, to revive, to hire and to assign.
class CrewBioPopup;
class UpgradableCrewPopupView;
class CrewRevivePopup;
class HireCardView;
class AssignCardPopupView;
class RankUpConfirmPopup;

struct CrewMemberWindowOptions : ui::WindowOptions {
    CrewMemberPtr CrewMember;
    // Where the member is to work, or is shown from.
    CrewModulePtr CrewModule;
    // Who leaves that module first, in an assignment.
    CrewMemberPtr CrewToUnAssign;
    // The member is, or is to become, a pilot.
    bool SpecialCrewMember = false;
    int ShuttleIndex = 0;
    // Whose seat a hire takes.
    CrewMemberPtr CrewMemberForReplacement;
    // For analytics.
    std::string OpenFrom;
};

inline std::shared_ptr<CrewMemberWindowOptions> MemberOptions(CrewMemberPtr member, std::string openFrom = {}) {
    auto options = std::make_shared<CrewMemberWindowOptions>();
    options->CrewMember = std::move(member);
    options->OpenFrom = std::move(openFrom);
    return options;
}

// Fills an empty seat.
class AssignCrewWindowView;

struct AssignWindowOptions : ui::WindowOptions {
    CrewList UnassignedCrewMembers;
    CrewModulePtr Module;
    // Those who could move here from another seat.
    CrewList AssignedCrewMembers;
    bool SpecialCrewMember = false;
    int ShuttleIndex = 0;
};

// Changes who has a seat.
class ReplaceCrewWindowView;

struct ReplaceWindowOptions : ui::WindowOptions {
    // Everyone but the module's own crew in this kind of seat.
    CrewList AllCrewMembers;
    // The one in the seat.
    CrewMemberPtr CrewMember;
    CrewModulePtr Module;
    bool SpecialCrewMember = false;
    int ShuttleIndex = 0;
};

struct CrewReplacePopupOption : ui::WindowOptions {
    bool SpecialCrewMember = false;
};

// Asks before a working member takes another's seat.
class RelocateConfirmationPopup;

struct ReassignPopupOptions : ui::WindowOptions {
    CrewMemberPtr CrewToReplace;
    CrewMemberPtr ReplacementCrew;
    CrewModulePtr TargetModule;
    bool SpecialCrewMember = false;
    int ShuttleIndex = 0;
};

// The collection and the hire page. Only the second window gives a hire a seat.
class CrewCollectionPopup;
class AstronautsHireWindowView;

struct HireWindowOptions : ui::WindowOptions {
    CrewList CrewMembers;
    std::vector<std::shared_ptr<CatalogueItem>> CatalogueItems;
    // The seat: a free one in this module, or that of this member.
    CrewModulePtr Module;
    CrewMemberPtr CrewMemberForReplacement;
    bool SpecialAssignment = false;
    int ShuttleIndex = 0;
};

// Giving up a dead member: the question, then the farewell.
class DiscardConfirmationPopup;
class CrewReviveDiscardedWindow;

struct ReviveDiscardedWindowOptions : ui::WindowOptions {
    CrewMemberPtr CrewMember;
    // A term.
    std::string EpitaphText;
};

// The station's morale. It takes no options.
class StatisticsWindowView;

}  // namespace orbika::crew
