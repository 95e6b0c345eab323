// The level record: what the constructor leaves, what each setter overwrites.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "levels/LevelRequirement.h"

namespace {

// Pairs a field's name with a reader that gives its value as an int, so that numbers and switches
// fit in one map and a whole record can be compared at once.
struct Field {
    const char* name;
    std::function<int(const LevelRequirement&)> read;
};

// The member's own spelling becomes the key, so kDefaults and the setter cases must use exactly
// that name. A switch reads as 0 or 1.
#define FIELD(f) Field{#f, [](const LevelRequirement& r) { return int(r.f); }}
// The index becomes part of the key: PICTURE(3) is looked up as "fruitUsed[3]".
#define PICTURE(i) Field{"fruitUsed[" #i "]", [](const LevelRequirement& r) { return r.fruitUsed[i]; }}

// Every field of the record.
const std::vector<Field>& fields() {
    // Kept by hand: a member that is not listed here is compared by neither test. A new one also
    // needs its value in kDefaults, or the constructor test fails on the extra key.
    static const std::vector<Field> all = {
        FIELD(bgTheme),       FIELD(blockCol),        FIELD(blockRow),        FIELD(gapX),
        FIELD(gapY),          FIELD(blockSize),       FIELD(numberOfGem),     FIELD(chOfFrozen),
        FIELD(chOfPoison),    FIELD(chOfBlizzard),    FIELD(frozenStrength),  FIELD(chOfTimeBomb),
        FIELD(chOfMoveBomb),  FIELD(chOfClear),       FIELD(useFrozen),       FIELD(usePoison),
        FIELD(useBlizzard),   FIELD(useFruitIce),     FIELD(useTimeBomb),     FIELD(useMoveBomb),
        FIELD(useClear),      FIELD(moveVar),         FIELD(timeVar),         FIELD(labelDisplay),
        PICTURE(0),           PICTURE(1),             PICTURE(2),             PICTURE(3),
        PICTURE(4),           PICTURE(5),             PICTURE(6),             FIELD(hewan1FruitNeed),
        FIELD(hewan1FruitType), FIELD(hewan1NameId),  FIELD(hewan2FruitNeed), FIELD(hewan2FruitType),
        FIELD(hewan2NameId),  FIELD(hewan3FruitNeed), FIELD(hewan3FruitType), FIELD(hewan3NameId),
        FIELD(hewanDisplay),  FIELD(levelGame),       FIELD(itemDisplay),     FIELD(itemType1),
        FIELD(itemType2),     FIELD(itemType3),       FIELD(itemType4),
    };
    return all;
}

using Snapshot = std::map<std::string, int>;

// Keyed by name, so a failed comparison prints which field holds which value. Two entries with the
// same name would silently become one.
Snapshot snapshot(const LevelRequirement& r) {
    Snapshot s;
    for (const Field& f : fields()) s[f.name] = f.read(r);
    return s;
}

// Works on its own copy of the snapshot, so the caller's stays as taken.
Snapshot with(Snapshot s, const Snapshot& changes) {
    for (const auto& [name, value] : changes) {
        // Without this check a mistyped name would be added as a new key by the assignment below,
        // and the failure would look like a wrong setter.
        EXPECT_TRUE(s.count(name)) << "no field " << name;
        s[name] = value;
    }
    return s;
}

// What the constructor gives every field it is not told.
const Snapshot kDefaults = {
    {"bgTheme", 1},          {"blockCol", 7},         {"blockRow", 7},         {"gapX", 60},
    {"gapY", 180},           {"blockSize", 100},      {"numberOfGem", 5},      {"chOfFrozen", 20},
    {"chOfPoison", 20},      {"chOfBlizzard", 20},    {"frozenStrength", 1},   {"chOfTimeBomb", 20},
    {"chOfMoveBomb", 20},    {"chOfClear", 10},       {"useFruitIce", 0},      {"useTimeBomb", 0},
    {"useMoveBomb", 0},      {"useClear", 0},         {"moveVar", 40},         {"timeVar", 60},
    {"fruitUsed[0]", 0},     {"fruitUsed[1]", 1},     {"fruitUsed[2]", 2},     {"fruitUsed[3]", 3},
    {"fruitUsed[4]", 4},     {"fruitUsed[5]", 5},     {"fruitUsed[6]", 6},     {"hewan1FruitNeed", 100},
    {"hewan1FruitType", 0},  {"hewan1NameId", 0},     {"hewan2FruitNeed", 100}, {"hewan2FruitType", 1},
    {"hewan2NameId", 1},     {"hewan3FruitNeed", 100}, {"hewan3FruitType", 2}, {"hewan3NameId", 2},
    {"itemDisplay", 0},      {"itemType1", 1},        {"itemType2", 2},        {"itemType3", 3},
    {"itemType4", 4},
};

// The constructor's arguments in their order; limitKind is the one that ends up in labelDisplay.
struct ConstructorCase {
    int level, animals, limitKind;
    bool frozen, poison, blizzard;
};

TEST(LevelRecord, ConstructorSetsItsArgumentsAndDefaultsTheRest) {
    const ConstructorCase cases[] = {
        {1, 1, 0, false, false, false},
        {185, 3, 1, true, true, true},
        {57, 2, 1, true, false, true},
        {110, 1, 0, false, true, false},
    };
    for (const ConstructorCase& c : cases) {
        const LevelRequirement r(c.level, c.animals, c.limitKind, c.frozen, c.poison, c.blizzard);
        // kDefaults leaves out the six fields that the arguments decide. They are filled in below,
        // so that both maps have the same keys and can be compared as a whole.
        Snapshot expected = kDefaults;
        expected["levelGame"] = c.level;
        expected["hewanDisplay"] = c.animals;
        expected["labelDisplay"] = c.limitKind;
        expected["useFrozen"] = c.frozen;
        expected["usePoison"] = c.poison;
        expected["useBlizzard"] = c.blizzard;
        EXPECT_EQ(snapshot(r), expected) << "level " << c.level;
    }
}

// One call of a setter, with everything it is expected to leave different.
struct SetterCase {
    const char* call;
    std::function<void(LevelRequirement&)> apply;
    Snapshot changes;   // the only fields the call may change
};

TEST(LevelRecord, EachSetterWritesExactlyItsFieldsInParameterOrder) {
    // The arguments of a call mostly differ from each other and from the defaults, so two swapped
    // parameters show. For setFieldSize(5, 4, 90, 160, 280), exchanging columns and rows would
    // give blockCol 4 instead of 5.
    const SetterCase cases[] = {
        {"setFieldSize", [](LevelRequirement& r) { r.setFieldSize(5, 4, 90, 160, 280); },
         {{"blockCol", 5}, {"blockRow", 4}, {"blockSize", 90}, {"gapX", 160}, {"gapY", 280}}},
        {"setAnimalName", [](LevelRequirement& r) { r.setAnimalName(70, 81, 92); },
         {{"hewan1NameId", 70}, {"hewan2NameId", 81}, {"hewan3NameId", 92}}},
        {"setAnimalFood", [](LevelRequirement& r) { r.setAnimalFood(15, 6, 25, 3, 35, 4); },
         {{"hewan1FruitNeed", 15},
          {"hewan1FruitType", 6},
          {"hewan2FruitNeed", 25},
          {"hewan2FruitType", 3},
          {"hewan3FruitNeed", 35},
          {"hewan3FruitType", 4}}},
        {"setFruitUsed", [](LevelRequirement& r) { r.setFruitUsed(16, 15, 14, 13, 12, 11, 10); },
         {{"fruitUsed[0]", 16},
          {"fruitUsed[1]", 15},
          {"fruitUsed[2]", 14},
          {"fruitUsed[3]", 13},
          {"fruitUsed[4]", 12},
          {"fruitUsed[5]", 11},
          {"fruitUsed[6]", 10}}},
        {"setItemUsed", [](LevelRequirement& r) { r.setItemUsed(3, 0, 4, 2, 3); },
         {{"itemDisplay", 3}, {"itemType1", 0}, {"itemType2", 4}, {"itemType3", 2}, {"itemType4", 3}}},
        {"setObstacle", [](LevelRequirement& r) { r.setObstacle(31, 32, 33, 3); },
         {{"chOfFrozen", 31}, {"chOfPoison", 32}, {"chOfBlizzard", 33}, {"frozenStrength", 3}}},
        // The move bomb on with weight 30; the time bomb stays off but keeps its weight 40.
        {"setBombObs(move)", [](LevelRequirement& r) { r.setBombObs(true, false, 30, 40); },
         {{"useMoveBomb", 1}, {"useTimeBomb", 0}, {"chOfMoveBomb", 30}, {"chOfTimeBomb", 40}}},
        {"setBombObs(time)", [](LevelRequirement& r) { r.setBombObs(false, true, 41, 42); },
         {{"useMoveBomb", 0}, {"useTimeBomb", 1}, {"chOfMoveBomb", 41}, {"chOfTimeBomb", 42}}},
        {"setTheme", [](LevelRequirement& r) { r.setTheme(11); }, {{"bgTheme", 11}}},
    };
    for (const SetterCase& c : cases) {
        // A new record for each case, so that no setter's values carry over into the next
        // comparison.
        LevelRequirement r(12, 2, 1, true, false, true);
        const Snapshot before = snapshot(r);
        c.apply(r);
        // Compares the whole record: a field written but not listed in the changes fails just like
        // a listed one that was not written. For setTheme(11), only bgTheme may differ from the
        // earlier snapshot.
        EXPECT_EQ(snapshot(r), with(before, c.changes)) << c.call;
    }
}

}  // namespace
