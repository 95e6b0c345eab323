/*
 * Checks every record of the level table against the design rules and returns the breaks as a
 * list, each with its level, rule and finding. Checker first makes sure that all records exist,
 * since the later checks dereference them, and then runs one method per group of rules; these
 * share nothing but the result list, so their order only sets the order of the findings. Two
 * hand-written tables hold expected values: plans says what each area switches on, and fixedRows
 * spells out single levels in full. A finding with level 0 concerns the table as a whole.
 */
#include "tools/lab/TableRules.h"

#include "levels/DBLevel.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>

namespace lab {

namespace {

// The totals and the last level written out below (117 + 45 + 23 animals levels, 84 + 101 limits,
// level 185) assume 185 levels and have to change along with this count.
constexpr int kLevels = DBLevel::kLevelCount;

// The order must match kKindNames, which is indexed by these values; kKinds stays last because it
// serves as their count.
enum Kind { Frozen, Poison, Bubble, Ice, BigPoison, TimeBomb, MoveBomb, kKinds };
const char* const kKindNames[kKinds] = {"frozen", "poison", "bubble", "ice", "big poison", "time bomb", "move bomb"};

// Ties each kind to its switch in the record, where some go by another name: bubble is useBlizzard
// and big poison is useClear.
bool isOn(const LevelRequirement& r, int k) {
    switch (k) {
        case Frozen: return r.useFrozen;
        case Poison: return r.usePoison;
        case Bubble: return r.useBlizzard;
        case Ice: return r.useFruitIce;
        case BigPoison: return r.useClear;
        case TimeBomb: return r.useTimeBomb;
        case MoveBomb: return r.useMoveBomb;
        default: return false;
    }
}

// Any value but 0 counts as timed here; rule3 reports values other than 0 and 1.
bool timed(const LevelRequirement& r) { return r.labelDisplay != 0; }
int limitOf(const LevelRequirement& r) { return timed(r) ? r.timeVar : r.moveVar; }
// Eight levels share a letter: level 8 gives A, level 9 gives B, and level 185 gives 184 / 8 = 23,
// so X. Levels start at 1; nothing lower is caught here.
char areaOf(int level) { return static_cast<char>('A' + (level - 1) / 8); }

// The defaulted comparison covers all three fields, so fixed can compare whole lists of animals at
// once.
struct Animal {
    int name, need, slot;
    bool operator==(const Animal&) const = default;
};

// Returns only the animals the level shows, in order. The clamp keeps a damaged count inside the
// array: 5 gives three animals and -1 gives none, so callers that care about the count itself must
// look at hewanDisplay.
std::vector<Animal> animalsOf(const LevelRequirement& r) {
    const Animal all[3] = {{r.hewan1NameId, r.hewan1FruitNeed, r.hewan1FruitType},
                           {r.hewan2NameId, r.hewan2FruitNeed, r.hewan2FruitType},
                           {r.hewan3NameId, r.hewan3FruitNeed, r.hewan3FruitType}};
    return {all, all + std::clamp(r.hewanDisplay, 0, 3)};
}

// Clamped in the same way as the animals; the item types of buttons not shown are left out.
std::vector<int> buttonsOf(const LevelRequirement& r) {
    const int all[4] = {r.itemType1, r.itemType2, r.itemType3, r.itemType4};
    return {all, all + std::clamp(r.itemDisplay, 0, 4)};
}

// What the per-area summary says of an area.
struct AreaPlan {
    char area;
    std::vector<int> everywhere;                          // kinds on in every level
    // An entry here decides its kind alone: in a level of the area that is not named, the kind
    // must be off.
    std::vector<std::pair<int, std::vector<int>>> some;   // kinds on in the levels named only
    // The length of this string is also the number of levels checked in the area, which is how X
    // gets by with a single one.
    const char* limits;                                   // M or T, level by level
    // A list longer than one is indexed by the level's place in the area, so it needs as many
    // values as limits has letters.
    std::vector<int> buttons;                             // one value, or one a level
};

// Both ends are included: span(89, 92) gives 89, 90, 91 and 92.
std::vector<int> span(int from, int to) {
    std::vector<int> v;
    for (int n = from; n <= to; ++n) v.push_back(n);
    return v;
}
// Takes the first list by value, so it can be extended and returned; the order of the result does
// not matter, as the levels are only looked up by count.
std::vector<int> join(std::vector<int> a, std::initializer_list<int> b) {
    a.insert(a.end(), b);
    return a;
}

// Built once, on the first call, and shared by reference afterwards.
const std::vector<AreaPlan>& plans() {
    static const std::vector<AreaPlan> p = {
        {'A', {}, {}, "MTTMTTMT", {0}},
        {'B', {Frozen}, {}, "MTTMTTMT", {2}},
        {'C', {Poison}, {}, "MTTMTTMT", {2, 2, 2, 2, 3, 2, 3, 3}},
        {'D', {Frozen, Poison}, {}, "MTMMTTMT", {3, 3, 4, 4, 3, 3, 4, 4}},
        {'E', {Bubble}, {}, "MTTMMTMT", {3, 3, 3, 3, 3, 3, 3, 2}},
        {'F', {Poison, Bubble}, {}, "TMTMTTMT", {4, 4, 3, 3, 4, 4, 4, 4}},
        {'G', {Ice}, {}, "TMMTTTMM", {2}},
        {'H', {Frozen}, {}, "TTMMTMMT", {3}},
        {'I', {}, {{TimeBomb, {66, 67, 68, 71}}, {MoveBomb, {65, 69, 70, 72}}}, "MTTTMMTM", {2}},
        {'J', {Frozen}, {}, "TMTTMMTT", {3}},
        {'K', {Bubble, Ice}, {}, "TMTTTMTT", {3}},
        {'L', {Poison}, {{TimeBomb, {93, 94, 95}}, {MoveBomb, join(span(89, 92), {96})}}, "MMMMTTTM", {3}},
        {'M', {Bubble}, {{TimeBomb, join(span(97, 100), {103})}, {MoveBomb, {101, 102, 104}}}, "TTTTMMTM", {3}},
        {'N', {Frozen},
         {{Poison, join(span(105, 109), {111, 112})}, {TimeBomb, {106, 107}}, {MoveBomb, join({105}, {108, 109, 110, 111, 112})}},
         "MTTMMMTM", {4, 4, 4, 4, 4, 4, 4, 2}},
        {'O', {Frozen, Poison, BigPoison}, {{TimeBomb, {114, 115, 117, 118}}, {MoveBomb, {113, 116, 119, 120}}},
         "MTTMTTMM", {2}},
        {'P', {Frozen, Poison, BigPoison}, {}, "TTTMMMTT", {3}},
        {'Q', {Poison}, {}, "TTTTTTTT", {2}},
        {'R', {Frozen, MoveBomb}, {}, "MMMMMMMM", {2, 2, 2, 3, 3, 3, 3, 3}},
        {'S', {Poison, Ice}, {{TimeBomb, span(150, 152)}}, "TTTTTTTT", {2}},
        {'T', {}, {}, "MMMMMMMM", {2, 2, 2, 2, 3, 3, 3, 3}},
        {'U', {Frozen}, {}, "TTTTTTTT", {0}},
        {'V', {Frozen}, {}, "MMTTTMTM", {0}},
        {'W', {Poison}, {}, "MMMTTMMM", {0}},
        {'X', {Poison}, {}, "M", {0}},
    };
    return p;
}

// A row the table fixes, in the words of its line: animals, limit, theme,
// board, kinds, pictures, the specials on with their chances, the buttons.
struct FixedRow {
    // The levels listed in fixedRows are the ones isFixedLevel in Stats.cpp finds by formula, so a
    // change to one needs the same change in the other.
    int level;
    std::vector<Animal> animals;
    bool timed;
    int limit, theme, columns, rows, kinds;
    std::vector<int> pictures;
    // Holds only what is switched on. A frozen entry comes with a "strength" entry, and "ice",
    // which has no chance of its own, is written as 1, just as specialsOf builds it.
    std::map<std::string, int> specials;  // name -> chance; "strength" and "ice" as written
    std::vector<int> buttons;             // item codes: 0 time, 1 move, 2 fire, 3 potion, 4 juice
};

const std::vector<FixedRow>& fixedRows() {
    // These let a row show its limit type as a letter. The numbers after it are limit, theme,
    // columns, rows and kinds: level 9 has 20 moves, theme 6, a 6 x 6 board and 4 kinds.
    constexpr bool M = false, T = true;
    static const std::vector<FixedRow> rows = {
        {1, {{0, 15, 0}}, M, 10, 2, 5, 5, 3, {5, 1, 2, 3, 4, 5, 6}, {}, {}},
        {2, {{2, 20, 0}}, T, 30, 2, 5, 5, 3, {0, 2, 4, 3, 4, 5, 6}, {}, {}},
        {3, {{3, 25, 0}}, T, 30, 2, 6, 6, 3, {2, 1, 4, 3, 4, 5, 6}, {}, {}},
        {4, {{0, 15, 0}, {2, 15, 2}}, M, 20, 2, 5, 5, 4, {5, 0, 4, 2, 4, 5, 6}, {}, {}},
        {5, {{2, 25, 0}, {3, 30, 1}, {0, 25, 2}}, T, 50, 2, 6, 7, 4, {0, 2, 5, 4, 4, 5, 6}, {}, {}},
        {6, {{0, 30, 0}, {2, 20, 1}, {3, 30, 2}}, T, 60, 2, 7, 7, 5, {5, 0, 2, 1, 4, 5, 6}, {}, {}},
        {7, {{3, 40, 0}, {2, 50, 1}, {0, 40, 2}}, M, 35, 2, 6, 6, 4, {2, 0, 5, 1, 4, 5, 6}, {}, {}},
        {8, {{1, 50, 0}}, T, 60, 3, 7, 7, 5, {4, 0, 2, 5, 1, 5, 6}, {}, {}},
        {9, {{4, 40, 0}}, M, 20, 6, 6, 6, 4, {0, 1, 2, 4, 4, 5, 6}, {{"frozen", 50}, {"strength", 1}}, {1, 2}},
        {17, {{9, 50, 0}}, M, 35, 4, 5, 5, 4, {2, 0, 1, 4, 4, 5, 6}, {{"poison", 50}}, {1, 3}},
        {25, {{14, 40, 0}}, M, 20, 2, 6, 7, 4, {2, 0, 3, 4, 4, 5, 6},
         {{"frozen", 70}, {"strength", 1}, {"poison", 40}}, {1, 2, 3}},
        {33, {{20, 40, 0}}, M, 20, 7, 6, 6, 4, {1, 0, 2, 4, 4, 5, 6}, {{"bubble", 50}}, {1, 2, 4}},
        {41, {{22, 70, 0}}, T, 45, 1, 6, 6, 4, {4, 3, 2, 0, 4, 5, 6}, {{"poison", 100}, {"bubble", 20}}, {0, 2, 3, 4}},
        {49, {{25, 20, 6}}, T, 45, 8, 6, 6, 4, {12, 0, 1, 3, 5, 6, 2}, {{"ice", 1}}, {0, 4}},
        {57, {{30, 140, 0}}, T, 10, 8, 5, 6, 3, {4, 1, 6, 3, 4, 5, 6}, {{"frozen", 100}, {"strength", 2}}, {0, 2, 4}},
        {65, {{35, 75, 0}}, M, 25, 1, 6, 6, 4, {4, 5, 3, 1, 4, 5, 6}, {{"move bomb", 50}}, {1, 4}},
        {66, {{36, 55, 0}}, T, 35, 6, 6, 6, 5, {5, 2, 3, 1, 4, 5, 6}, {{"time bomb", 50}}, {0, 4}},
        {73, {{38, 55, 0}}, T, 20, 7, 6, 7, 4, {5, 1, 3, 4, 4, 5, 6}, {{"frozen", 50}, {"strength", 3}}, {0, 2, 4}},
        {81, {{41, 20, 6}}, T, 30, 7, 6, 6, 4, {12, 1, 3, 4, 5, 6, 2}, {{"bubble", 50}, {"ice", 1}}, {0, 2, 4}},
        {89, {{44, 35, 0}}, M, 17, 6, 5, 5, 4, {2, 5, 3, 4, 4, 5, 6}, {{"poison", 50}, {"move bomb", 50}}, {1, 3, 4}},
        {97, {{49, 35, 0}}, T, 30, 4, 7, 7, 4, {5, 2, 4, 1, 4, 5, 6}, {{"bubble", 100}, {"time bomb", 50}}, {0, 2, 4}},
        {105, {{53, 65, 0}}, M, 10, 6, 7, 7, 4, {0, 3, 6, 4, 4, 5, 6},
         {{"frozen", 100}, {"strength", 2}, {"poison", 50}, {"move bomb", 50}}, {1, 2, 3, 4}},
        {113, {{56, 50, 0}}, M, 10, 3, 7, 7, 4, {4, 1, 0, 2, 4, 5, 6},
         {{"frozen", 60}, {"strength", 3}, {"poison", 20}, {"move bomb", 20}, {"big poison", 10}}, {1, 2}},
        {121, {{59, 45, 0}}, T, 20, 10, 7, 7, 4, {2, 3, 5, 1, 4, 5, 6},
         {{"frozen", 140}, {"strength", 2}, {"poison", 140}, {"big poison", 10}}, {0, 2, 3}},
        {129, {{64, 60, 0}}, T, 7, 10, 7, 7, 3, {1, 3, 4, 3, 4, 5, 6}, {{"poison", 200}}, {0, 3}},
        {137, {{67, 35, 0}}, M, 8, 8, 7, 7, 4, {6, 1, 4, 2, 4, 5, 6},
         {{"frozen", 220}, {"strength", 1}, {"move bomb", 20}}, {1, 2}},
        {145, {{70, 15, 6}}, T, 15, 3, 7, 7, 4, {15, 1, 3, 6, 4, 0, 5}, {{"poison", 100}, {"ice", 1}}, {0, 3}},
        {153, {{75, 28, 0}}, M, 7, 8, 7, 7, 5, {2, 3, 6, 4, 1, 5, 6}, {}, {1, 4}},
        {161, {{80, 80, 0}}, T, 45, 8, 7, 7, 5, {3, 5, 2, 4, 1, 5, 6}, {{"frozen", 10}, {"strength", 2}}, {}},
        {169, {{83, 35, 0}}, M, 25, 6, 7, 7, 5, {0, 2, 1, 4, 3, 5, 6}, {{"frozen", 15}, {"strength", 2}}, {}},
        {177, {{86, 35, 0}}, M, 32, 9, 7, 7, 6, {5, 3, 2, 0, 4, 1, 6}, {{"poison", 50}}, {}},
        {185, {{90, 25, 0}}, M, 25, 10, 7, 7, 6, {2, 5, 1, 4, 0, 3, 6}, {{"poison", 20}}, {}},
    };
    return rows;
}

// Puts the specials of a record into the form of FixedRow::specials. Since only the ones switched
// on get an entry, comparing the two maps finds a missing special, an extra one and a wrong chance
// alike.
std::map<std::string, int> specialsOf(const LevelRequirement& r) {
    std::map<std::string, int> s;
    if (r.useFrozen) {
        s["frozen"] = r.chOfFrozen;
        s["strength"] = r.frozenStrength;
    }
    if (r.usePoison) s["poison"] = r.chOfPoison;
    if (r.useBlizzard) s["bubble"] = r.chOfBlizzard;
    if (r.useTimeBomb) s["time bomb"] = r.chOfTimeBomb;
    if (r.useMoveBomb) s["move bomb"] = r.chOfMoveBomb;
    if (r.useClear) s["big poison"] = r.chOfClear;
    if (r.useFruitIce) s["ice"] = 1;
    return s;
}

// Meant for a single run: the breaks gather in out_, which is never cleared, and the table is held
// by reference and must outlive the checker.
class Checker {
public:
    explicit Checker(const DBLevel& db) : db_(db) {}

