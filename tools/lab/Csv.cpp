/*
 * Turns run results into comma-separated lines and reads them back, singly or as a whole stream.
 * The header, csvLine and the field indices in parseCsvLine share one column order, so a new or
 * moved column must change in all of them, and kFields with their number. Parsing stops at the
 * first bad field and puts the reason in message, to which readCsv adds the line number.
 */
#include "tools/lab/Csv.h"

#include "tools/lab/Numbers.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace lab {

const char* const kCsvHeader = "level,run,seed,player,items,limit,allowed,won,end,left,swaps,rainbows,frames,fed,wanted,variant,picked,deal";

namespace {

constexpr int kFields = 18;

}  // namespace

std::string csvLine(const RunResult& r) {
    char line[256];
    std::snprintf(line, sizeof line, "%d,%d,%u,%s,%s,%s,%d,%d,%s,%d,%d,%d,%d,%d,%d,%s,%s,%08x", r.level, r.run,
                  r.seed, nameOf(r.player), r.items.text().c_str(), r.timed ? "time" : "moves", r.allowed, r.won ? 1 : 0,
                  nameOf(r.end),
                  r.left, r.swaps, r.rainbows, r.frames, r.fed, r.wanted, r.variant.text().c_str(),
                  r.picked.text().c_str(), r.deal);
    return line;
}

// The result is built in a local and assigned at the very end, so a failed parse leaves out as it
// was.
bool parseCsvLine(const std::string& line, RunResult& out, std::string& message) {
    std::vector<std::string> f;
    size_t at = 0;
    // There is no quoting: every comma separates, and empty fields are kept, so "a,,b" gives
    // three.
    while (true) {
        const size_t comma = line.find(',', at);
        f.push_back(line.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    if (f.size() != kFields) {
        message = "a run has " + std::to_string(kFields) + " fields, this line " + std::to_string(f.size());
        return false;
    }
    RunResult r;
    long long v[11] = {};
    // Values land in v by row of this table, not by CSV field: allowed is field 6 but v[8]. A row
    // inserted in the middle shifts the later v indices below. The bounds also keep each value
    // within the 32-bit type it is cast to.
    const struct {
        int field;
        long long low, high;
        const char* name;
    } numbers[] = {{0, 1, 185, "level"},         {1, 0, 1LL << 30, "run"},        {2, 0, 4294967295LL, "seed"},
                   {7, 0, 1, "won"},             {9, 0, 1000000, "left"},         {10, 0, 1000000, "swaps"},
                   {11, 0, 1000000, "rainbows"}, {12, 0, 1LL << 30, "frames"},    {6, 0, 1000000, "allowed"},
                   {13, 0, 1000000, "fed"},      {14, 0, 1000000, "wanted"}};
    for (int i = 0; i < 11; ++i) {
        if (!readNumber(f[static_cast<size_t>(numbers[i].field)], numbers[i].low, numbers[i].high, v[i])) {
            message = std::string("bad ") + numbers[i].name + " \"" + f[static_cast<size_t>(numbers[i].field)] + "\"";
            return false;
        }
    }
    r.level = static_cast<int32_t>(v[0]);
    r.run = static_cast<int32_t>(v[1]);
    r.seed = static_cast<uint32_t>(v[2]);
    if (!parsePlayer(f[3], r.player)) {
        message = "unknown player \"" + f[3] + "\"";
        return false;
    }
    if (!parseItems(f[4], r.items, message)) return false;
    if (f[5] != "time" && f[5] != "moves") {
        message = "the limit is moves or time, not \"" + f[5] + "\"";
        return false;
    }
    r.timed = f[5] == "time";
    r.won = v[3] == 1;
    if (!parseRunEnd(f[8], r.end)) {
        message = "unknown end \"" + f[8] + "\"";
        return false;
    }
    // The two columns state the same outcome, so a line where they differ is rejected.
    if (r.won != (r.end == RunEnd::Won)) {
        message = "won and end disagree";
        return false;
    }
    r.left = static_cast<int32_t>(v[4]);
    r.swaps = static_cast<int32_t>(v[5]);
    r.rainbows = static_cast<int32_t>(v[6]);
    r.frames = static_cast<int32_t>(v[7]);
    r.allowed = static_cast<int32_t>(v[8]);
    r.fed = static_cast<int32_t>(v[9]);
    r.wanted = static_cast<int32_t>(v[10]);
    if (!parseVariant(f[15], r.variant)) {
        message = "bad variant \"" + f[15] + "\"";
        return false;
    }
    if (!parseItems(f[16], r.picked, message)) return false;
    char* end = nullptr;
    const unsigned long deal = std::strtoul(f[17].c_str(), &end, 16);
    // Matches the %08x of csvLine: "0000001f" reads as 31, while "1f" fails on its length.
    if (f[17].size() != 8 || *end != '\0') {
        message = "bad deal \"" + f[17] + "\"";
        return false;
    }
    r.deal = static_cast<uint32_t>(deal);
    out = r;
    return true;
}

// Runs are appended, and those read before a bad line stay in out.
bool readCsv(std::istream& in, std::vector<RunResult>& out, std::string& message) {
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // getline removes only the newline; a carriage return left behind would make the last
        // field nine characters long and fail it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The header is skipped wherever it occurs, so joined files read as one.
        if (line.empty() || line == kCsvHeader) continue;
        RunResult r;
        if (!parseCsvLine(line, r, message)) {
            message = "line " + std::to_string(number) + ": " + message;
            return false;
        }
        out.push_back(r);
    }
    return true;
}

}  // namespace lab
