// What the special foods do when a match eats them: fire, potion, juice,
// colour switch, big poison, time and move foods and bombs, the bubble, and
// frozen foods that only lose strength. Each board is the quiet 5 x 5 board of
// level 1 (foods 0 to 2, no run, one animal eating food 0) with a run of three
// laid over it; one removal pass is run by hand and its result read at once,
// before the refill creeps in and cascades.
#include "blocks/BlizzardBlock.h"
#include "blocks/BlockCodes.h"
#include "blocks/BlockCreator.h"
#include "blocks/FireBlock.h"
#include "blocks/JuiceBlock.h"
#include "blocks/MoveBonusBlock.h"
#include "blocks/MoveReduceBlock.h"
#include "blocks/PotionBlock.h"
#include "blocks/TimeBonusBlock.h"
#include "blocks/TimeReduceBlock.h"
#include "blocks/BlockBatch.h"
#include "frontend/Home.h"
#include "levels/Animal.h"
#include "levels/AnimalSingle.h"
#include "platform/Particle.h"
#include "platform/Texture.h"
#include "support/NodeQueries.h"
#include "support/PlayFixture.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Kind numbers and equip codes as the makers pair them.
struct Kind {
    int kind, equip, minor;
};
constexpr Kind kFire{kind::kFire, equip::kFire, 1};
constexpr Kind kPotion{kind::kPotion, equip::kPotion, 1};
constexpr Kind kJuice{kind::kJuice, equip::kJuice, 1};
constexpr Kind kColour{kind::kColour, equip::kColour, 1};
constexpr Kind kBigPoison{kind::kClear, equip::kBigPoison, 1};
constexpr Kind kBubble{kind::kBlizzard, equip::kBubble, 1};
constexpr Kind kTimeFood{kind::kTime, equip::kTime, equip::kFood};
constexpr Kind kTimeBomb{kind::kTime, equip::kTime, equip::kBomb};
constexpr Kind kMoveFood{kind::kMove, equip::kMove, equip::kFood};
constexpr Kind kMoveBomb{kind::kMove, equip::kMove, equip::kBomb};

// A food no level-1 animal eats and the quiet board never holds: runs of it
// make no other run, and its copies shrink in place.
constexpr int kRunFood = 3;

BitmapLabel* amountLabelOf(Block* p) {
    auto* b = dynamic_cast<AmountBlock*>(p);
    return b ? b->bonusLabel : nullptr;
}

using nvtest::pictureOf;

class EffectsTest : public nvtest::PlayFixture {
protected:
    // The level launch writes these; tests that set them leave them as they found them.
    struct Statics {
        int fire = FireBlock::BONUS_FIRE, potion = PotionBlock::BONUS_POTION, fruit = JuiceBlock::BONUS_FRUIT;
        int time = TimeBonusBlock::BONUS_TIME, move = MoveBonusBlock::BONUS_MOVE;
        bool useFire = BlockCreator::USE_FIRE, useJuice = BlockCreator::USE_JUICE, sound = Home::SoundSetting;
        ~Statics() {
            FireBlock::BONUS_FIRE = fire;
            PotionBlock::BONUS_POTION = potion;
            JuiceBlock::BONUS_FRUIT = fruit;
            TimeBonusBlock::BONUS_TIME = time;
            MoveBonusBlock::BONUS_MOVE = move;
            BlockCreator::USE_FIRE = useFire;
            BlockCreator::USE_JUICE = useJuice;
            Home::SoundSetting = sound;
        }
    } statics;

    // Level 1 with the quiet board: food (c + 2r + 1) % 3 at (c, r).
    void openQuiet(int level = 1) {
        open(level);
        setBoard(quietFive());
        Home::SoundSetting = true;
    }
    static int quietFood(int c, int r) { return (c + 2 * r + 1) % 3; }

