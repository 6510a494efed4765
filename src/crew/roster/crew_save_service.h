#pragma once

#include <functional>
#include <map>

#include "crew/api/crew_records.h"
#include "engine/injection/inject.h"

namespace orbika::persistence {
class ISaveService;
}

namespace orbika::crew {

class CrewStation;
class ICrewFactory;
struct CrewMemberConfig;
struct CrewSystemInitialConfig;

// Writes the whole crew as one record, and rebuilds it at boot from that record or from the initial config.
class CrewSaveService : public Object {
public:
    static constexpr const char* kSaveKey = "Crew Save";
    // The save's file, as a warning of one of its values names it.
    static std::string FileName();
    // The order in which the save writes the crew modules: by kind, then by index.
    static std::pair<int, int> WrittenOrder(std::string_view id, int index);
    // The names as a warning lists them: "a", "a and b", "a, b and c".
    static std::string Listed(const std::vector<std::string>& names);

    void Save();
    // The same once at the end of the frame, however often a frame's changes ask for it.
    void SaveAtEndOfFrame();
    // Second members of one id are logged and left out. Members whose template no config has are logged and kept in
    // the save as they were, to come back once a config has it: one who was posted then waits free for its post, as
    // the crew of a module left out do.
    void Load();
    // The ids that runs under way name, which no member is, tell the members kept away for want of a template as the
    // hire cards tell those on the station, by the steps of their needs: each told is away again under that id, which
    // the save holds from then on. One that no member kept away may be comes back from its template, away.
    void TakeBackAwayAs(const std::vector<std::string>& ids);
    // Whether the start read the crew from the save, rather than from the initial config.
    bool WasRead() const { return _read; }
    // Whether the modules read hold as many members as the writer counted in its modules: a module's record that is
    // lost then held nobody.
    bool ReadEveryoneInModules() const { return _everyoneInModulesRead; }
    // The other posts in which the save read wrote the member of this id, whose copies there were left out.
    std::vector<CrewPost> WrittenToo(const std::string& id) const;

private:
    // The id of each member told, or kSetAside for one that is kept in the save as it was.
    using ToldIds = std::map<const CrewMemberRecord*, std::string>;
    static constexpr const char* kSetAside = "";
    // The template of each saved member whose id names none, where the saves tell it.
    ToldIds TellSpoiltIds(const CrewStationRecord& record) const;
    // Whether the steps of the needs that the record holds are those of the template.
    static bool HasTheStepsOf(const CrewMemberRecord& saved, const CrewMemberConfig& config);
    using TellCard = std::function<void(const CrewMemberRecord*, const CrewMemberConfig*, std::string_view how)>;
    static void TellByTheirSteps(std::vector<const CrewMemberRecord*> unknown,
                                 std::vector<const CrewMemberConfig*> cards, const TellCard& tell);
    // The card that each member left alike with others takes, in their order; `what` and `which` say what the cards
    // are, as the warning names them.
    static std::vector<std::pair<const CrewMemberRecord*, const CrewMemberConfig*>> TellAlike(
        const std::vector<const CrewMemberRecord*>& unknown, std::vector<const CrewMemberConfig*> cards,
        std::string_view what, std::string_view which, const std::function<bool(const CrewMemberRecord*)>& kept);
    void Rebuild(const std::vector<CrewMemberRecord>& records, CrewList& into, const ToldIds& told,
                 const CrewModuleRecord* postedIn = nullptr, bool special = false);
    // Kept in the save as it was read, to be written on; one that was posted waits free for its post.
    void SetAside(const CrewMemberRecord& saved, bool away, const CrewModuleRecord* postedIn, bool special);
    // Whether a second record of an id holds what the first does, as a copy of it written twice.
    static bool IsACopyOf(const CrewMemberRecord& saved, const CrewMemberRecord& other);
    std::vector<CrewMemberRecord> StillWithoutTemplate(std::vector<CrewMemberRecord> kept) const;

    // As they were read, but that a posted one waits for its post.
    std::vector<CrewMemberRecord> _freeWithoutTemplate;
    std::vector<CrewMemberRecord> _awayWithoutTemplate;
    std::map<std::string, std::vector<CrewPost>, std::less<>> _writtenToo;
    bool _read = false;
    bool _everyoneInModulesRead = false;

    Inject<persistence::ISaveService> _saveService{this};
    Inject<CrewSystemInitialConfig> _gameConfig{this};
    Inject<CrewStation> _station{this};
    Inject<ICrewFactory> _factory{this};
};

}  // namespace orbika::crew
