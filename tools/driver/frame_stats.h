#pragma once

#include <string>
#include <vector>

namespace orbika::driver {

// What the frames since the last report have cost.
class FrameStats {
public:
    void AddUpdate(double milliseconds) { _updates.push_back(static_cast<float>(milliseconds)); }
    void AddDraw(double milliseconds, int calls, int triangles);
    // A whole frame as the player would wait for it: its update and, when every frame is drawn, its drawing.
    // The number counts frames from the start of the run; the step is the script place that played it.
    void AddFrame(double milliseconds, long number, const std::string& step);

    // Prints `name value` lines and starts afresh. Calls and triangles are those of the heaviest frame.
    void Report(int objects);

private:
    std::vector<float> _updates;
    double _drawMilliseconds = 0;
    int _drawnFrames = 0;
    int _drawCalls = 0;
    int _triangles = 0;
    double _longestFrame = -1;
    long _longestFrameNumber = 0;
    std::string _longestFrameStep;
};

}  // namespace orbika::driver
