// The content generator's three parts. Each writes its files below `outDir`,
// creating folders as needed, and returns false (after logging to stderr) on failure.
#pragma once
#include <string>

bool generatePictures(const std::string& outDir);
bool generateSounds(const std::string& outDir);
bool generateFont(const std::string& outDir);
