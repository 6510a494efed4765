#pragma once

#include "crew/api/crew_needs.h"
#include "engine/injection/inject.h"

namespace orbika::crew {

class CrewStation;
struct CrewSystemInitialConfig;

// Sums the crew's needs up whenever it is asked to. It does not act on the crew.
class AnxietyManager : public Object, public IAnxietyManager {
public:
    float CriticalLevel() const override;
    void RecalculateParameters() override;

private:
    Inject<CrewStation> _station{this};
    Inject<CrewSystemInitialConfig> _config{this};
};

}  // namespace orbika::crew
