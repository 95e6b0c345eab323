// The rainbow food: touched, it eats every food of one slot on the board, each
// as a match would, but for a fixed score and with the differences below.
#include "blocks/Block.h"
#include "blocks/BlockCodes.h"
#include "blocks/BlockCreator.h"
#include "blocks/DDParticle.h"
#include "blocks/Label.h"
#include "board/BlockSearch.h"
#include "board/Play.h"
#include "levels/Animal.h"
#include "platform/Particle.h"
#include "services/Sound.h"

#include <algorithm>
#include <vector>

using namespace engine;

void Play::useSpecialB(Block* rainbow, int fruit) {
    Sound::playEffect("sound/specialEat.ogg", 1.0f);
    boardReady = false;
    Label::scoreRatio = 1;

    // The rainbow itself first, as a food of its own hidden slot; other
    // rainbows and stones are never taken. Every piece taken stays alive
    // until all are handled, whatever leaves the board meanwhile.
    std::vector<RefPtr<Block>> eaten{rainbow};
    for (const auto& column : board) {
        for (Block* b : column) {
            if (b && b->fruitType == fruit && b->equipID != equip::kRainbow && b->equipID != equip::kStone) eaten.emplace_back(b);
        }
    }

    ParticleBatchNode* stars = ParticleBatchNode::create("stars2.png", 500);
    addChild(stars, 6);

    const bool active = animals && animals->active;
    for (const RefPtr<Block>& entry : eaten) {
        // Earlier removals have moved pieces down: each is found where it now stands.
        Block* p = entry.get();
        if (!onBoard(p->column, p->row) || board[p->column][p->row] != p) continue;

        if (active) Label::scoreVar += 1;
        if (animals && p->classID == kind::kClear) animals->setFruit(p->fruitType, 0);
        // Strong frozen foods feed too: the rainbow reaches through the ice.
        if (animals) animals->addFruit(p->fruitType, 1);
        if (p->equipID == equip::kBonus) {
            if (active) Label::scoreVar += 2;
            if (animals) animals->addFruit(p->fruitType, 2);
        } else if (p->equipID == equip::kPoison) {
            if (active) Label::scoreVar -= 3;
            if (animals) animals->addFruit(p->fruitType, -3);
        }
        label->setScore(Label::scoreVar);

        DDParticle star(static_cast<int>(p->getPositionX()), static_cast<int>(p->getPositionY()), DDParticle::kFlower);
        stars->addChild(star.getParticle(stars->getTexture()));
        eatCopy(p);

        // Unlike a match, a shuffle food eaten here shuffles nothing.
        fireEffect(p);

        if (p->equipID == equip::kFrozen && (p->minorID == 2 || p->minorID == 3)) {
            // It loses one strength and stays; no snowflakes here.
            p->setEquip(equip::kFrozen, p->minorID - 1);
        } else {
            p->removeGem();
            blockHolder->removeChild(p, false);
            board[p->column][p->row] = nullptr;
            affectAbove(p);
        }
        label->updateLabel();
    }

    addNewBlock();
    tripleGroupCount = std::max(0, tripleGroupCount - 1);
    boardReady = true;
}
