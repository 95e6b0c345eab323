// The saved progress: every key of the store, its default, and its readers
// and writers. Reads clamp what a damaged or edited store may hold, so no
// stored value can index past an array or turn a count negative. Every
// writer flushes before it returns.
#pragma once
#include <string>

namespace SavedProgress {

constexpr int kFreshCoins = 1000;
constexpr int kLastLockerValue = 184;  // level 185 can never be won
constexpr int kMaxItemLevel = 5;
constexpr int kAreaGates = 25;
constexpr int kMostStars = 184;  // one for each level that can be won

// "myCoin", "myDiamond": never below 0.
int coins();
int diamonds();
// "DBStars", 0 to 184.
int stars();
// "Star%d" of a level (1-based).
bool starWon(int level);
// "Locker", 0 to 184.
int locker();
// "area_%d" of gate 0 to 24.
bool areaBought(int gate);
// "data_time", "data_move", "data_fruit", "data_fire", "data_potion": 0 to 5.
int itemLevel(const char* key);
bool bonusPaid();               // "getMoney1"
bool tutorialSkipped(int n);    // "tutor1" to "tutor4"

void setCoins(int value);
// An item's level key ("data_time" and the others) after a market upgrade.
void setItemLevel(const char* key, int level);
// The social bonus paid: "getMoney1" = true, then "myCoin" = `coins`, flushed together.
void writeBonusPaid(int coins);
void setLocker(int value);
// The star of a level turning true for the first time: "Star%d", "DBStars", "myDiamond", flushed together.
void writeNewStar(int level, int starsBefore, int diamondsBefore);
// Area gate 0 to 24 bought: "myDiamond" = what is left, then "area_%d" = true, flushed together.
void writeGateBought(int gate, int diamondsLeft);

std::string starKey(int level);
// a + b, held within 0 and the largest int: stored counts can be anything.
int clampedSum(int a, int b);

}  // namespace SavedProgress
