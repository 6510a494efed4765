#pragma once

#include "crew/api/crew_records.h"
#include "engine/injection/inject.h"

namespace orbika::persistence {
class ISaveService;
}

namespace orbika::crew {

class CrewStation;
class ICrewFactory;
struct CrewSystemInitialConfig;

// Writes the whole crew as one record, and rebuilds it at boot from that record or from the initial config.
class CrewSaveService : public Object {
public:
    static constexpr const char* kSaveKey = "Crew Save";

    void Save();
    // The same once at the end of the frame, however often a frame's changes ask for it.
    void SaveAtEndOfFrame();
    // Members without a template, and second members of one id, are logged and left out.
    void Load();

private:
    void Rebuild(const std::vector<CrewMemberRecord>& records, CrewList& into);

    Inject<persistence::ISaveService> _saveService{this};
    Inject<CrewSystemInitialConfig> _gameConfig{this};
    Inject<CrewStation> _station{this};
    Inject<ICrewFactory> _factory{this};
};

}  // namespace orbika::crew