    std::vector<RuleBreak> run() {
        for (int n = 1; n <= kLevels; ++n) {
            if (!db_.level(n)) fail(n, "table", "the level has no record");
        }
        // The remaining checks reach records through at, which dereferences without a test, so a
        // table with gaps stops here with only the gaps reported.
        if (!out_.empty()) return out_;
        rules1and2();
        rule3();
        rule4();
        rules5to7();
        rule8();
        pictures();
        pace();
        areaPlans();
        fixed();
        return out_;
    }

private:
    // Valid only once run has found a record for every level.
    const LevelRequirement& at(int n) const { return *db_.level(n); }
    void fail(int level, const std::string& rule, const std::string& what) { out_.push_back({level, rule, what}); }
    // The message is built before the call even when the check passes, so the expressions in it
    // must be valid in both cases.
    void expect(bool ok, int level, const char* rule, const std::string& what) {
        if (!ok) fail(level, rule, what);
    }

    void rules1and2() {
        // Each further column takes 50 off the margin: 2 * gapX + 100 * columns is 820 for all
        // three widths, for instance 2 * 110 + 600.
        const std::map<int, int> marginX = {{5, 160}, {6, 110}, {7, 60}};
        for (int n = 1; n <= kLevels; ++n) {
            const LevelRequirement& r = at(n);
            expect(r.levelGame == n, n, "rule 1", "levelGame is " + std::to_string(r.levelGame));
            expect(r.blockSize == 100, n, "rule 1", "blockSize is " + std::to_string(r.blockSize) + ", not 100");
            expect(r.chOfClear == 10, n, "rule 1", "chOfClear is " + std::to_string(r.chOfClear) + ", not 10");
            // Looked up first because at would throw for a width that is not in the map; gapX is
            // then not judged.
            if (!marginX.count(r.blockCol)) {
                fail(n, "rule 2", std::to_string(r.blockCol) + " columns, not 5 to 7");
            } else {
                expect(r.gapX == marginX.at(r.blockCol), n, "rule 2", "gapX " + std::to_string(r.gapX) + " for " +
                                                                          std::to_string(r.blockCol) + " columns");
            }
            expect(r.blockRow >= (n == 93 ? 4 : 5) && r.blockRow <= 7, n, "rule 2",
                   std::to_string(r.blockRow) + " rows (4 only in level 93, otherwise 5 to 7)");
            // Boards of up to five rows have the larger margin, taller ones the smaller; level 28
            // keeps 280 in spite of its six rows.
            const int marginY = (r.blockRow <= 5 || n == 28) ? 280 : 180;
            expect(r.gapY == marginY, n, "rule 2", "gapY " + std::to_string(r.gapY) + ", not " + std::to_string(marginY));
        }
        // The loop only permits the two exceptions. These lines demand them: with five rows,
        // either level would pass the row and margin checks above.
        expect(at(28).blockCol == 6 && at(28).blockRow == 6, 28, "rule 2", "level 28 is a 6 x 6 board");
        expect(at(93).blockCol == 7 && at(93).blockRow == 4, 93, "rule 2", "level 93 is a 7 x 4 board");
    }

