#pragma once

#include <vector>

namespace orbika::driver {

// What the frames since the last report have cost.
class FrameStats {
public:
    void AddUpdate(double milliseconds) { _updates.push_back(static_cast<float>(milliseconds)); }
    void AddDraw(double milliseconds, int calls, int triangles);

    // Prints `name value` lines and starts afresh. Calls and triangles are those of the heaviest frame.
    void Report(int objects);

private:
    std::vector<float> _updates;
    double _drawMilliseconds = 0;
    int _drawnFrames = 0;
    int _drawCalls = 0;
    int _triangles = 0;
};

}  // namespace orbika::driver
