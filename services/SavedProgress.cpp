/*
 * Gives the game's progress names, defaults and limits on top of the Director's key-value store.
 * Readers clamp what they find, so an odd stored number cannot leave its range. Each writer sets
 * all its keys and then flushes once, so related changes go out together.
 */
#include "services/SavedProgress.h"

#include "platform/Director.h"
#include "platform/Store.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace SavedProgress {

namespace {
engine::KeyValueStore& store() { return engine::Director::get()->store(); }
int atLeastZero(const char* key, int fallback) { return std::max(0, store().getIntegerForKey(key, fallback)); }
}  // namespace

// Levels count from 1 and keys from 0: level 1 is "Star0".
std::string starKey(int level) {
    char key[32];
    std::snprintf(key, sizeof key, "Star%d", level - 1);
    return key;
}

// Adds in a wider type, so INT_MAX plus 1 stays INT_MAX and a negative sum becomes 0.
int clampedSum(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

int coins() { return atLeastZero("myCoin", kFreshCoins); }
int diamonds() { return atLeastZero("myDiamond", 0); }
int stars() { return std::clamp(store().getIntegerForKey("DBStars", 0), 0, kMostStars); }
bool starWon(int level) { return store().getBoolForKey(starKey(level), false); }
int locker() { return std::clamp(store().getIntegerForKey("Locker", 0), 0, kLastLockerValue); }

bool areaBought(int gate) {
    if (gate < 0 || gate >= kAreaGates) return false;
    char key[32];
    std::snprintf(key, sizeof key, "area_%d", gate);
    return store().getBoolForKey(key, false);
}

int itemLevel(const char* key) { return std::clamp(store().getIntegerForKey(key, 0), 0, kMaxItemLevel); }
bool bonusPaid() { return store().getBoolForKey("getMoney1", false); }

bool tutorialSkipped(int n) {
    char key[32];
    std::snprintf(key, sizeof key, "tutor%d", n);
    return store().getBoolForKey(key, false);
}

// Stores the value as given; coins() lifts a negative one to 0 when reading. setLocker likewise
// leaves the clamping to locker().
void setCoins(int value) {
    store().setIntegerForKey("myCoin", value);
    store().flush();
}

void setItemLevel(const char* key, int level) {
    store().setIntegerForKey(key, std::clamp(level, 0, kMaxItemLevel));
    store().flush();
}

// Takes the new total of coins, not the amount of the bonus.
void writeBonusPaid(int coins) {
    store().setBoolForKey("getMoney1", true);
    store().setIntegerForKey("myCoin", std::max(0, coins));
    store().flush();
}

void setLocker(int value) {
    store().setIntegerForKey("Locker", value);
    store().flush();
}

// Takes the counts from before the win and adds one to each. It does not check starWon, so the
// caller must do so or a star counts twice.
void writeNewStar(int level, int starsBefore, int diamondsBefore) {
    store().setBoolForKey(starKey(level), true);
    store().setIntegerForKey("DBStars", std::min(kMostStars, clampedSum(starsBefore, 1)));
    store().setIntegerForKey("myDiamond", clampedSum(diamondsBefore, 1));
    store().flush();
}

// Takes the diamonds left after paying; a gate out of range changes nothing, not even the
// diamonds.
void writeGateBought(int gate, int diamondsLeft) {
    if (gate < 0 || gate >= kAreaGates) return;
    char key[32];
    std::snprintf(key, sizeof key, "area_%d", gate);
    store().setIntegerForKey("myDiamond", std::max(0, diamondsLeft));
    store().setBoolForKey(key, true);
    store().flush();
}

}  // namespace SavedProgress