    void rule3() {
        std::map<int, int> animals;
        std::vector<int> moves, times;
        for (int n = 1; n <= kLevels; ++n) {
            const LevelRequirement& r = at(n);
            expect(r.numberOfGem >= 3 && r.numberOfGem <= 6, n, "rule 3",
                   std::to_string(r.numberOfGem) + " food kinds, not 3 to 6");
            // Counted by the raw value, so a level showing 0 or 4 animals lands in a bucket of its
            // own and leaves one of the three totals below wrong.
            ++animals[r.hewanDisplay];
            if (r.labelDisplay != 0 && r.labelDisplay != 1) {
                fail(n, "rule 3", "labelDisplay " + std::to_string(r.labelDisplay));
                // Such a level enters neither list, so the totals of move and time levels come out
                // wrong as well.
                continue;
            }
            (timed(r) ? times : moves).push_back(limitOf(r));
            // The limit a level does not use keeps its default: a move level's
            // 60 time units keep the low-time warning silent.
            if (timed(r)) {
                expect(r.moveVar == 40, n, "rule 3", "the unused move limit is " + std::to_string(r.moveVar) + ", not 40");
            } else {
                expect(r.timeVar == 60, n, "rule 3", "the unused time limit is " + std::to_string(r.timeVar) + ", not 60");
            }
        }
        // Level 0 marks a finding that belongs to no single level.
        auto count = [&](int k, int want) {
            expect(animals[k] == want, 0, "rule 3",
                   std::to_string(animals[k]) + " levels with " + std::to_string(k) + " animals, not " + std::to_string(want));
        };
        count(1, 117);
        count(2, 45);
        count(3, 23);
        auto limits = [&](const std::vector<int>& v, size_t want, int low, int high, const char* what) {
            expect(v.size() == want, 0, "rule 3", std::to_string(v.size()) + " " + what + "-limited levels, not " + std::to_string(want));
            // An empty list has no smallest element to dereference; its wrong size has been
            // reported just above.
            if (v.empty()) return;
            const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
            // Both ends must be met exactly: a shortest move limit of 6 is a break just as 4 would
            // be.
            expect(*lo == low && *hi == high, 0, "rule 3",
                   std::string(what) + " limits run " + std::to_string(*lo) + " to " + std::to_string(*hi) + ", not " +
                       std::to_string(low) + " to " + std::to_string(high));
        };
        limits(moves, 84, 5, 67, "move");
        limits(times, 101, 4, 60, "time");
    }

