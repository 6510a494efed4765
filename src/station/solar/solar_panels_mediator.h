#pragma once

#include <vector>

#include "engine/injection/view.h"
#include "station/api/module_register.h"

namespace orbika::framework {
class ILoggerService;
}

namespace orbika::station {

class IStationConfigurator;
class SolarPanelsView;

// Keeps the solar wings as large, and as far apart, as the station asks for.
class SolarPanelsMediator : public View {
public:
    // The most modules that each level of wing serves.
    explicit SolarPanelsMediator(std::vector<int> levelBySize = {}) : _levelBySize(std::move(levelBySize)) {}

    void Init(const IStationConfigurator& station, IModuleRegister& moduleRegister);
    int LevelForSize(int size) const;

private:
    // Grid columns, always including the middle one.
    struct Span {
        int Min = 0;
        int Max = 0;

        void Include(int x) { *this = {std::min(Min, x), std::max(Max, x)}; }
        bool operator==(const Span&) const = default;
    };

    void OnSizeChanged(const ModuleRegisterSizeChangeEventArgs& args);
    void Include(const IModule& module);
    void ApplyCentral() const;
    void ApplyEdges() const;

    Inject<framework::ILoggerService> _logger{this};
    std::vector<int> _levelBySize;
    Ref<SolarPanelsView> _view;
    Span _central;
    Span _edge;
};

}  // namespace orbika::station
