// The rainbow food: touched, it eats every food of one drawn slot, each as a
// match would but for a fixed score, and the touch that fired it swaps nothing.
// Boards are the quiet 5 x 5 board of level 1 (food (c + 2r + 1) % 3 at (c, r),
// one animal eating food 0), where food 0 stands, in the rainbow's order
// (column by column, bottom up), at (0, 1) (0, 4) (1, 2) (2, 0) (2, 3) (3, 1) (3, 4) (4, 2).
#include "blocks/BlockCreator.h"
#include "blocks/BlockCodes.h"
#include "blocks/FireBlock.h"
#include "frontend/Home.h"
#include "levels/Animal.h"
#include "levels/AnimalSingle.h"
#include "platform/Particle.h"
#include "platform/Texture.h"
#include "support/NodeQueries.h"
#include "support/PlayFixture.h"
#include "support/Json.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Cell {
    int c, r;
};
const std::vector<Cell> kFoodZero{{0, 1}, {0, 4}, {1, 2}, {2, 0}, {2, 3}, {3, 1}, {3, 4}, {4, 2}};

class RainbowTest : public nvtest::PlayFixture {
protected:
    struct Statics {
        int fire = FireBlock::BONUS_FIRE;
        bool useFire = BlockCreator::USE_FIRE, sound = Home::SoundSetting;
        ~Statics() {
            FireBlock::BONUS_FIRE = fire;
            BlockCreator::USE_FIRE = useFire;
            Home::SoundSetting = sound;
        }
    } statics;

    void openQuiet() {
        open(1);
        setBoard(quietFive());
        Home::SoundSetting = true;
    }
    // The rainbow at (4, 0), hiding food 2, which no animal of level 1 eats.
    Block* rainbowAtCorner() {
        place(4, 0, "2r");
        return at(4, 0);
    }
    void ready() {
        frames(1);
        run("log");
    }
    bool onBoard(const Block* p) const {
        return p->column >= 0 && p->column < Play::BLOCKCOL && p->row >= 0 && p->row < Play::BLOCKROW &&
               at(p->column, p->row) == p;
    }
    int fed() const { return play->animals->single1->fruit; }
    std::vector<RefPtr<Block>> piecesAt(const std::vector<Cell>& cells) const {
        std::vector<RefPtr<Block>> out;
        for (const Cell& c : cells) out.emplace_back(at(c.c, c.r));
        return out;
    }
};

TEST_F(RainbowTest, EatsTheRainbowThenTheDrawnFoodInBoardOrder) {
    // A big poison empties the count when its turn comes: what the count
    // holds afterwards tells which pieces came after it.
    struct Case {
        Cell bigPoison;
        int fedAfter;  // the big poison itself plus the foods after it
    } cases[] = {{{0, 1}, 8}, {{2, 0}, 5}, {{4, 2}, 1}};
    for (const Case& t : cases) {
        SCOPED_TRACE("big poison at " + std::to_string(t.bigPoison.c) + "," + std::to_string(t.bigPoison.r));
        openQuiet();
        Block* rainbow = rainbowAtCorner();
        ASSERT_TRUE(play->placePiece(t.bigPoison.c, t.bigPoison.r, kind::kClear, equip::kBigPoison, 1, 0));
        auto eaten = piecesAt(kFoodZero);
        play->animals->setFruit(0, 7);
        ready();
        play->useSpecialB(rainbow, 0);
        EXPECT_EQ(fed(), t.fedAfter);
        for (const RefPtr<Block>& p : eaten) EXPECT_FALSE(onBoard(p.get()));
    }
}

TEST_F(RainbowTest, ScoresAFixedPointAPieceWhateverTheChain) {
    openQuiet();
    Block* rainbow = rainbowAtCorner();
    place(0, 4, "0b");
    place(3, 4, "0p");
    ready();
    Label::scoreRatio = 9;  // a match would score four a piece now
    const int score = Label::scoreVar;
    play->useSpecialB(rainbow, 0);
    EXPECT_EQ(Label::scoreVar - score, 9 + 2 - 3) << "nine pieces, a bonus food and a poison food";
    EXPECT_EQ(fed(), 8 + 2 - 3);
    EXPECT_EQ(play->label->scoreLabel->getString(), "Score: " + std::to_string(Label::scoreVar));
    EXPECT_EQ(Label::scoreRatio, 1) << "a new chain starts";
}