    void rule4() {
        std::set<int> used;
        // Starts above any plausible need, so the first animal seen lowers it; if no level shows
        // an animal it stays there and the range check below fails.
        int fewest = 1 << 30, most = 0;
        for (int n = 1; n <= kLevels; ++n) {
            const std::vector<Animal> animals = animalsOf(at(n));
            // These two sets are per level, while used gathers the animal numbers of the whole
            // table.
            std::set<int> names, slots;
            for (const Animal& a : animals) {
                expect(a.name >= 0 && a.name <= 90, n, "rule 4", "animal number " + std::to_string(a.name));
                expect(a.need > 0, n, "rule 4", "an animal wants " + std::to_string(a.need));
                used.insert(a.name);
                names.insert(a.name);
                slots.insert(a.slot);
            }
            // Feeding picks the first animal that eats a slot.
            expect(names.size() == animals.size(), n, "rule 4", "the same animal twice");
            expect(slots.size() == animals.size(), n, "rule 4", "two animals share a food");
            // What follows reads animals[0], which a level without animals does not have.
            if (animals.empty()) continue;
            fewest = std::min(fewest, animals[0].need);
            most = std::max(most, animals[0].need);
        }
        expect(fewest == 6 && most == 400, 0, "rule 4",
               "the first animals want " + std::to_string(fewest) + " to " + std::to_string(most) + ", not 6 to 400");
        // 91 different numbers from 0 to 90 leave no gap, so the size and the two ends are enough.
        // The size is tested first, which keeps an empty set from being dereferenced.
        expect(used.size() == 91 && *used.begin() == 0 && *used.rbegin() == 90, 0, "rule 4",
               "not every animal number 0 to 90 is used");
        expect(at(1).hewan1NameId == 0, 1, "rule 4", "area A starts with animal 0");
        expect(at(185).hewan1NameId == 90, 185, "rule 4", "area X starts with animal 90");
        // Compares the first level of each area with that of the area before: 9 with 1, then 17
        // with 9, up to 185 with 177.
        for (int first = 9; first <= kLevels; first += 8) {
            expect(at(first).hewan1NameId > at(first - 8).hewan1NameId, first, "rule 4",
                   "its first animal's number is not above that of area " + std::string(1, areaOf(first - 8)));
        }
    }

