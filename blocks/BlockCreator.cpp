#include "blocks/BlockCreator.h"

#include "blocks/BlizzardBlock.h"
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
constexpr int kFrozen = 3;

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

    Block* b = nullptr;
    switch (band) {
        case kBlizzardBand:
            b = BlizzardBlock::create(slot, batch);
            b->setEquip(4, 1);
            break;
        case kFrozenBand:
            b = Block::create(slot, batch);
            b->setEquip(kFrozen, FROZEN_STRENGTH);
            break;
        case kPoisonBand:
            b = Block::create(slot, batch);
            b->setEquip(5, 1);
            break;
        case kTimeBand:
            b = TimeBonusBlock::create(slot, batch);
            b->setEquip(6, 1);
            break;
        case kMoveBand:
            b = MoveBonusBlock::create(slot, batch);
            b->setEquip(7, 1);
            break;
        case kFireBand:
            b = FireBlock::create(slot, batch);
            b->setEquip(8, 1);
            break;
        case kPotionBand:
            b = PotionBlock::create(slot, batch);
            b->setEquip(9, 1);
            break;
        case kJuiceBand:
            b = JuiceBlock::create(slot, batch);
            b->setEquip(10, 1);
            break;
        case kTimeBombBand:
            b = TimeReduceBlock::create(slot, batch);
            b->setEquip(6, 2);
            break;
        case kMoveBombBand:
            b = MoveReduceBlock::create(slot, batch);
            b->setEquip(7, 2);
            break;
        case kColourBand:
            b = ColourBlock::create(slot, batch);
            b->setEquip(11, 1);
            break;
        case kReloadBand:
            b = ReloadBlock::create(slot, batch);
            b->setEquip(12, 1);
            break;
        default:
            b = ClearBlock::create(slot, batch);
            b->setEquip(14, 1);
            break;
    }
    return b;
}

Block* BlockCreator::getNewSpecificBlock(BlockBatch* batch, int kind) {
    const int slot = drawFoodSlot();
    // Layouts place bombs, never time or move foods: kinds 2 and 3 are the bomb classes.
    switch (kind) {
        case 1: return BlizzardBlock::create(slot, batch);
        case 2: return TimeReduceBlock::create(slot, batch);
        case 3: return MoveReduceBlock::create(slot, batch);
        case 4: return FireBlock::create(slot, batch);
        case 5: return PotionBlock::create(slot, batch);
        case 6: return JuiceBlock::create(slot, batch);
        case 7: return ColourBlock::create(slot, batch);
        case 8: return ReloadBlock::create(slot, batch);
        default: return Block::create(slot, batch);
    }
}
