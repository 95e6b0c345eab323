// Plots of a lab table, drawn by the lab itself as SVG, or as PNG through the
// content generator's rasteriser: the pass rate of every level with its 95 %
// interval (areas banded and lettered, fixed levels marked, the 30 % line),
// a second set of runs overlaid, and the moves or time left at a win.
#pragma once
#include "tools/lab/Stats.h"

#include <string>
#include <vector>

namespace lab {

struct PlotSeries {
    std::string name;
    std::vector<RunResult> runs;
};

// Writes the plot; the file's extension (.svg or .png) picks the format.
// `series` holds one or two sets of runs (the first is drawn on top).
bool writePlot(const std::string& path, const std::string& title, const std::vector<PlotSeries>& series,
               std::string& message);

}  // namespace lab