    // The three rules share one loop because each depends on the area or on the limit type of the
    // level.
    void rules5to7() {
        int ice = 0;
        for (int n = 1; n <= kLevels; ++n) {
            const LevelRequirement& r = at(n);
            const char area = areaOf(n);
            // Three areas of eight levels make the 24 ice levels counted after the loop.
            const bool iceArea = area == 'G' || area == 'K' || area == 'S';
            ice += r.useFruitIce;
            expect(r.useFruitIce == iceArea, n, "rule 5", iceArea ? "an ice area's level without ice" : "ice outside G, K and S");
            std::vector<int> slots;
            for (const Animal& a : animalsOf(r)) slots.push_back(a.slot);
            // The expected slots by position: the first animal eats slot 0, or the ice food in
            // slot 6, the second slot 1 and the third slot 2. Level 4 is the exception, where the
            // second eats slot 2. The list is then cut to the animals shown, so level 4 with two
            // animals expects 0 and 2.
            std::vector<int> want = {r.useFruitIce ? 6 : 0, n == 4 ? 2 : 1, 2};
            want.resize(slots.size());
            expect(slots == want, n, "rule 5", "the animals eat other food slots");
            const int p0 = r.fruitUsed[0];
            // In an ice level slot 0 must show a picture from 10 to 16, otherwise one from 0 to 6;
            // the pictures check covers the other slots.
            expect(r.useFruitIce ? (p0 >= 10 && p0 <= 16) : (p0 >= 0 && p0 <= 6), n, "rule 5",
                   "slot 0 shows picture " + std::to_string(p0));

            const std::vector<int> items = buttonsOf(r);
            // Areas A and U to X have no item buttons at all.
            if (area == 'A' || area >= 'U') {
                expect(r.itemDisplay == 0, n, "rule 6", "item buttons in an area without items");
            } else {
                expect(r.itemDisplay >= 2 && r.itemDisplay <= 4, n, "rule 6",
                       std::to_string(r.itemDisplay) + " item buttons, not 2 to 4");
                // A wrong itemDisplay can leave this list empty, so the first button is only read
                // when there is one.
                if (!items.empty())
                    expect(items[0] == (timed(r) ? 0 : 1), n, "rule 6", "the first button is not the limit's item");
                // The other buttons offer distinct foods: fire before potion before juice.
                for (size_t i = 1; i < items.size(); ++i) {
                    // The second button has no food before it to compare with. From the third on,
                    // the item must be strictly larger, which also rules out repeats: 1, 3, 4
                    // passes, while 1, 3, 2 fails at the third button.
                    expect(items[i] >= 2 && items[i] <= 4 && (i == 1 || items[i - 1] < items[i]), n, "rule 6",
                           "button " + std::to_string(i + 1) + " offers item " + std::to_string(items[i]));
                }
            }
            // Holds even where fewer than four buttons are shown.
            expect(r.itemType4 == 4, n, "rule 6", "the fourth button is not juice");

            expect(!r.useTimeBomb || timed(r), n, "rule 7", "a time bomb in a move-limited level");
            // Level 111 is merely excused here; the check after the loop requires it to have both
            // the time limit and the move bomb.
            expect(!r.useMoveBomb || !timed(r) || n == 111, n, "rule 7", "a move bomb in a time-limited level");
        }
        expect(ice == 24, 0, "rule 5", std::to_string(ice) + " ice levels, not 24");
        expect(at(111).useMoveBomb && timed(at(111)), 111, "rule 7", "level 111 is time-limited with the move bomb");
    }

