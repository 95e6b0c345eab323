// The rules every row of the level table keeps (with the chances of kinds
// switched off, the dealt foods' pictures, and no level asking for food
// faster than the hardest fixed level of its kinds), the plan of each area and
// the 32 rows the table fixes, checked against a level database. A retune (by
// hand or from a sweep) that breaks one is told which level and which rule.
// It is the one home of these rules: the game's own table is checked by it in
// the tests, and by nomvale-lab --check-rules.
#pragma once
#include <string>
#include <vector>

class DBLevel;

namespace lab {

struct RuleBreak {
    int level = 0;     // 0 for a rule over the whole table
    std::string rule;  // "rule 3", "area plan", "fixed row", ...
    std::string what;
};

std::vector<RuleBreak> checkTable(const DBLevel& db);

}  // namespace lab
