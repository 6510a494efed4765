/*
 * Tallies what updates, draws and whole frames cost and prints the result. Updates are kept one by
 * one for the percentiles, draws as a sum with the largest counts, and frames as the single
 * longest one. Report sorts the updates in place, which does no harm because it resets the whole
 * object at the end.
 */
#include "driver/frame_stats.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <numeric>

namespace orbika::driver {
namespace {

double ResidentMegabytes() {
    long totalPages = 0;
    long residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    // The kernel counts pages, hence the page size; if the counts can't be read, the result is 0.
    return static_cast<double>(residentPages * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double MeanOf(double sum, std::size_t count) { return count == 0 ? 0 : sum / static_cast<double>(count); }

float Percentile(const std::vector<float>& sorted, std::size_t percent) {
    // The index rounds down: of 200 values, 99 percent takes index 199 * 99 / 100 = 197, and 100
    // percent the last one, the maximum.
    return sorted.empty() ? 0 : sorted[(sorted.size() - 1) * percent / 100];
}

}  // namespace

void FrameStats::AddDraw(double milliseconds, int calls, int triangles) {
    _drawMilliseconds += milliseconds;
    ++_drawnFrames;
    _drawCalls = std::max(_drawCalls, calls);
    _triangles = std::max(_triangles, triangles);
}

void FrameStats::AddFrame(double milliseconds, long number, const std::string& step) {
    // The start value of -1 lets even a 0 ms frame in, and among equals the first one stays.
    if (milliseconds <= _longestFrame) return;
    _longestFrame = milliseconds;
    _longestFrameNumber = number;
    _longestFrameStep = step;
}

void FrameStats::Report(int objects) {
    std::ranges::sort(_updates);
    const double updateMilliseconds = std::accumulate(_updates.begin(), _updates.end(), 0.0);
    fmt::print("frames {}\n", _updates.size());
    fmt::print("update_ms_mean {:.3f}\n", MeanOf(updateMilliseconds, _updates.size()));
    fmt::print("update_ms_p99 {:.3f}\n", Percentile(_updates, 99));
    fmt::print("update_ms_max {:.3f}\n", Percentile(_updates, 100));
    fmt::print("draw_ms_mean {:.3f}\n", MeanOf(_drawMilliseconds, _drawnFrames));
    fmt::print("frame_ms_max {:.3f}\n", std::max(_longestFrame, 0.0));
    fmt::print("frame_ms_max_frame {}\n", _longestFrameNumber);
    fmt::print("frame_ms_max_step {}\n", _longestFrameStep.empty() ? "-" : _longestFrameStep);
    fmt::print("draw_calls {}\n", _drawCalls);
    fmt::print("triangles {}\n", _triangles);
    fmt::print("objects {}\n", objects);
    fmt::print("rss_mb {:.1f}\n", ResidentMegabytes());
    *this = {};
}

}  // namespace orbika::driver