    void rule8() {
        for (int n = 1; n <= kLevels; ++n) {
            const LevelRequirement& r = at(n);
            // The big poison must stay last: the test for i < 5 below relies on its place to
            // exempt it from the default chance.
            const std::pair<bool, int> chances[] = {{r.useFrozen, r.chOfFrozen},     {r.usePoison, r.chOfPoison},
                                                    {r.useBlizzard, r.chOfBlizzard}, {r.useTimeBomb, r.chOfTimeBomb},
                                                    {r.useMoveBomb, r.chOfMoveBomb}, {r.useClear, r.chOfClear}};
            int total = 0;
            for (size_t i = 0; i < std::size(chances); ++i) {
                const auto [on, chance] = chances[i];
                if (on) {
                    expect(chance > 0, n, "rule 8", "a kind switched on with chance " + std::to_string(chance));
                    total += chance;
                } else if (i < 5) {
                    // Switched off, a kind keeps the default chance (the big poison's is fixed at 10).
                    expect(chance == 20, n, "rule 8", "a kind switched off with chance " + std::to_string(chance));
                }
            }
            // Only kinds that are switched on count. Level 121 with 140 frozen, 140 poison and 10
            // big poison comes to 290.
            expect(total < 1000, n, "rule 8", "the chances add up to " + std::to_string(total));
            // Without frozen blocks the strength must be exactly 1; with them it may be 1 to 3.
            expect(r.frozenStrength >= 1 && r.frozenStrength <= (r.useFrozen ? 3 : 1), n, "rule 8",
                   "frozen strength " + std::to_string(r.frozenStrength));
        }
    }

