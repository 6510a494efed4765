#pragma once

namespace orbika::station {

// The multipliers that the command module's equipment gives the whole station.
class IGlobalProductivityService {
public:
    virtual ~IGlobalProductivityService() = default;

    virtual float GetGeneratorProductivityBonus() const = 0;
    virtual float GetMiningProductivityBonus() const = 0;
    virtual float GetOfflineProductivityBonus() const = 0;

    // 50 gives 1.5.
    static float FromPercentToMultiplier(double percent) {
        return static_cast<float>(1 + percent * static_cast<double>(0.01f));
    }
};

}  // namespace orbika::station
