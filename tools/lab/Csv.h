// One line a run. The header comes first; files of several shards may be put
// one after the other (a repeated header is skipped on reading).
//   level,run,seed,player,items,limit,allowed,won,end,left,swaps,rainbows,frames,fed,wanted,variant,picked,deal
// variant: "-", or the record field a sweep changed ("limit=12"); picked: the
// items on when play began; deal: a hash of the board dealt (eight hex digits).
#pragma once
#include "tools/lab/LevelRun.h"

#include <istream>
#include <string>
#include <vector>

namespace lab {

extern const char* const kCsvHeader;

std::string csvLine(const RunResult& r);
// False, with a message naming what is wrong, for a line that is no run.
bool parseCsvLine(const std::string& line, RunResult& out, std::string& message);
// Every run of a CSV file; false and a message (with the line number) at the first bad line.
bool readCsv(std::istream& in, std::vector<RunResult>& out, std::string& message);

}  // namespace lab
