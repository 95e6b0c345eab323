// The rule checker over the level table, the one home of its rules: the table
// as built keeps every rule, every area's plan and every fixed row; and each
// kind of change a retune could make by mistake is caught and named.
#include "levels/DBLevel.h"
#include "levels/Database.h"
#include "tools/lab/TableRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives one line for each broken rule with its level, for use in failure messages; an empty list
// gives an empty text.
std::string describe(const std::vector<lab::RuleBreak>& broken) {
    std::string out;
    for (const auto& b : broken) out += "level " + std::to_string(b.level) + ": " + b.rule + ": " + b.what + "\n";
    return out;
}

// Runs on the game's own table. The next test makes its changes in a separate database, so the
// order of the two does not matter.
TEST(LevelRules, TheTableAsBuiltKeepsEveryRule) {
    const auto broken = lab::checkTable(Database::dbl);
    EXPECT_TRUE(broken.empty()) << describe(broken);
}

// One wrong edit of a single record, together with the report that it must cause.
struct Change {
    const char* what;
    int level;         // whose record changes
    const char* rule;  // the rule that must be reported
    // Differs from the changed level when the rule is about the table as a whole: giving level 12
    // a limit of 70 moves must be reported for level 0, not 12.
    int reportedAt;    // the level named in the report; 0 for the whole table
    std::function<void(LevelRequirement&)> apply;
};

TEST(LevelRules, EveryMistakeARetuneCouldMakeIsNamed) {
    // A database of its own: the game's stays as it is for the other tests.
    static DBLevel* db = new DBLevel();
    // Each row is applied alone to a table that otherwise keeps all rules. Its values must
    // therefore break the named rule against the current table, so a retune of one of these levels
    // may call for another value here.
    const Change changes[] = {
        {"cell size", 20, "rule 1", 20, [](LevelRequirement& r) { r.blockSize = 90; }},
        {"big poison chance", 120, "rule 1", 120, [](LevelRequirement& r) { r.chOfClear = 20; }},
        {"margin of a 6-column board", 30, "rule 2", 30, [](LevelRequirement& r) { r.gapX = 60; }},
        {"a second 4-row board", 94, "rule 2", 94, [](LevelRequirement& r) { r.blockRow = 4; r.gapY = 280; }},
        {"eight columns", 44, "rule 2", 44, [](LevelRequirement& r) { r.blockCol = 8; }},
        {"seven kinds", 99, "rule 3", 99, [](LevelRequirement& r) { r.numberOfGem = 7; }},
        {"an animal more", 10, "rule 3", 0, [](LevelRequirement& r) { r.hewanDisplay = 2; }},
        {"a move limit past 67", 12, "rule 3", 0, [](LevelRequirement& r) { r.moveVar = 70; }},
        {"a time limit below 4", 10, "rule 3", 0, [](LevelRequirement& r) { r.timeVar = 3; }},
        {"a limit of another kind", 10, "rule 3", 0, [](LevelRequirement& r) { r.labelDisplay = 0; }},
        {"the unused limit changed", 12, "rule 3", 12, [](LevelRequirement& r) { r.timeVar = 45; }},
        {"a first animal wanting 450", 150, "rule 4", 0, [](LevelRequirement& r) { r.hewan1FruitNeed = 450; }},
        {"an area starting with a lower animal", 17, "rule 4", 17, [](LevelRequirement& r) { r.hewan1NameId = 3; }},
        {"an animal wanting nothing", 5, "rule 4", 5, [](LevelRequirement& r) { r.hewan2FruitNeed = 0; }},
        {"the same animal twice", 5, "rule 4", 5, [](LevelRequirement& r) { r.hewan3NameId = r.hewan1NameId; }},
        {"two animals on one food", 5, "rule 4", 5, [](LevelRequirement& r) { r.hewan2FruitType = 0; }},
        {"ice outside its areas", 60, "rule 5", 60, [](LevelRequirement& r) { r.useFruitIce = true; }},
        {"an ice level's slot-0 picture", 50, "rule 5", 50, [](LevelRequirement& r) { r.fruitUsed[0] = 3; }},
        {"items in area U", 162, "rule 6", 162, [](LevelRequirement& r) { r.itemDisplay = 2; }},
        {"the move item in a time level", 10, "rule 6", 10, [](LevelRequirement& r) { r.itemType1 = 1; }},
        {"two buttons of one item", 41, "rule 6", 41, [](LevelRequirement& r) { r.itemType3 = r.itemType2; }},
        {"juice before potion", 25, "rule 6", 25, [](LevelRequirement& r) { r.itemType2 = 4; r.itemType3 = 3; }},
        {"a time bomb in a move level", 12, "rule 7", 12, [](LevelRequirement& r) { r.useTimeBomb = true; }},
        {"a kind on that never comes", 18, "rule 8", 18, [](LevelRequirement& r) { r.chOfPoison = 0; }},
        {"a kind off with another chance", 18, "rule 8", 18, [](LevelRequirement& r) { r.chOfBlizzard = 50; }},
        {"strength without frozen foods", 18, "rule 8", 18, [](LevelRequirement& r) { r.frozenStrength = 2; }},
        {"two foods alike", 20, "pictures", 20, [](LevelRequirement& r) { r.fruitUsed[1] = r.fruitUsed[0]; }},
        {"a slot not dealt with another picture", 20, "pictures", 20, [](LevelRequirement& r) { r.fruitUsed[6] = 2; }},
        {"an animal hungrier than any fixed level", 30, "pace", 30, [](LevelRequirement& r) { r.hewan1FruitNeed = 390; }},
        {"frozen foods in area C", 18, "area plan", 18, [](LevelRequirement& r) { r.useFrozen = true; }},
        {"a button less in area D", 27, "area plan", 27, [](LevelRequirement& r) { r.itemDisplay = 3; }},
        {"the fixed level 57 easier", 57, "fixed row", 57, [](LevelRequirement& r) { r.hewan1FruitNeed = 100; }},
        {"the fixed level 66 longer", 66, "fixed row", 66, [](LevelRequirement& r) { r.timeVar = 40; }},
        {"the fixed level 105 without poison", 105, "fixed row", 105, [](LevelRequirement& r) { r.chOfPoison = 30; }},
        {"the fixed level 153 with another theme", 153, "fixed row", 153, [](LevelRequirement& r) { r.bgTheme = 2; }},
    };
    // Has to hold before the first change: a break already present could pass for the one that a
    // row expects. The test stops here, since nothing after it would mean much.
    ASSERT_TRUE(lab::checkTable(*db).empty());
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // A reference, so that the change lands in the database which checkTable reads.
        LevelRequirement& record = *db->level(c.level);
        // The whole record is copied, because the rows change different fields and some change
        // two.
        const LevelRequirement saved = record;
        c.apply(record);
        const auto broken = lab::checkTable(*db);
        // Put back before the result is judged, so that each row starts from the unchanged table.
        // The report in broken has been made by then.
        record = saved;
        bool named = false;
        // Other breaks may be reported alongside; one entry with both the expected rule and the
        // expected level is enough. For the 4-row board at level 94, a "rule 2" entry for another
        // level would not count.
        for (const auto& b : broken) named = named || (b.rule == c.rule && b.level == c.reportedAt);
        EXPECT_TRUE(named) << "reported instead:\n" << describe(broken);
    }
    // Shows that the changes did not pile up: a record left altered would make the reports of
    // later rows unreliable.
    EXPECT_TRUE(lab::checkTable(*db).empty()) << "every change was undone";
}

}  // namespace