    // The dealt foods look different from each other and from the ice food;
    // the slots not dealt keep their own pictures.
    void pictures() {
        for (int n = 1; n <= kLevels; ++n) {
            const LevelRequirement& r = at(n);
            // Keeps the range read below within the seven slots even if numberOfGem is damaged;
            // rule3 reports such a value.
            const int kinds = std::clamp(r.numberOfGem, 0, 7);
            // A set drops repeats, so it is smaller than the number of kinds as soon as two dealt
            // slots show the same picture.
            const std::set<int> dealt(r.fruitUsed, r.fruitUsed + kinds);
            expect(static_cast<int>(dealt.size()) == kinds, n, "pictures", "two dealt foods look alike");
            // Starts at 1 because slot 0 has its own range, which depends on the ice and is
            // checked under rule 5.
            for (int slot = 1; slot < 7; ++slot) {
                expect(r.fruitUsed[slot] >= 0 && r.fruitUsed[slot] <= 6, n, "pictures",
                       "slot " + std::to_string(slot) + " shows picture " + std::to_string(r.fruitUsed[slot]));
            }
            if (r.useFruitIce) {
                // Slots between the dealt ones and slot 6 may show other pictures in an ice level:
                // level 49 deals four kinds and shows picture 5 in slot 4.
                expect(!dealt.count(r.fruitUsed[6]), n, "pictures", "the ice food looks like a dealt food");
            } else {
                // Level 1 deals three kinds, so its slots 3 to 6 must show pictures 3 to 6.
                for (int slot = kinds; slot < 7; ++slot) {
                    expect(r.fruitUsed[slot] == slot, n, "pictures", "slot " + std::to_string(slot) + " not dealt shows another picture");
                }
            }
        }
    }

    // Winnable by ordinary play: no other level asks any animal for food faster
    // than the hardest fixed level with as many kinds (the ice food, which only
    // runs of slot 0 make, against the fixed ice levels).
    void pace() {
        struct Pace {
            int need = 0, limit = 1;  // need per limit unit, kept as a fraction
            // Compares need / limit by cross-multiplying, which avoids rounding; the wider type
            // avoids overflow. 40 in 20 is faster than 50 in 35, since 40 * 35 = 1400 exceeds 50 *
            // 20 = 1000. This holds only for positive limits.
            bool faster(const Pace& o) const {
                return static_cast<long long>(need) * o.limit > static_cast<long long>(o.need) * limit;
            }
        };
        // Key 0 cannot clash with a number of kinds, as rule 3 asks for at least 3. Move and time
        // limits share a key, so their paces are measured on one scale.
        std::map<int, Pace> hardest;  // kinds -> pace; 0 for the ice food
        std::set<int> fixedLevels;
        for (const FixedRow& row : fixedRows()) {
            fixedLevels.insert(row.level);
            // The bar comes from the record in the table, not from the expected row; a fixed level
            // that strays from its row therefore moves the bar too, and fixed reports the
            // difference.
            const LevelRequirement& r = at(row.level);
            for (const Animal& a : animalsOf(r)) {
                // A key seen for the first time starts at 0 per 1, which any positive need beats.
                Pace& worst = hardest[a.slot == 6 ? 0 : r.numberOfGem];
                if (Pace{a.need, limitOf(r)}.faster(worst)) worst = {a.need, limitOf(r)};
            }
        }
        for (int n = 1; n <= kLevels; ++n) {
            // The fixed levels set the bar and are not measured against it.
            if (fixedLevels.count(n)) continue;
            const LevelRequirement& r = at(n);
            expect(limitOf(r) > 0, n, "pace", "a limit of " + std::to_string(limitOf(r)));
            for (const Animal& a : animalsOf(r)) {
                const int key = a.slot == 6 ? 0 : r.numberOfGem;
                // Looked up with find, since operator[] would add a pace of 0 for kinds that no
                // fixed level has and hide that cause.
                auto it = hardest.find(key);
                if (it == hardest.end()) {
                    fail(n, "pace", "no fixed level has " + std::to_string(key) + " kinds");
                    continue;
                }
                // A pace equal to the hardest one passes; only a faster one is a break.
                expect(!Pace{a.need, limitOf(r)}.faster(it->second), n, "pace",
                       "animal " + std::to_string(a.name) + " wants " + std::to_string(a.need) + " in " +
                           std::to_string(limitOf(r)) + ", faster than any fixed level of its kinds");
            }
        }
    }