    Block* put(int c, int r, Kind k, int fruit) {
        EXPECT_TRUE(play->placePiece(c, r, k.kind, k.equip, k.minor, fruit)) << c << "," << r;
        return at(c, r);
    }
    // The cell keeps its quiet food under a frozen, poison or other mark.
    Block* mark(int c, int r, const std::string& suffix) {
        place(c, r, std::to_string(quietFood(c, r)) + suffix);
        return at(c, r);
    }
    // The special heads a run of three along the bottom row, so that it is
    // handled first, before anything of its match has left the board.
    Block* headOfRun(Kind k, int food = kRunFood, int column = 0) {
        Block* p = put(column, 0, k, food);
        place(column + 1, 0, std::to_string(food));
        place(column + 2, 0, std::to_string(food));
        return p;
    }
    // One frame for what the set-up left pending, and an empty event log.
    void ready() {
        frames(1);
        run("log");
    }
    void pass() {
        Label::scoreRatio = 1;
        play->findAndRemoveMatch();
    }
    bool onBoard(const Block* p) const {
        return p->column >= 0 && p->column < Play::BLOCKCOL && p->row >= 0 && p->row < Play::BLOCKROW &&
               at(p->column, p->row) == p;
    }
    int fed() const { return play->animals->single1->fruit; }
    Node* effects() const { return play->blockBatch->effectLayer; }
    static Vec2 cell(int c, int r) {
        return {static_cast<float>(BlockBatch::BLOCKSIZE * c + BlockBatch::GAP_X + 1),
                static_cast<float>(BlockBatch::BLOCKSIZE * r + BlockBatch::GAP_Y + 1)};
    }
};

// Fire

TEST_F(EffectsTest, FireThawsTheFirstFrozenFoodsOfTheBoardUpToItsLevel) {
    // Frozen foods in search order (column by column, bottom up); the last is never reached.
    const int frozenCells[6][2] = {{0, 3}, {1, 2}, {2, 4}, {3, 1}, {4, 2}, {4, 4}};
    const char* strengths[6] = {"f1", "f2", "f3", "f3", "f2", "f1"};
    struct Case {
        int bonus, frozenOnBoard, thawed;
    } cases[] = {
        {0, 6, 0}, {1, 6, 1}, {2, 6, 2}, {3, 6, 3}, {4, 6, 4}, {5, 6, 5},
        {9, 6, 5},  // above 5 acts as 5
        {5, 3, 3},  // fewer frozen foods than slots: the neighbours left in the slots stay plain
    };
    for (const Case& t : cases) {
        SCOPED_TRACE("BONUS_FIRE " + std::to_string(t.bonus) + ", frozen " + std::to_string(t.frozenOnBoard));
        openQuiet();
        FireBlock::BONUS_FIRE = t.bonus;
        std::vector<RefPtr<Block>> frozen;
        for (int i = 0; i < t.frozenOnBoard; ++i) frozen.emplace_back(mark(frozenCells[i][0], frozenCells[i][1], strengths[i]));
        // At (1, 0) the fire has four plain neighbours: (2, 1), (0, 1), (0, 0) and its partner (2, 0).
        RefPtr<Block> fire(headOfRun(kFire, kRunFood, 1));
        std::vector<RefPtr<Block>> neighbours{at(2, 1), at(0, 1), at(0, 0), at(2, 0)};
        ready();
        const size_t particlesBefore = nvtest::childrenOf<ParticleSystem>(play->blockBatch).size();
        pass();

        auto* f = static_cast<FireBlock*>(fire.get());
        for (int i = 0; i < t.frozenOnBoard; ++i) {
            const bool thawed = i < t.thawed;
            EXPECT_EQ(frozen[i]->equipID, thawed ? 0 : 3) << "frozen food " << i;
            EXPECT_EQ(frozen[i]->equipSprite == nullptr, thawed) << "frozen food " << i;
            if (i < 5) {
                EXPECT_EQ(f->fireTarget[i], thawed ? frozen[i].get() : nullptr) << "entry " << i;
            }
        }
        for (int i = t.frozenOnBoard; i < 5; ++i) EXPECT_EQ(f->fireTarget[i], nullptr) << "entry " << i;
        for (const RefPtr<Block>& n : neighbours) EXPECT_EQ(n->equipID, equip::kPlain) << "plain neighbours stay plain";
        // A glow for each of the first four thawed foods only.
        const size_t glows = nvtest::childrenOf<ParticleSystem>(play->blockBatch).size() - particlesBefore;
        EXPECT_EQ(glows, static_cast<size_t>(std::min(t.thawed, 4)));
    }
}

