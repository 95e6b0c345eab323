#include "blocks/BlockCreator.h"

#include "blocks/BlizzardBlock.h"
#include "blocks/BlockCodes.h"
#include "blocks/ClearBlock.h"
#include "blocks/ColourBlock.h"
#include "blocks/FireBlock.h"
#include "blocks/JuiceBlock.h"
#include "blocks/MoveBonusBlock.h"
#include "blocks/MoveReduceBlock.h"
#include "blocks/PotionBlock.h"
#include "blocks/ReloadBlock.h"
#include "blocks/TimeBonusBlock.h"
#include "blocks/TimeReduceBlock.h"
#include "levels/Database.h"

#include <cstdlib>

int BlockCreator::NUMBER_OF_GEM = 5;

bool BlockCreator::USE_BLIZZARD = true;
bool BlockCreator::USE_FROZEN = true;
bool BlockCreator::USE_POISON = true;
bool BlockCreator::USE_TIME_BOMB = false;
bool BlockCreator::USE_MOVE_BOMB = false;
bool BlockCreator::USE_CLEAR = false;
bool BlockCreator::USE_TIME = false;
bool BlockCreator::USE_MOVE = false;
bool BlockCreator::USE_FIRE = false;
bool BlockCreator::USE_POTION = false;
bool BlockCreator::USE_JUICE = false;

int BlockCreator::CH_OF_BLIZZARD = 20;
int BlockCreator::CH_OF_FROZEN = 20;
int BlockCreator::FROZEN_STRENGTH = 2;
int BlockCreator::CH_OF_POISON = 20;
int BlockCreator::CH_OF_TIME_BOMB = 20;
int BlockCreator::CH_OF_MOVE_BOMB = 20;
int BlockCreator::CH_OF_CLEAR = 75;
int BlockCreator::CH_OF_ITEM = 50;
int BlockCreator::CH_OF_TIME = 20;
int BlockCreator::CH_OF_MOVE = 20;
int BlockCreator::CH_OF_FIRE = 20;
int BlockCreator::CH_OF_POTION = 20;
int BlockCreator::CH_OF_JUICE = 20;
int BlockCreator::CH_OF_COLOUR = 30;
int BlockCreator::CH_OF_RELOAD = 5;

namespace {
// What each band's piece carries, in band order; a frozen food's strength is
// the level's FROZEN_STRENGTH instead.
struct BandPiece {
    int equip, minor;
};
constexpr BandPiece kBandPieces[BlockCreator::kBands] = {
    {equip::kBubble, 1},           // kBlizzardBand
    {equip::kFrozen, 1},           // kFrozenBand
    {equip::kPoison, 1},           // kPoisonBand
    {equip::kTime, equip::kFood},  // kTimeBand
    {equip::kMove, equip::kFood},  // kMoveBand
    {equip::kFire, 1},             // kFireBand
    {equip::kPotion, 1},           // kPotionBand
    {equip::kJuice, 1},            // kJuiceBand
    {equip::kTime, equip::kBomb},  // kTimeBombBand
    {equip::kMove, equip::kBomb},  // kMoveBombBand
    {equip::kColour, 1},           // kColourBand
    {equip::kShuffle, 1},          // kReloadBand
    {equip::kBigPoison, 1},        // kClearBand
};

int drawFoodSlot() {
    // A level never deals fewer than one food; guard the division all the same.
    const long slots = BlockCreator::NUMBER_OF_GEM > 0 ? BlockCreator::NUMBER_OF_GEM : 1;
    return static_cast<int>(lrand48() % slots);
}
}  // namespace

void BlockCreator::countEachItemChance() {
    bool* const flags[] = {&USE_TIME, &USE_MOVE, &USE_FIRE, &USE_POTION, &USE_JUICE};
    int* const chances[] = {&CH_OF_TIME, &CH_OF_MOVE, &CH_OF_FIRE, &CH_OF_POTION, &CH_OF_JUICE};
    int chosen = 0;
    for (bool* f : flags) chosen += *f ? 1 : 0;
    if (chosen == 0) return;
    // Items not chosen keep their last chance: their bands still take room and give plain foods.
    for (int i = 0; i < 5; ++i) {
        if (*flags[i]) *chances[i] = CH_OF_ITEM / chosen;
    }
}

