// The command line of nomvale-lab.
#pragma once
#include "tools/lab/Items.h"
#include "tools/lab/LevelRun.h"
#include "tools/lab/Players.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lab {

extern const char* const kVersion;

struct Sweep {
    Variant::Field field = Variant::None;
    int from = 0, to = 0, step = 1;
};

struct Options {
    std::vector<int> levels;  // in order, each once
    int runs = 100;
    PlayerKind player = PlayerKind::Human;
    PlayerSettings settings;
    ItemPlan items;
    uint64_t seed = 1;
    int jobs = 1;
    int shardIndex = 1, shardCount = 1;  // --shard K/N
    std::string csv;
    std::string tableCsv;
    std::string plot;
    std::vector<std::string> compare;  // CSV files of another version or player
    std::vector<std::string> fromCsv;  // tables of runs already made, instead of playing
    std::string stallDir = "lab-stalls";
    std::string replay;
    Sweep sweep;
    bool dumpAll = false;
    bool checkRules = false;
    bool quiet = false;
    bool help = false;
    bool version = false;
};

// False, with a message for the user, when the command line is wrong.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& message);
// "1-184", "9-16,57,105": false for anything else or a level outside 1 to 184.
bool parseLevels(const std::string& text, std::vector<int>& out);
// "K/N" with 1 <= K <= N.
bool parseShard(const std::string& text, int& k, int& n);
// "limit=8..20", "need1=30..60:5".
bool parseSweep(const std::string& text, Sweep& out);
std::string usage();

}  // namespace lab