    void areaPlans() {
        for (const AreaPlan& plan : plans()) {
            // Area C, for example, starts at 2 * 8 + 1 = 17.
            const int first = (plan.area - 'A') * 8 + 1;
            const int count = static_cast<int>(std::string(plan.limits).size());
            for (int i = 0; i < count; ++i) {
                const int n = first + i;
                const LevelRequirement& r = at(n);
                expect((timed(r) ? 'T' : 'M') == plan.limits[i], n, "area plan",
                       std::string("limited by ") + (timed(r) ? "time" : "moves"));
                const int buttons = plan.buttons.size() == 1 ? plan.buttons[0] : plan.buttons[static_cast<size_t>(i)];
                expect(r.itemDisplay == buttons, n, "area plan",
                       std::to_string(r.itemDisplay) + " item buttons, not " + std::to_string(buttons));
                for (int k = 0; k < kKinds; ++k) {
                    bool want = std::count(plan.everywhere.begin(), plan.everywhere.end(), k) > 0;
                    for (const auto& [kind, levels] : plan.some) {
                        // The entry replaces the answer taken from everywhere: in area L the time
                        // bomb is wanted in level 93 and must be off in level 92.
                        if (kind == k) want = std::count(levels.begin(), levels.end(), n) > 0;
                    }
                    // Every kind is compared in both directions, so one that the plan does not
                    // mention is reported when it is on.
                    expect(isOn(r, k) == want, n, "area plan",
                           std::string(kKindNames[k]) + (want ? " is off" : " is on"));
                }
            }
        }
    }

    void fixed() {
        for (const FixedRow& row : fixedRows()) {
            const LevelRequirement& r = at(row.level);
            const int n = row.level;
            // The raw count is compared as well because animalsOf clamps it: a count of 4 would
            // otherwise pass for 3.
            expect(animalsOf(r) == row.animals && r.hewanDisplay == static_cast<int>(row.animals.size()), n, "fixed row",
                   "other animals or needs");
            // The type is compared along with the number, since 30 moves and 30 time units have
            // the same limit value.
            expect(timed(r) == row.timed && limitOf(r) == row.limit, n, "fixed row",
                   "limit " + std::to_string(limitOf(r)) + (timed(r) ? " t" : " moves"));
            expect(r.bgTheme == row.theme, n, "fixed row", "theme " + std::to_string(r.bgTheme));
            expect(r.blockCol == row.columns && r.blockRow == row.rows, n, "fixed row", "another board size");
            expect(r.numberOfGem == row.kinds, n, "fixed row", std::to_string(r.numberOfGem) + " kinds");
            // All seven slots are compared, including those the level does not deal.
            expect(std::vector<int>(r.fruitUsed, r.fruitUsed + 7) == row.pictures, n, "fixed row", "other pictures");
            expect(specialsOf(r) == row.specials, n, "fixed row", "other specials or chances");
            expect(buttonsOf(r) == row.buttons, n, "fixed row", "other item buttons");
        }
    }

    const DBLevel& db_;
    std::vector<RuleBreak> out_;
};

}  // namespace

// Each call uses a fresh checker, so results do not pile up; an empty list means that every check
// passed.
std::vector<RuleBreak> checkTable(const DBLevel& db) { return Checker(db).run(); }

}  // namespace lab