TEST_F(RainbowTest, TheRainbowIsEatenAsItsOwnHiddenFoodAndNeverEatsAnotherRainbow) {
    openQuiet();
    place(4, 0, "0r");  // hides the food the animal eats
    place(1, 4, "1r");  // hides the drawn food
    RefPtr<Block> touched(at(4, 0)), other(at(1, 4));
    // Of the foods 1, only (1, 1) stands below the other rainbow.
    ready();
    play->useSpecialB(touched.get(), 1);
    EXPECT_FALSE(onBoard(touched.get()));
    EXPECT_EQ(fed(), 1) << "only the touched rainbow was a food 0";
    ASSERT_TRUE(onBoard(other.get()));
    EXPECT_EQ(other->equipID, equip::kRainbow);
    EXPECT_EQ(other->column, 1);
    EXPECT_EQ(other->row, 3) << "it fell into the place of the eaten (1, 1)";
}

TEST_F(RainbowTest, FrozenFoodsAreFedAndShownEatenButStrongOnesStayOneStrengthWeaker) {
    openQuiet();
    Block* rainbow = rainbowAtCorner();
    place(0, 1, "0f1");
    place(1, 2, "0f2");
    place(3, 1, "0f3");
    RefPtr<Block> weak(at(0, 1)), two(at(1, 2)), three(at(3, 1));
    ready();
    const size_t copies = nvtest::childrenOf<Block>(play->flyBatch).size();
    const size_t batches = nvtest::childrenOf<ParticleBatchNode>(play).size();
    play->useSpecialB(rainbow, 0);
    EXPECT_FALSE(onBoard(weak.get()));
    ASSERT_TRUE(onBoard(two.get()));
    ASSERT_TRUE(onBoard(three.get()));
    EXPECT_EQ(two->minorID, 1);
    EXPECT_EQ(three->minorID, 2);
    EXPECT_EQ(fed(), 8) << "every food 0, frozen or not";
    EXPECT_EQ(nvtest::childrenOf<Block>(play->flyBatch).size() - copies, 8u) << "each flies to the animal";
    // Stars, and no snowflakes.
    const auto added = nvtest::childrenOf<ParticleBatchNode>(play);
    ASSERT_EQ(added.size() - batches, 1u);
    ParticleBatchNode* stars = added.back();
    EXPECT_EQ(stars->getTexture()->name(), "stars2.png");
    EXPECT_EQ(stars->getZOrder(), 6);
    EXPECT_EQ(nvtest::childrenOf<ParticleSystem>(stars).size(), 9u) << "the rainbow and the eight foods";
}

TEST_F(RainbowTest, AFireItEatsThawsTheFirstFrozenFoodsSoLaterOnesAreEatenPlain) {
    openQuiet();
    FireBlock::BONUS_FIRE = 2;
    BlockCreator::USE_FIRE = true;
    Block* rainbow = rainbowAtCorner();
    ASSERT_TRUE(play->placePiece(0, 1, kind::kFire, equip::kFire, 1, 0));  // food 0, first after the rainbow
    // Frozen foods in the fire's search order: (1, 0) is no food 0, (2, 3) and (4, 2) are.
    place(1, 0, "2f3");
    place(2, 3, "0f3");
    place(4, 2, "0f2");
    RefPtr<Block> other(at(1, 0)), thawedLater(at(2, 3)), stillFrozen(at(4, 2));
    ready();
    play->useSpecialB(rainbow, 0);
    EXPECT_EQ(nvtest::soundsIn(nvtest::loggedEvents(run("log")), "sound/Fire.ogg"), 1);
    EXPECT_EQ(other->equipID, equip::kPlain) << "thawed, and stays: not the drawn food";
    EXPECT_TRUE(onBoard(other.get()));
    EXPECT_FALSE(onBoard(thawedLater.get())) << "thawed before its turn, then eaten whole";
    ASSERT_TRUE(onBoard(stillFrozen.get()));
    EXPECT_EQ(stillFrozen->equipID, equip::kFrozen);
    EXPECT_EQ(stillFrozen->minorID, 1);
}

