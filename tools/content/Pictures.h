// The parts of the picture generator; generatePictures (Generators.h) runs both.
// Each writes its files below `outDir` and returns false (after logging to stderr) on failure.
#pragma once
#include <string>

// Foods, markers, board furniture, themes and animals.
bool generateBoardPictures(const std::string& outDir);
// Buttons, pop-ups, map, market, home and tutorial pictures.
bool generateUiPictures(const std::string& outDir);
// The game's icon at the desktop's sizes, icon/nomvale-N.png.
bool generateIconPictures(const std::string& outDir);

#include <functional>
#include <vector>

// Runs independent drawing jobs on all cores; true when every job returned true.
bool runPictureJobs(const std::vector<std::function<bool()>>& jobs);