TEST_F(EffectsTest, FireGlowsFlyFromTheFireToTheThawedFoods) {
    openQuiet();
    FireBlock::BONUS_FIRE = 2;
    mark(0, 3, "f2");
    mark(2, 4, "f1");
    headOfRun(kFire, kRunFood, 1);
    ready();
    const size_t before = nvtest::childrenOf<ParticleSystem>(play->blockBatch).size();
    pass();
    std::vector<RefPtr<ParticleSystem>> glows;
    for (ParticleSystem* p : nvtest::childrenOf<ParticleSystem>(play->blockBatch)) glows.emplace_back(p);
    ASSERT_EQ(glows.size(), before + 2);
    const RefPtr<ParticleSystem>& first = glows[before];
    const RefPtr<ParticleSystem>& second = glows[before + 1];
    EXPECT_EQ(first->getPosition(), cell(1, 0)) << "from the fire's cell";
    EXPECT_EQ(first->getZOrder(), 5);
    EXPECT_EQ(first->getTexture()->name(), "fire.png");
    frames(18);  // 0.3 s
    // Where the thawed foods stood when the fire was eaten.
    EXPECT_EQ(first->getPosition(), cell(0, 3));
    EXPECT_EQ(second->getPosition(), cell(2, 4));
}

// Potion and juice

TEST_F(EffectsTest, PotionCuresTheFirstPoisonFoodsOfTheBoardUpToItsLevel) {
    // Poison foods in search order; a frozen food between them is not the potion's.
    const int poisonCells[3][2] = {{0, 2}, {1, 4}, {3, 3}};
    struct Case {
        int bonus, cured;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 3}};
    for (const Case& t : cases) {
        SCOPED_TRACE("BONUS_POTION " + std::to_string(t.bonus));
        openQuiet();
        PotionBlock::BONUS_POTION = t.bonus;
        std::vector<RefPtr<Block>> poison;
        for (const auto& c : poisonCells) poison.emplace_back(mark(c[0], c[1], "p"));
        RefPtr<Block> frozen(mark(1, 2, "f1"));
        headOfRun(kPotion);
        ready();
        pass();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(poison[i]->equipID, i < t.cured ? 0 : 5) << "poison food " << i;
        EXPECT_EQ(frozen->equipID, equip::kFrozen);
        const auto marks = nvtest::childrenOf<Sprite>(effects());
        ASSERT_EQ(marks.size(), static_cast<size_t>(t.cured));
        for (int i = 0; i < t.cured; ++i) {
            EXPECT_EQ(pictureOf(marks[i]), "gem/gem7.png");
            EXPECT_FLOAT_EQ(marks[i]->getScale(), 0.85f) << "the potion's own mark scale";
            EXPECT_EQ(marks[i]->getPosition(), cell(poisonCells[i][0], poisonCells[i][1]));
        }
    }
}

TEST_F(EffectsTest, PotionMarksSwellAndFadeForOneSecondThenTheLayerIsEmptied) {
    openQuiet();
    PotionBlock::BONUS_POTION = 1;
    mark(0, 2, "p");
    RefPtr<Block> potion(headOfRun(kPotion));
    ready();
    pass();
    auto marks = nvtest::childrenOf<Sprite>(effects());
    ASSERT_EQ(marks.size(), 1u);
    RefPtr<Sprite> mark(marks[0]);
    EXPECT_EQ(static_cast<PotionBlock*>(potion.get())->animSprite, mark.get());
    frames(30);
    EXPECT_NEAR(mark->getScale(), (0.85f + 2.2f) / 2, 0.01f);
    EXPECT_NEAR(mark->getOpacity(), 128, 2);
    frames(31);
    EXPECT_TRUE(effects()->getChildren().empty());
    EXPECT_EQ(mark->getParent(), nullptr);
}