TEST_F(RainbowTest, AShuffleFoodItEatsShufflesNothing) {
    openQuiet();
    Block* rainbow = rainbowAtCorner();
    ASSERT_TRUE(play->placePiece(1, 2, kind::kReload, equip::kShuffle, 1, 0));
    std::map<Block*, int> others;
    std::vector<RefPtr<Block>> held;
    for (const auto& column : play->board) {
        for (Block* b : column) {
            if (b->fruitType != 0 && b != rainbow) {
                others[b] = b->fruitType;
                held.emplace_back(b);
            }
        }
    }
    ready();
    play->useSpecialB(rainbow, 0);
    for (const auto& [piece, food] : others) EXPECT_EQ(piece->fruitType, food);
    // Nor once the refill has come down and its passes have run.
    ASSERT_TRUE(settle());
    for (const auto& [piece, food] : others) EXPECT_EQ(piece->fruitType, food);
}

TEST_F(RainbowTest, RefillsAndLowersTheTripleGroupCountNotBelowZero) {
    struct Case {
        int before, after;
    } cases[] = {{0, 0}, {1, 0}, {3, 2}, {9, 8}};
    for (const Case& t : cases) {
        SCOPED_TRACE("tripleGroupCount " + std::to_string(t.before));
        openQuiet();
        Block* rainbow = rainbowAtCorner();
        play->tripleGroupCount = t.before;
        ready();
        play->useSpecialB(rainbow, 0);
        EXPECT_EQ(play->tripleGroupCount, t.after);
        EXPECT_TRUE(boardFull());
        EXPECT_TRUE(play->refillPending);
        EXPECT_TRUE(play->boardReady) << "the touch closes it again, not the rainbow";
        EXPECT_TRUE(settle());
    }
}

TEST_F(RainbowTest, ATouchFiresItWithADrawnFoodAndTheHeldFingerSwapsNothing) {
    openQuiet();
    RefPtr<Block> rainbow(rainbowAtCorner());
    ready();
    srand48(5);
    const int drawn = static_cast<int>(lrand48() % BlockCreator::NUMBER_OF_GEM);
    srand48(5);
    std::vector<RefPtr<Block>> ofDrawn, others;
    for (const auto& column : play->board) {
        for (Block* b : column) {
            if (b == rainbow.get()) continue;
            (b->fruitType == drawn ? ofDrawn : others).emplace_back(b);
        }
    }
    const Vec2 p = centre(4, 0);
    run("down " + std::to_string(p.x) + " " + std::to_string(p.y));
    frames(1);
    EXPECT_EQ(nvtest::soundsIn(nvtest::loggedEvents(run("log")), "sound/specialEat.ogg"), 1);
    EXPECT_FALSE(onBoard(rainbow.get()));
    for (const RefPtr<Block>& b : ofDrawn) EXPECT_FALSE(onBoard(b.get()));
    for (const RefPtr<Block>& b : others) EXPECT_TRUE(onBoard(b.get()));
    EXPECT_FALSE(play->boardReady);
    EXPECT_EQ(play->firstBlock, nullptr);

    // The finger stays down while the board settles, then slides onto a neighbour.
    ASSERT_TRUE(settle());
    const int moves = Label::moveVar;
    Block* left = at(3, 0);
    Block* start = at(4, 0);
    const Vec2 q = centre(3, 0);
    run("move " + std::to_string(q.x) + " " + std::to_string(q.y));
    frames(1);
    EXPECT_FALSE(play->swapPending);
    EXPECT_TRUE(play->isTouchEnabled()) << "no refused swap bouncing either";
    EXPECT_EQ(Label::moveVar, moves) << "no swap, no move used";
    EXPECT_EQ(at(3, 0), left);
    EXPECT_EQ(at(4, 0), start);
    run("up " + std::to_string(q.x) + " " + std::to_string(q.y));
    frames(1);
}

}  // namespace
