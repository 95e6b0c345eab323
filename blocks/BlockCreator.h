// Makes the pieces that enter the board: random ones for refills, with the
// running level's chances of special foods, and pieces of a given kind for
// fixed layouts. It has no state of its own; the level-run settings are its
// statics, written by the level launch and the level start pop-up.
#pragma once
#include <array>

class Block;
class BlockBatch;

class BlockCreator {
public:
    // Food slots dealt: 0 to NUMBER_OF_GEM - 1 (1 to 7).
    static int NUMBER_OF_GEM;

    // What the level allows.
    static bool USE_BLIZZARD;
    static bool USE_FROZEN;
    static bool USE_POISON;
    static bool USE_TIME_BOMB;
    static bool USE_MOVE_BOMB;
    static bool USE_CLEAR;
    // The items chosen for this level run.
    static bool USE_TIME;
    static bool USE_MOVE;
    static bool USE_FIRE;
    static bool USE_POTION;
    static bool USE_JUICE;

    // Chances in thousandths.
    static int CH_OF_BLIZZARD;
    static int CH_OF_FROZEN;
    static int FROZEN_STRENGTH;  // of a frozen food made here, 1 to 3
    static int CH_OF_POISON;
    static int CH_OF_TIME_BOMB;
    static int CH_OF_MOVE_BOMB;
    static int CH_OF_CLEAR;
    // Shared out among the chosen items by countEachItemChance.
    static int CH_OF_ITEM;
    static int CH_OF_TIME;
    static int CH_OF_MOVE;
    static int CH_OF_FIRE;
    static int CH_OF_POTION;
    static int CH_OF_JUICE;
    static int CH_OF_COLOUR;
    static int CH_OF_RELOAD;

    // The chance bands of a new piece, walked in this order.
    static constexpr int kBands = 13;
    enum Band {
        kNoBand = 0,
        kBlizzardBand, kFrozenBand, kPoisonBand, kTimeBand, kMoveBand, kFireBand, kPotionBand,
        kJuiceBand, kTimeBombBand, kMoveBombBand, kColourBand, kReloadBand, kClearBand,
    };

    // Shares CH_OF_ITEM equally among the chosen items; the others keep their chance.
    static void countEachItemChance();
    // A random piece for an empty cell, its equip code set; the caller places it.
    static Block* getNewBlock(BlockBatch* batch);
    // A piece of kind number `kind` (unknown numbers: a plain food) of a random
    // food slot, without an equip code: the layout gives that.
    static Block* getNewSpecificBlock(BlockBatch* batch, int kind);
    // A piece of kind number `number` (unknown numbers: a plain food) of food
    // `fruit`, without an equip code. Kinds 2 and 3 give the food class for
    // variant equip::kFood and the bomb class for any other.
    static Block* pieceOfKind(BlockBatch* batch, int number, int fruit, int variant);

    // The chances of the bands in band order (entry 0 is band 1).
    static std::array<int, kBands> bandChances();
    // The band a draw r falls in, each band starting where the one before ended;
    // kNoBand at or beyond the total of all bands.
    static int bandFor(int r, const std::array<int, kBands>& chances);
    // Whether the running level lets band `band` make its special food.
    static bool bandAllowed(int band);
};