TEST_F(EffectsTest, JuiceMakesTheFirstPlainFoodsBonusFoodsEvenLaterPiecesOfItsOwnMatch) {
    // With the juice at (0, 0) the search takes (0, 1) to (0, 4), then (1, 0):
    // the second piece of the juice's own match, eaten after it as a bonus food.
    struct Case {
        int bonus, bonusFoods, fed, score;
    } cases[] = {{0, 0, 3, 3}, {1, 1, 3, 3}, {3, 3, 3, 3}, {4, 4, 3, 3}, {5, 5, 5, 4}, {7, 5, 5, 4}};
    for (const Case& t : cases) {
        SCOPED_TRACE("BONUS_FRUIT " + std::to_string(t.bonus));
        openQuiet();
        JuiceBlock::BONUS_FRUIT = t.bonus;
        BlockCreator::USE_JUICE = false;
        std::vector<RefPtr<Block>> targets;
        for (int r = 1; r < 5; ++r) targets.emplace_back(at(0, r));
        headOfRun(kJuice, 0);
        targets.emplace_back(at(1, 0));
        ready();
        const int scoreBefore = Label::scoreVar;
        pass();
        int bonus = 0;
        for (int i = 0; i < 5; ++i) {
            const bool chosen = i < t.bonusFoods;
            EXPECT_EQ(targets[i]->equipID, chosen ? 1 : 0) << "target " << i;
            if (chosen) ++bonus;
        }
        EXPECT_EQ(bonus, t.bonusFoods);
        EXPECT_FALSE(onBoard(targets[4].get())) << "eaten with its match";
        EXPECT_EQ(fed(), t.fed);
        EXPECT_EQ(Label::scoreVar - scoreBefore, t.score);
        const auto marks = nvtest::childrenOf<Sprite>(effects());
        ASSERT_EQ(marks.size(), static_cast<size_t>(t.bonusFoods));
        for (const Sprite* m : marks) {
            EXPECT_EQ(pictureOf(m), "gem/gem9.png");
            EXPECT_FLOAT_EQ(m->getScale(), 2.5f);
        }
        EXPECT_EQ(run("log").find("sound/Juice.ogg"), std::string::npos) << "no juice item in use";
    }
}

TEST_F(EffectsTest, JuiceSoundsOnlyWithTheJuiceItemAndItsMarksShrinkAway) {
    openQuiet();
    JuiceBlock::BONUS_FRUIT = 1;
    BlockCreator::USE_JUICE = true;
    headOfRun(kJuice);
    ready();
    pass();
    EXPECT_NE(run("log").find("sound/Juice.ogg"), std::string::npos);
    ASSERT_EQ(effects()->getChildren().size(), 1u);
    RefPtr<Node> mark(effects()->getChildren()[0]);
    frames(30);
    EXPECT_NEAR(mark->getScale(), 1.25f, 0.01f);
    frames(31);
    EXPECT_TRUE(effects()->getChildren().empty());
}

// Colour switch and big poison

TEST_F(EffectsTest, ColourSwitchGivesItsPlainNeighboursOneDrawnFood) {
    for (long seed : {1L, 2L, 3L, 4L}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        openQuiet();
        // The run ends at the top-right corner, so its other pieces are gone and
        // nothing fell when the switch is handled: (3, 3) and (4, 3) are its plain neighbours.
        place(2, 4, std::to_string(kRunFood));
        place(3, 4, std::to_string(kRunFood));
        put(4, 4, kColour, kRunFood);
        RefPtr<Block> left(at(3, 3)), below(at(4, 3)), apart(at(2, 3));
        const int apartFood = apart->fruitType;
        ready();
        srand48(seed);
        const int drawn = static_cast<int>(lrand48() % BlockCreator::NUMBER_OF_GEM);
        srand48(seed);
        pass();
        for (const RefPtr<Block>& n : {left, below}) {
            EXPECT_EQ(n->fruitType, drawn);
            EXPECT_EQ(n->gemSprite->getParent(), play->blockBatch->batchNodes[drawn]);
            EXPECT_EQ(n->gemSprite->getPosition(), n->getLocation());
            EXPECT_EQ(n->getPosition(), n->getLocation());
        }
        EXPECT_EQ(apart->fruitType, apartFood) << "not a neighbour";
    }
}

TEST_F(EffectsTest, BigPoisonEmptiesTheCountBeforeItsOwnFoodAndTheRestOfTheMatchCounts) {
    struct Case {
        int column, fed;  // where the big poison stands in a run of three 0s
    } cases[] = {{0, 3}, {1, 2}, {2, 1}};
    for (const Case& t : cases) {
        SCOPED_TRACE("big poison at column " + std::to_string(t.column));
        openQuiet();
        for (int c = 0; c < 3; ++c) place(c, 0, "0");
        put(t.column, 0, kBigPoison, 0);
        play->animals->setFruit(0, 10);
        ready();
        pass();
        EXPECT_EQ(fed(), t.fed);
        EXPECT_NE(run("log").find("sound/Poison.ogg"), std::string::npos);
    }
    openQuiet();
    Home::SoundSetting = false;
    headOfRun(kBigPoison);
    ready();
    pass();
    EXPECT_EQ(run("log").find("sound/Poison.ogg"), std::string::npos) << "silent with the sound off";
}

