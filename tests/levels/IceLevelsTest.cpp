// The ice levels: food slot 0 shows a grey food (pictures 10 to 16), and the
// ice it leaves behind (slot 6) shows the same food in its own colour (the grey
// picture minus 10). What is dealt must not look like the ice, nor like each other.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "levels/Database.h"

namespace {

TEST(IceLevels, EveryIceRowPairsTheGreyFoodWithItsOwnColour) {
    std::set<int> iceLevels;
    for (int n = 1; n <= DBLevel::kLevelCount; ++n) {
        const LevelRequirement* r = Database::dbl.level(n);
        ASSERT_NE(r, nullptr) << "level " << n;
        if (!r->useFruitIce) continue;
        iceLevels.insert(n);
        SCOPED_TRACE("level " + std::to_string(n));
        const int* pictures = r->fruitUsed;
        EXPECT_GE(pictures[0], 10);
        EXPECT_LE(pictures[0], 16);
        EXPECT_EQ(pictures[6], pictures[0] - 10) << "the ice shows another food than the grey one";
        // The dealt slots and the ice are all on the board together.
        std::set<int> shown{pictures[6]};
        for (int slot = 0; slot < r->numberOfGem; ++slot) {
            EXPECT_TRUE(shown.insert(pictures[slot]).second)
                << "slot " << slot << " shows picture " << pictures[slot] << " like another food on the board";
        }
    }
    std::set<int> expected;
    for (int first : {49, 81, 145}) {
        for (int n = first; n < first + 8; ++n) expected.insert(n);
    }
    EXPECT_EQ(iceLevels, expected);
}

}  // namespace