std::array<int, BlockCreator::kBands> BlockCreator::bandChances() {
    return {CH_OF_BLIZZARD, CH_OF_FROZEN,    CH_OF_POISON,    CH_OF_TIME,   CH_OF_MOVE,
            CH_OF_FIRE,     CH_OF_POTION,    CH_OF_JUICE,     CH_OF_TIME_BOMB,
            CH_OF_MOVE_BOMB, CH_OF_COLOUR,   CH_OF_RELOAD,    CH_OF_CLEAR};
}

int BlockCreator::bandFor(int r, const std::array<int, kBands>& chances) {
    int total = 0;
    for (int i = 0; i < kBands; ++i) {
        total += chances[static_cast<size_t>(i)];
        if (r < total) return i + 1;
    }
    return kNoBand;
}

bool BlockCreator::bandAllowed(int band) {
    const int level = Database::levelDatabase;
    switch (band) {
        case kBlizzardBand: return USE_BLIZZARD;
        case kFrozenBand: return USE_FROZEN;
        case kPoisonBand: return USE_POISON;
        case kTimeBand: return USE_TIME;
        case kMoveBand: return USE_MOVE;
        case kFireBand: return USE_FIRE;
        case kPotionBand: return USE_POTION;
        case kJuiceBand: return USE_JUICE;
        case kTimeBombBand: return USE_TIME_BOMB;
        case kMoveBombBand: return USE_MOVE_BOMB;
        case kColourBand: return level > 208;
        case kReloadBand: return level >= 121 && level <= 144;
        case kClearBand: return USE_CLEAR;
        default: return false;
    }
}

Block* BlockCreator::getNewBlock(BlockBatch* batch) {
    const int slot = drawFoodSlot();
    const int r = static_cast<int>(lrand48() % 1000);
    countEachItemChance();
    const int band = bandFor(r, bandChances());
    // A band the level does not allow gives a plain food, never the next band's piece.
    if (!bandAllowed(band)) return Block::create(slot, batch);

    // The class is the kind that carries the band's equip code.
    const BandPiece& piece = kBandPieces[static_cast<size_t>(band - 1)];
    const int minor = band == kFrozenBand ? FROZEN_STRENGTH : piece.minor;
    Block* b = pieceOfKind(batch, kind::carrying(piece.equip), slot, minor);
    b->setEquip(piece.equip, minor);
    return b;
}

Block* BlockCreator::getNewSpecificBlock(BlockBatch* batch, int kind) {
    const int slot = drawFoodSlot();
    // A layout knows the kinds up to the reload food; any other number there is a plain food.
    if (kind == ::kind::kClear) return Block::create(slot, batch);
    // Layouts place bombs, never time or move foods: kinds 2 and 3 are the bomb classes.
    return pieceOfKind(batch, kind, slot, equip::kBomb);
}

Block* BlockCreator::pieceOfKind(BlockBatch* batch, int number, int fruit, int variant) {
    const bool food = variant == equip::kFood;
    switch (number) {
        case kind::kBlizzard: return BlizzardBlock::create(fruit, batch);
        case kind::kTime:
            if (food) return TimeBonusBlock::create(fruit, batch);
            return TimeReduceBlock::create(fruit, batch);
        case kind::kMove:
            if (food) return MoveBonusBlock::create(fruit, batch);
            return MoveReduceBlock::create(fruit, batch);
        case kind::kFire: return FireBlock::create(fruit, batch);
        case kind::kPotion: return PotionBlock::create(fruit, batch);
        case kind::kJuice: return JuiceBlock::create(fruit, batch);
        case kind::kColour: return ColourBlock::create(fruit, batch);
        case kind::kReload: return ReloadBlock::create(fruit, batch);
        case kind::kClear: return ClearBlock::create(fruit, batch);
        default: return Block::create(fruit, batch);
    }
}