// Time and move foods and bombs

TEST_F(EffectsTest, TimeAndMoveFoodsAddTheirAmountToTheirCounterAndItsReadOut) {
    struct Case {
        const char* name;
        Kind kind;
        int level;  // 1 is move-limited, 2 time-limited
        int amount;  // the bonus static for foods; bombs always take one
        int timeDelta, moveDelta;
        const char* text;
    } cases[] = {
        {"time food 0", kTimeFood, 2, 0, 0, 0, "+0"},  {"time food 1", kTimeFood, 2, 1, 1, 0, "+1"},
        {"time food 2", kTimeFood, 2, 2, 2, 0, "+2"},  {"time food 3", kTimeFood, 2, 3, 3, 0, "+3"},
        {"time food 4", kTimeFood, 2, 4, 4, 0, "+4"},  {"time food 5", kTimeFood, 2, 5, 5, 0, "+5"},
        {"move food 0", kMoveFood, 1, 0, 0, 0, "+0"},  {"move food 1", kMoveFood, 1, 1, 0, 1, "+1"},
        {"move food 2", kMoveFood, 1, 2, 0, 2, "+2"},  {"move food 3", kMoveFood, 1, 3, 0, 3, "+3"},
        {"move food 4", kMoveFood, 1, 4, 0, 4, "+4"},  {"move food 5", kMoveFood, 1, 5, 0, 5, "+5"},
        {"time bomb", kTimeBomb, 2, 5, -1, 0, "-1"},   {"move bomb", kMoveBomb, 1, 5, 0, -1, "-1"},
        // The counter the level does not show still changes.
        {"move food, timed level", kMoveFood, 2, 3, 0, 3, "+3"},
        {"time bomb, move level", kTimeBomb, 1, 0, -1, 0, "-1"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        openQuiet(t.level);
        TimeBonusBlock::BONUS_TIME = t.amount;
        MoveBonusBlock::BONUS_MOVE = t.amount;
        Block* p = headOfRun(t.kind);
        BitmapLabel* bonusLabel = amountLabelOf(p);
        ASSERT_NE(bonusLabel, nullptr);
        EXPECT_EQ(bonusLabel->getString(), t.text);
        ready();
        const int time = Label::timeVar, moves = Label::moveVar;
        pass();
        EXPECT_EQ(Label::timeVar - time, t.timeDelta);
        EXPECT_EQ(Label::moveVar - moves, t.moveDelta);
        if (t.level == 1) {
            EXPECT_EQ(play->label->moveLabel->getString(), "Move: " + std::to_string(Label::moveVar));
        } else {
            EXPECT_EQ(play->label->timeLabel->getString(), "Time: " + std::to_string(Label::timeVar));
        }
    }
}

TEST_F(EffectsTest, TheAmountIsReadWhenEatenWhileTheLabelKeepsItsText) {
    openQuiet(2);
    TimeBonusBlock::BONUS_TIME = 2;
    auto* first = static_cast<TimeBonusBlock*>(put(0, 0, kTimeFood, kRunFood));
    auto* second = static_cast<TimeBonusBlock*>(put(1, 0, kTimeFood, kRunFood));
    place(2, 0, std::to_string(kRunFood));
    TimeBonusBlock::BONUS_TIME = 4;  // an upgrade bought with the pieces on the board
    ready();
    const int time = Label::timeVar;
    pass();
    EXPECT_EQ(first->bonusLabel->getString(), "+2");
    EXPECT_EQ(second->bonusLabel->getString(), "+2");
    EXPECT_EQ(Label::timeVar - time, 8) << "two foods, each adding the amount of now";
}

TEST_F(EffectsTest, ATimeBombOnTheLastUnitLeavesNoTime) {
    openQuiet(2);
    headOfRun(kTimeBomb);
    ready();
    Label::timeVar = 1;
    pass();
    EXPECT_EQ(Label::timeVar, 0);
    EXPECT_EQ(play->label->timeLabel->getString(), "Time: 0");
}

TEST_F(EffectsTest, EachAmountLabelFloatsUpFromItsCellAndLeavesWhileItsPieceLivesOn) {
    openQuiet(2);
    TimeBonusBlock::BONUS_TIME = 1;
    RefPtr<Block> a(put(0, 0, kTimeFood, kRunFood));
    RefPtr<Block> b(put(1, 0, kTimeFood, kRunFood));
    place(2, 0, std::to_string(kRunFood));
    RefPtr<BitmapLabel> la(static_cast<TimeBonusBlock*>(a.get())->bonusLabel);
    RefPtr<BitmapLabel> lb(static_cast<TimeBonusBlock*>(b.get())->bonusLabel);
    ready();
    pass();
    ASSERT_FALSE(onBoard(a.get()));
    EXPECT_FLOAT_EQ(la->getScale(), 1.0f);
    EXPECT_EQ(la->getPosition(), cell(0, 0));
    EXPECT_EQ(lb->getPosition(), cell(1, 0));
    // The end call-back holds each piece off the board until its label has gone.
    EXPECT_GT(a->referenceCount(), 1);
    frames(30);
    EXPECT_NEAR(la->getPositionY(), cell(0, 0).y + 100, 0.01f);
    EXPECT_NEAR(la->getOpacity(), 128, 2);
    frames(31);
    EXPECT_EQ(la->getParent(), nullptr);
    EXPECT_EQ(lb->getParent(), nullptr);
    EXPECT_EQ(la->getPosition(), (cell(0, 0) + Vec2{0, 200}));
    EXPECT_EQ(a->referenceCount(), 1) << "only this test holds it now";
}

// Bubble

TEST_F(EffectsTest, BubbleFreezesUpToFourPlainNeighboursDiagonalsFirst) {
    struct Cell {
        int c, r;
    };
    struct Case {
        const char* name;
        int food;  // of the run
        Cell bubble;
        std::vector<Cell> partners;  // the rest of its run, left to right
        std::vector<Cell> frozen;    // in slot order
        std::vector<Cell> notFrozen;
        int fed;
    } cases[] = {
        {"inside the board", kRunFood, {1, 2}, {{2, 2}, {3, 2}}, {{0, 1}, {2, 3}, {0, 3}, {2, 1}},
         {{0, 2}, {1, 1}, {1, 3}}, 0},
        // (1, 0) belongs to the match: frozen first, then eaten as a weak
        // frozen food that still counts once.
        {"in a corner", 0, {0, 0}, {{1, 0}, {2, 0}}, {{1, 1}, {1, 0}, {0, 1}}, {}, 3},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        openQuiet();
        RefPtr<Block> bubble(put(t.bubble.c, t.bubble.r, kBubble, t.food));
        std::vector<RefPtr<Block>> partners;
        for (const Cell& p : t.partners) {
            place(p.c, p.r, std::to_string(t.food));
            partners.emplace_back(at(p.c, p.r));
        }
        std::vector<RefPtr<Block>> frozen, notFrozen;
        for (const Cell& f : t.frozen) frozen.emplace_back(at(f.c, f.r));
        for (const Cell& f : t.notFrozen) notFrozen.emplace_back(at(f.c, f.r));
        ready();
        pass();
        for (size_t i = 0; i < frozen.size(); ++i) {
            EXPECT_EQ(frozen[i]->equipID, equip::kFrozen) << "neighbour " << i;
            EXPECT_EQ(frozen[i]->minorID, 1) << "neighbour " << i;
        }
        for (const RefPtr<Block>& n : notFrozen) EXPECT_EQ(n->equipID, equip::kPlain);
        for (const RefPtr<Block>& p : partners) EXPECT_FALSE(onBoard(p.get())) << "eaten with the bubble";
        EXPECT_EQ(fed(), t.fed);

        // One ice sprite on each frozen food, then the splash at the bubble's cell.
        const auto sprites = nvtest::childrenOf<Sprite>(effects());
        ASSERT_EQ(sprites.size(), t.frozen.size() + 1);
        for (size_t i = 0; i < sprites.size(); ++i) {
            const Vec2 where = i < t.frozen.size() ? cell(t.frozen[i].c, t.frozen[i].r) : cell(t.bubble.c, t.bubble.r);
            EXPECT_EQ(sprites[i]->getPosition(), where) << "sprite " << i;
            EXPECT_FLOAT_EQ(sprites[i]->getScale(), 1.5f);
            EXPECT_EQ(sprites[i]->getAnchorPoint(), Vec2(0.5f, 0.5f));
        }
        EXPECT_EQ(static_cast<BlizzardBlock*>(bubble.get())->animSprite, sprites[t.frozen.size() - 1]);
        RefPtr<Sprite> ice(sprites[0]);
        frames(1);
        EXPECT_EQ(pictureOf(ice.get()), "gem/iceanim/Ice1.png");
        EXPECT_EQ(pictureOf(sprites.back()), "gem/wateranim/water7.png");
        frames(31);
        EXPECT_EQ(pictureOf(ice.get()), "gem/iceanim/Ice11.png");
        EXPECT_EQ(ice->getParent(), effects());
        frames(1);  // 0.55 s: the first ice to end empties the whole layer, splash and all
        EXPECT_TRUE(effects()->getChildren().empty());
    }
}

TEST_F(EffectsTest, ABubbleWithNoPlainNeighbourFreezesNothingAndStillSplashes) {
    openQuiet();
    put(0, 0, kBubble, kRunFood);
    place(1, 0, "3p");
    place(2, 0, "3p");
    mark(0, 1, "p");
    mark(1, 1, "p");
    ready();
    pass();
    EXPECT_EQ(at(0, 0)->equipID, equip::kPoison) << "the poison from above has fallen, unfrozen";
    EXPECT_NE(run("log").find("sound/Dive.ogg"), std::string::npos);
    const auto sprites = nvtest::childrenOf<Sprite>(effects());
    ASSERT_EQ(sprites.size(), 1u);
    RefPtr<Sprite> splash(sprites[0]);
    frames(40);
    EXPECT_EQ(pictureOf(splash.get()), "gem/wateranim/water13.png");
    frames(20);  // 0.8 s and more: no call-back, the empty splash stays
    EXPECT_EQ(splash->getParent(), effects());
    EXPECT_EQ(pictureOf(splash.get()), "") << "back to its empty look";
}

// Frozen foods hit by a match

TEST_F(EffectsTest, StrongFrozenFoodsLoseOneStrengthPerPassWithSnowAndFeedNothing) {
    struct Case {
        int strength, after;  // after 0: eaten
        int fed, copies;
        bool snow;
    } cases[] = {{3, 2, 2, 2, true}, {2, 1, 2, 2, true}, {1, 0, 3, 3, false}};
    for (const Case& t : cases) {
        SCOPED_TRACE("strength " + std::to_string(t.strength));
        openQuiet();
        place(0, 0, "0f" + std::to_string(t.strength));
        place(1, 0, "0");
        place(2, 0, "0");
        RefPtr<Block> frozen(at(0, 0));
        ready();
        const size_t copiesBefore = nvtest::childrenOf<Block>(play->flyBatch).size();
        const size_t batchesBefore = nvtest::childrenOf<ParticleBatchNode>(play).size();
        const int scoreBefore = Label::scoreVar;
        pass();
        EXPECT_EQ(onBoard(frozen.get()), t.after > 0);
        if (t.after > 0) {
            EXPECT_EQ(frozen->minorID, t.after);
            EXPECT_EQ(frozen->equipID, equip::kFrozen);
            EXPECT_EQ(at(0, 0), frozen.get()) << "it stays in its cell";
        }
        EXPECT_EQ(fed(), t.fed);
        EXPECT_EQ(nvtest::childrenOf<Block>(play->flyBatch).size() - copiesBefore, static_cast<size_t>(t.copies));
        EXPECT_EQ(Label::scoreVar - scoreBefore, 3) << "every piece of the run scores";
        const auto batches = nvtest::childrenOf<ParticleBatchNode>(play);
        ASSERT_EQ(batches.size() - batchesBefore, t.snow ? 1u : 0u);
        if (t.snow) {
            ParticleBatchNode* snow = batches.back();
            EXPECT_EQ(snow->getTexture()->name(), "snowflakes.png");
            EXPECT_EQ(snow->getZOrder(), 6);
            const auto flakes = nvtest::childrenOf<ParticleSystem>(snow);
            ASSERT_EQ(flakes.size(), 1u);
            EXPECT_EQ(flakes[0]->getPosition(), cell(0, 0));
        }
    }
}

}  // namespace
