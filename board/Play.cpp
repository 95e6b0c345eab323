/*
 * Runs the food-matching screen, from dealing the grid to eating, dropping and refilling pieces.
 * init builds the scene and calls Field, which fills board[column][row]; a touch picks two
 * neighbouring pieces and makeSwap exchanges them. An accepted swap sets swapPending, mainloop
 * creeps the pictures to their cells, and once nothing moves it calls findAndRemoveMatch, whose
 * refill sets refillPending and so starts the next round. The grid changes at once and the
 * pictures follow, so a piece put off its cell must be marked unsettled or the creep overlooks it.
 */
#include "board/Play.h"

#include "blocks/Block.h"
#include "blocks/BlockBatch.h"
#include "blocks/BlockCodes.h"
#include "blocks/BlockInitiator.h"
#include "blocks/DDParticle.h"
#include "blocks/Label.h"
#include "board/BlockSearch.h"
#include "board/PopUp.h"
#include "levels/Animal.h"
#include "levels/AnimalSingle.h"
#include "platform/Action.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/Menu.h"
#include "platform/Particle.h"
#include "platform/Sprite.h"
#include "services/PhoneAds.h"
#include "services/Screens.h"
#include "services/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace engine;

int Play::BLOCKCOL = 7;
int Play::BLOCKROW = 7;
bool Play::PauseGamePlay = false;
int Play::LEVEL_GAME = 1;
int Play::bgTheme = 1;
int Play::HewanDisplay = 1;
int Play::Hewan1FruitNeed = 0, Play::Hewan2FruitNeed = 0, Play::Hewan3FruitNeed = 0;
int Play::Hewan1FruitType = 0, Play::Hewan2FruitType = 1, Play::Hewan3FruitType = 2;
int Play::COIN = 100;

namespace {

struct Theme {
    const char* picture;
    const char* music;
};
// bgTheme counts from 1, so theme 3 is the water row. init clamps it to 1..11, the number of rows
// here, and the two must change together.
constexpr Theme kThemes[] = {
    {"Theme/swamp.png", "sound/swamp.ogg"},       {"Theme/jungle.png", "sound/jungle.ogg"},
    {"Theme/water.png", "sound/water.ogg"},       {"Theme/desert.png", "sound/desert.ogg"},
    {"Theme/beach.png", "sound/beach.ogg"},       {"Theme/tree.png", "sound/tree.ogg"},
    {"Theme/african.png", "sound/african.ogg"},   {"Theme/grassland.png", "sound/african.ogg"},
    {"Theme/artic.png", "sound/artic.ogg"},       {"Theme/woodland.png", "sound/tree.ogg"},
    {"Theme/snowland.png", "sound/tree.ogg"},
};

// Frozen foods above strength 1 add no food and leave no vanishing copy when a run hits them;
// findAndRemoveMatch weakens strengths 2 and 3 by one and leaves them standing. A food of strength
// 3 thus takes two weakening hits before the third one eats it.
bool strongFrozen(const Block* p) { return p->equipID == equip::kFrozen && p->minorID > 1; }


}  // namespace

// Creation

Scene* Play::scene() {
    Scene* s = Scene::create();
    if (Play* p = Play::create()) s->addChild(p);
    return s;
}

// Hands back an autoreleased screen, so the caller must give it a parent to keep it alive. When
// init fails the result is null and scene() returns a scene without it.
Play* Play::create() {
    auto* p = new Play();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

Play::~Play() {
    delete animals;
    delete search;
}

bool Play::init() {
    showAds(1);
    PhoneAds::loadInterstitialAds();
    tickLimit = 5;
    tickCount = 5;
    visibleSize = Director::get()->getVisibleSize();
    const float w = visibleSize.width, h = visibleSize.height;

    Sprite* under = Sprite::create("under_earth.png");
    under->setAnchorPoint({0, 0});
    under->setPosition(0, 0);
    addChild(under, 0);

    const Theme& theme = kThemes[std::clamp(bgTheme, 1, 11) - 1];
    themeSprite = Sprite::create(theme.picture);
    if (Sound::SoundSetting) {
        Audio& a = Director::get()->audio();
        a.playBackgroundMusic(theme.music, true);
        a.setBackgroundMusicVolume(1.3f);
    }
    themeSprite->setAnchorPoint({0, 0});
    themeSprite->setPosition(0, 880);
    addChild(themeSprite, 3);

    Sprite* bar = Sprite::create("barGame.png");
    bar->setAnchorPoint({0, 0});
    bar->setPosition(0, h - 80);
    addChild(bar, 3);
    Sprite* bar2 = Sprite::create("barGame2.png");
    bar2->setAnchorPoint({0, 0});
    bar2->setPosition(260, h - 80);
    addChild(bar2, 3);

    Field();

    dimLayer = LayerColor::create({0, 0, 0, 175});
    dimLayer->setVisible(false);
    addChild(dimLayer, 5);

    MenuItemImage* pause =
        MenuItemImage::create("button/button_pause.png", "button/button_pause_clicked.png", this, &Play::pauseGame);
    pause->setPosition(w - 50, h - 50);
    pauseMenu = Menu::create(pause);
    pauseMenu->setPosition(0, 0);
    addChild(pauseMenu, 4);
    // The pause button works only once the level run has started.
    pauseMenu->setTouchEnabled(false);

    SpriteBatchNode* cells = SpriteBatchNode::create("bgBlockCell.png", 29);
    for (int c = 0; c < BLOCKCOL; ++c) {
        for (int r = 0; r < BLOCKROW; ++r) {
            Sprite* cell = Sprite::createWithTexture(cells->getTexture());
            cell->setPosition(static_cast<float>(BlockBatch::GAP_X + c * BlockBatch::BLOCKSIZE),
                              static_cast<float>(BlockBatch::GAP_Y + r * BlockBatch::BLOCKSIZE));
            cells->addChild(cell);
        }
    }
    addChild(cells, 0);
    addChild(blockHolder, 2);

    animals = new Animal(HewanDisplay);
    animals->setMaxFruit(1, Hewan1FruitNeed);
    animals->setMaxFruit(2, Hewan2FruitNeed);
    animals->setMaxFruit(3, Hewan3FruitNeed);
    animals->setFruitType(1, Hewan1FruitType);
    animals->setFruitType(2, Hewan2FruitType);
    animals->setFruitType(3, Hewan3FruitType);
    animals->displayFruitType();
    animals->node->setPosition(w / 6, h - 350);
    addChild(animals->node, 3);

    if (!Screens::openTutorial(this, PopUp::levelDatabase, Director::get()->store())) callPopUp();
    return true;
}

// The play screen's own name for the banner switch.
void Play::showAds(int flag) { PhoneAds::hideAds(flag); }


// Set-up

void Play::Field() {
    srand48(static_cast<long>(Director::get()->wallClock()));
    refillPending = false;
    swapPending = false;
    swipeArmed = true;
    visibleSize = Director::get()->getVisibleSize();

    label = Label::create({20, visibleSize.height - 30}, {260, 0});
    addChild(label, 4);
    blockBatch = BlockBatch::create();
    addChild(blockBatch, 2);
    blockHolder = Node::create();
    blockHolder->addChild(blockBatch->effectLayer, 5);
    flyBatch = BlockBatch::create();
    addChild(flyBatch, 4);

    BlockInitiator initiator;
    const bool layout = initiator.cekHaveInitiator(LEVEL_GAME) != 0;

    // The size follows BLOCKCOL and BLOCKROW, so the level's geometry has to be copied before the
    // screen is created.
    board.assign(static_cast<size_t>(BLOCKCOL), std::vector<Block*>(static_cast<size_t>(BLOCKROW), nullptr));
    unsettleAll();
    for (int c = 0; c < BLOCKCOL; ++c) {
        for (int r = 0; r < BLOCKROW; ++r) {
            const int t = static_cast<int>(lrand48() % NUMBER_OF_GEM);
            Block* p = layout ? getNewSpecificBlock(blockBatch, initiator.getClassID(LEVEL_GAME, c, r))
                              : Block::create(t, blockBatch);
            board[c][r] = p;
            p->setLocation(c, r);
            if (layout) {
                const int equip = initiator.getEquipID(LEVEL_GAME, c, r);
                p->setEquip(equip, initiator.getMinorID(LEVEL_GAME, c, r));
                // A stone gets a food value of its own, because matchType compares foods without
                // looking at the equip.
                if (equip == equip::kStone) p->fruitType = kStoneFood;
            }
            blockHolder->addChild(p, 0, t);
        }
    }

    // A reshuffle here can make runs that the pass below eats: it needs the
    // search. The animal group comes later, so that pass feeds and scores nothing.
    search = new BlockSearch(board);

    // Redraws the foods of matched pieces until a scan finds no run. New foods can form new runs,
    // hence the repeat; the cap of 1000 rounds ends the loop where no draw can help, such as when
    // NUMBER_OF_GEM is 1.
    if (!lookForMatch().empty()) {
        for (int i = 0; i < 1000; ++i) {
            const auto groups = lookForMatchDuplicate();
            if (groups.empty()) break;
            for (const BlockGroup& g : groups) {
                for (Block* b : g) {
                    Block* p = board[b->column][b->row];
                    p->setSprite(static_cast<int>(lrand48() % NUMBER_OF_GEM));
                    p->setLocation(p->column, p->row);
                }
            }
        }
    }
    findAndRemoveMatch();
    boardReady = true;
    label->setScore(Label::scoreVar);
}

// Geometry

namespace {
// Cell centres lie at gap + index * BLOCKSIZE, hence the half cell added. With gap 50 and size
// 100, coordinate 120 gives (120 - 50 + 50) / 100 = 1.2, so cell 1. A point before the first cell
// gives 100 instead of -1, which would look like a neighbour of cell 0. Points past the last cell
// are not caught here, so callers check the range.
float cellIndex(float coordinate, int gap) {
    const int half = BlockBatch::BLOCKSIZE / 2;
    const float k = (coordinate - static_cast<float>(gap) + static_cast<float>(half)) /
                    static_cast<float>(BlockBatch::BLOCKSIZE);
    return k < 0 ? 100.0f : std::floor(k);
}
}  // namespace

Vec2 Play::convertPosToMatrix(Vec2 point) {
    return {cellIndex(point.x, BlockBatch::GAP_X), cellIndex(point.y, BlockBatch::GAP_Y)};
}

bool Play::onBoard(int column, int row) const {
    return column >= 0 && row >= 0 && column < static_cast<int>(board.size()) &&
           row < static_cast<int>(board[column].size());
}

// Exchanges two pieces in the grid alone; their pictures creep over later because both cells are
// marked. A second call with the same pieces restores the grid, which is how makeSwap takes back a
// refused swap. Neither piece may be null.
void Play::swapBlock(Block* a, Block* b) {
    std::swap(a->column, b->column);
    std::swap(a->row, b->row);
    board[a->column][a->row] = a;
    board[b->column][b->row] = b;
    unsettle(a->column, a->row);
    unsettle(b->column, b->row);
}

void Play::unsettle(int column, int row) {
    if (column < 0 || row < 0 || column >= static_cast<int>(kMarkedSide) || row >= static_cast<int>(kMarkedSide))
        return;  // beyond the marks every cell is looked at anyway
    unsettled_[static_cast<size_t>(column)] |= 1u << row;
}

void Play::unsettleAll() { unsettled_.fill(~0u); }

// Match detection

namespace {
// Stones and rainbows end a run whatever food they carry. Frozen foods do not, so they can stand
// in a run and be weakened by it.
bool breaksRun(const Block* b) { return b->equipID == equip::kStone || b->equipID == equip::kRainbow; }
}  // namespace

// Collects into g the run that starts at one cell and goes right or up. It does not look left or
// down, so the scans move the start cell along. Empty cells are skipped without ending the run.
// The result holds at least the start piece, or nothing if the start is off the board, empty, a
// stone or a rainbow.
void Play::fillRun(BlockGroup& g, int column, int row, bool upwards) const {
    g.clear();
    if (!onBoard(column, row)) return;
    Block* start = board[column][row];
    if (!start || breaksRun(start)) return;
    g.push_back(start);
    if (upwards) {
        const auto& cells = board[column];
        const int rows = std::min(BLOCKROW, static_cast<int>(cells.size()));
        for (int r = row + 1; r < rows; ++r) {
            Block* b = cells[r];
            if (!b) continue;
            if (b->fruitType != start->fruitType || breaksRun(b)) break;
            g.push_back(b);
        }
        return;
    }
    const int columns = std::min(BLOCKCOL, static_cast<int>(board.size()));
    for (int c = column + 1; c < columns; ++c) {
        if (row >= static_cast<int>(board[c].size())) break;
        Block* b = board[c][row];
        if (!b) continue;
        if (b->fruitType != start->fruitType || breaksRun(b)) break;
        g.push_back(b);
    }
}

BlockGroup Play::getMatchHori(int column, int row) {
    BlockGroup g;
    fillRun(g, column, row, false);
    return g;
}

BlockGroup Play::getMatchVerti(int column, int row) {
    BlockGroup g;
    fillRun(g, column, row, true);
    return g;
}

void Play::scanRuns(GroupList& out) {
    out.clear();
    for (int r = 0; r < BLOCKROW; ++r) {
        // A start in the last two columns cannot reach three pieces.
        for (int s = 0; s < BLOCKCOL - 2; ++s) {
            BlockGroup& g = out.add();
            fillRun(g, s, r, false);
            // Jumps past the run: for four pieces from s = 0, s becomes 3 and the loop's own step
            // goes on at 4, so the tail of the run is not reported as a second group.
            if (g.size() > 2) s += static_cast<int>(g.size()) - 1;
            else out.dropLast();
        }
    }
    for (int c = 0; c < BLOCKCOL; ++c) {
        for (int s = 0; s < BLOCKROW - 2; ++s) {
            BlockGroup& g = out.add();
            fillRun(g, c, s, true);
            if (g.size() > 2) s += static_cast<int>(g.size()) - 1;
            else out.dropLast();
        }
    }
}

const GroupList& Play::lookForMatchDuplicate() {
    scanRuns(plainScan_);
    return plainScan_;
}

void Play::offerCrossings(BlockGroup& h, int row, BlockCombo& combo) {
    // Every column run from every cell is offered, rows from the bottom. Only
    // one that reaches this row through a piece of the row run can cross it,
    // and once a crossing has grown the row run no stanza fits it any more.
    for (int vr = 0; vr <= row && vr < BLOCKROW; ++vr) {
        for (int vc = 0; vc < BLOCKCOL; ++vc) {
            if (h.size() != 3 && h.size() != 5) return;
            if (!onBoard(vc, row) || std::find(h.begin(), h.end(), board[vc][row]) == h.end()) continue;
            fillRun(columnRun_, vc, vr, true);
            combo.checkTMatch(h, columnRun_);
        }
    }
}

void Play::scanShaped(GroupList& out) {
    out.clear();
    // A crossing fills the row group with column pieces; the advance must
    // still never pass the end of the row run as it was found.
    auto advance = [](const BlockGroup& g, const BlockCombo& combo, int found) {
        // A run of four that lost its chosen piece gives 3 - 1 + 1 = 3, the same as found - 1. If
        // a crossing grew a run of three to five pieces, byRule is at least 4 and found - 1 = 2
        // wins, so the cells right of the run are still scanned.
        const int byRule = static_cast<int>(g.size()) - 1 + (combo.specialMade ? 1 : 0);
        return std::min(byRule, found - 1);
    };
    for (int r = 0; r < BLOCKROW; ++r) {
        for (int s = 0; s < BLOCKCOL - 2; ++s) {
            BlockGroup& h = out.add();
            fillRun(h, s, r, false);
            if (h.size() <= 2) {
                out.dropLast();
                continue;
            }
            const int found = static_cast<int>(h.size());
            BlockCombo combo;
            // Offered before checkMatchArray, which can take the chosen piece out of h; after
            // that, neither the size test nor the search for crossing pieces would see the run as
            // it was found.
            offerCrossings(h, r, combo);
            combo.checkMatchArray(h);
            s += advance(h, combo, found);
        }
    }
    for (int c = 0; c < BLOCKCOL; ++c) {
        for (int s = 0; s < BLOCKROW - 2; ++s) {
            BlockGroup& v = out.add();
            fillRun(v, c, s, true);
            if (v.size() <= 2) {
                out.dropLast();
                continue;
            }
            const int found = static_cast<int>(v.size());
            BlockCombo combo;
            combo.checkMatchArray(v);
            s += advance(v, combo, found);
        }
    }
}

const GroupList& Play::lookForMatch() {
    scanShaped(shapedScan_);
    return shapedScan_;
}

// Swap input

void Play::resetTouch() {
    // Runs at the start and the end of a touch, so a piece picked by an earlier touch, which may
    // have been eaten since, is not swapped by the next one.
    swipeArmed = true;
    firstBlock = nullptr;
    secondBlock = nullptr;
    for (auto& column : board) {
        for (Block* b : column) {
            if (b) b->stopAnimateBlock();
        }
    }
}

void Play::onTouchesEnded(const std::vector<Touch>&) { resetTouch(); }

void Play::onTouchesBegan(const std::vector<Touch>& touches) {
    resetTouch();
    for (auto& column : board) {
        for (Block* b : column) {
            if (b) b->animating = false;
        }
    }
    if (touches.empty()) return;
    touchStartCell = convertPosToMatrix(convertToNodeSpace(touches[0].location));
    const int c = static_cast<int>(touchStartCell.x), r = static_cast<int>(touchStartCell.y);
    if (c < 0 || c >= BLOCKCOL || r < 0 || r >= BLOCKROW || !onBoard(c, r)) return;
    if (!boardReady) return;
    Block* p = board[c][r];
    if (!p) return;
    if (p->equipID != equip::kFrozen && p->equipID != equip::kStone) {
        firstBlock = p;
        p->startAnimateBlock();
    }
    if (p->equipID == equip::kRainbow && !limitReached()) {
        useSpecialB(p, static_cast<int>(lrand48() % NUMBER_OF_GEM));
        boardReady = false;
        // The rainbow has been eaten: the rest of this touch must not swap it.
        firstBlock = nullptr;
    }
}

void Play::onTouchesMoved(const std::vector<Touch>& touches) {
    if (touches.empty()) return;
    touchMoveCell = convertPosToMatrix(convertToNodeSpace(touches[0].location));
    const float dc = touchMoveCell.x - touchStartCell.x, dr = touchMoveCell.y - touchStartCell.y;
    // One cell sideways, up or down from where the touch began; diagonals and longer jumps are
    // ignored. The indexes are whole numbers from floor, so comparing these floats for equality is
    // exact.
    const bool neighbour = (dr == 0 && (dc == 1 || dc == -1)) || (dc == 0 && (dr == 1 || dr == -1));
    if (!neighbour) return;
    const int c = static_cast<int>(touchMoveCell.x), r = static_cast<int>(touchMoveCell.y);
    if (c < 0 || c >= BLOCKCOL || r < 0 || r >= BLOCKROW || !onBoard(c, r)) return;
    if (!firstBlock || !boardReady) return;
    secondBlock = board[c][r];
    if (!secondBlock) return;
    secondBlock->startAnimateBlock();
    // swipeArmed allows one swap per touch: further moves of the finger find it false until
    // resetTouch sets it again.
    if (swipeArmed && secondBlock->equipID != equip::kFrozen && secondBlock->equipID != equip::kStone) {
        makeSwap(firstBlock, secondBlock);
        swipeArmed = false;
    }
}

// The end check runs only every 0.2 s; a touch slipped in before it must
// not play past the limit.
bool Play::limitReached() const {
    return (Label::labelDisplay == 0 && Label::moveVar <= 0) || (Label::labelDisplay == 1 && Label::timeVar <= 0);
}

// Tries the swap on the grid first, because eitherInRun has to read the board as it would be
// afterwards. An accepted swap is left for mainloop to slide and eat, and costs a move in levels
// counted by moves; a refused one is shown as a bounce and costs nothing.
void Play::makeSwap(Block* a, Block* b) {
    Label::scoreRatio = 1;
    swapBlock(a, b);
    const Vec2 pa = a->gemSprite ? a->gemSprite->getPosition() : a->getPosition();
    const Vec2 pb = b->gemSprite ? b->gemSprite->getPosition() : b->getPosition();
    // Only a run through one of the two moved pieces accepts the swap: a board
    // at rest can hold a run of strong frozen foods that its passes never eat.
    const bool accepted = !limitReached() && eitherInRun(a, b);
    if (accepted) {
        swapPending = true;
        // Closed at once, not at the next creep: an end check later in this
        // frame must wait for this swap's cascade to be eaten and counted.
        boardReady = false;
        if (Label::labelDisplay == 0) {
            Label::moveVar = std::max(0, Label::moveVar - 1);
            label->setMove(Label::moveVar);
        }
        return;
    }
    setTouchEnabled(false);
    // The creep must be off during the bounce: it pulls pictures towards their grid cells and
    // would work against the actions.
    unschedule(&Play::mainloop);
    bouncePending_ = true;
    a->stopAnimateBlock();
    b->stopAnimateBlock();
    a->runAction(Sequence::create(MoveTo::create(0.2, pb), MoveTo::create(0.2, pa)));
    b->runAction(Sequence::create(MoveTo::create(0.2, pa), MoveTo::create(0.2, pb)));
    if (a->gemSprite) a->gemSprite->runAction(Sequence::create(MoveTo::create(0.2, pb), MoveTo::create(0.2, pa)));
    if (b->gemSprite) b->gemSprite->runAction(Sequence::create(MoveTo::create(0.2, pa), MoveTo::create(0.2, pb)));
    // The end of the bounce is timed on the screen itself, so that nothing
    // done to a piece's picture can lose the call that reopens the board.
    runAction(Sequence::create(DelayTime::create(0.4), CallFunc::create(this, &Play::reActive)));
    // The grid is put back at once, while the pictures take 0.2 s out and 0.2 s home. pa and pb
    // were read before either picture moved, so both end where they started.
    swapBlock(a, b);
}

void Play::reActive() {
    bouncePending_ = false;
    // The bounce moved pictures by actions, while the creep was off.
    unsettleAll();
    // With no active animals the touches and the creep are left switched off here.
    if (!animals || !animals->active) return;
    setTouchEnabled(true);
    schedule(&Play::mainloop, 0.01f);
}

// Clearing, scoring and refill

void Play::eatCopy(Block* p) {
    const bool flies = animals && animals->checkFruitTypeID(p->fruitType);
    BlockBatch* into = flies ? flyBatch : blockBatch;
    Block* copy = Block::create(p->fruitType, into);
    copy->setLocation(p->column, p->row);
    into->addChild(copy, 2);
    Sprite* pic = copy->gemSprite;
    if (!pic) return;
    // The copy has no use once it has vanished: it goes, so that long runs
    // do not pile up thousands of invisible sprites.
    auto gone = CallFunc::create([keep = RefPtr<Block>(copy)] {
        keep->removeGem();
        keep->removeFromParentAndCleanup(true);
    });
    if (flies) {
        pic->runAction(EaseExponentialOut::create(MoveTo::create(0.5, getTargetAnimationBlockPosition(copy))));
        // Removal hangs on the 0.8 s shrink, not on the 0.5 s flight, so the copy is still there
        // when the flight ends. The captured RefPtr keeps it alive until the callback runs.
        pic->runAction(Sequence::create(ScaleTo::create(0.8, 0), gone));
    } else {
        pic->runAction(Sequence::create(ScaleTo::create(0.5, 0), gone));
    }
}

// One pass: find the groups, score and eat their pieces, let the columns fall, refill, then check
// that a move is left. New pieces may form further runs, which the next pass eats once mainloop
// sees them at rest.
void Play::findAndRemoveMatch() {
    const bool active = animals && animals->active;
    // A reshuffle runs a pass inside this one: each depth keeps its own groups.
    GroupList& groups = passGroups_[static_cast<size_t>(std::clamp(shuffleDepth_, 0, kMaxNestedShuffles))];
    scanShaped(groups);
    // Cleared before any reshuffle below, so a true set by a nested pass survives to the end of
    // this one.
    noMoveLeft_ = false;
    // Longer cascades pay more. makeSwap sets the ratio to 1; a pass with one group makes it 2, so
    // a piece scores 2 / 2 = 1, and the end of the pass makes it 3. A second pass with one group
    // makes it 4 and a piece scores 2. The integer division drops halves.
    Label::scoreRatio += static_cast<int>(groups.size());
    if (groups.size() > 3) ++multiGroupCount;
    if (groups.size() == 3) ++tripleGroupCount;

    // A piece can stand in two groups; it is eaten once, and every piece
    // taken off the board stays alive until the pass is over. The lists are
    // the depth's own and keep their room from pass to pass.
    PassPieces& pieces = passPieces_[static_cast<size_t>(std::clamp(shuffleDepth_, 0, kMaxNestedShuffles))];
    std::vector<Block*>& handled = pieces.handled;
    std::vector<RefPtr<Block>>& keep = pieces.keep;
    handled.clear();
    keep.clear();
    for (const BlockGroup& g : groups) {
        Sound::playEffect("sound/eat.ogg", 1.0f);
        if (g.size() == 5) ++fiveMatchCount;
        for (Block* p : g) {
            if (std::find(handled.begin(), handled.end(), p) != handled.end()) continue;
            handled.push_back(p);
            // The piece must still be the one its cell holds. If something earlier in this pass
            // took it off the board, removing it again would empty another piece's cell and drop
            // the column once too often.
            if (!onBoard(p->column, p->row) || board[p->column][p->row] != p) continue;
            keep.emplace_back(p);
            if (active) Label::scoreVar += Label::scoreRatio / 2;
            if (animals && p->classID == kind::kClear) animals->setFruit(p->fruitType, 0);
            if (animals && !strongFrozen(p)) animals->addFruit(p->fruitType, 1);
            if (p->equipID == equip::kBonus) {
                if (active) Label::scoreVar += Label::scoreRatio / 2;
                if (animals) animals->addFruit(p->fruitType, 2);
            } else if (p->equipID == equip::kPoison) {
                // At ratio 4 a poisoned piece earns 2 and loses 4, a net of -2; the animals' count
                // for its food is given 1 and then -3.
                if (active) Label::scoreVar -= Label::scoreRatio;
                if (animals) animals->addFruit(p->fruitType, -3);
            }
            label->setScore(Label::scoreVar);
            if (!strongFrozen(p)) eatCopy(p);

            // Shuffling in the middle of a pass would deal over its holes: note it for after the refill.
            if (p->classID == kind::kReload) shufflePending_ = true;
            // Fired while the piece still stands in its cell: the neighbour search goes by its
            // column and row, and affectAbove would already have moved the pieces above.
            fireEffect(p);

            // The continue below skips the removal, so the weakened food stays in its cell. By
            // then it has scored and fired its effect.
            if (p->equipID == equip::kFrozen && (p->minorID == 2 || p->minorID == 3)) {
                p->setEquip(equip::kFrozen, p->minorID - 1);
                ParticleBatchNode* snow = ParticleBatchNode::create("snowflakes.png", 500);
                addChild(snow, 6);
                DDParticle flake(static_cast<int>(p->getPositionX()), static_cast<int>(p->getPositionY()), 1);
                snow->addChild(flake.getParticle(snow->getTexture()));
                label->updateLabel();
                continue;
            }
            p->removeGem();
            blockHolder->removeChild(p, false);
            // affectAbove overwrites this cell if a piece stands above; for the top piece this
            // null is what leaves the hole that addNewBlock fills.
            board[p->column][p->row] = nullptr;
            affectAbove(p);
            label->updateLabel();
        }
    }
    bool refills = false;
    // Counted before addNewBlock fills the holes. A refilled board is not at rest yet, so the
    // check for a real move waits for a later pass.
    for (const auto& column : board) refills = refills || std::count(column.begin(), column.end(), nullptr) > 0;
    addNewBlock();
    bool shuffled = false;
    if (shufflePending_) {
        shufflePending_ = false;
        shuffled = reshuffle();
    } else if (groups.empty() && !lookForPossible() && fiveMatchCount <= 0 && tripleGroupCount <= 0 &&
               multiGroupCount <= 0) {
        shuffled = reshuffle();
    }
    // The search above counts moves that need a frozen food to slide or pass
    // through a stone, and the counters switch it off for good: a board about
    // to rest must still leave the player a real move, or be dealt anew.
    if (!shuffled && !refills && !playerCanMove() && !reshuffle()) {
        // reshuffle is tried last and returns false at the depth limit, so this is reached when no
        // further deal is allowed.
        noMoveLeft_ = true;
        NV_LOG_WARN("the board has no move left after %d reshuffles; the level ends as lost", shuffleDepth_);
    }
    fiveMatchCount = std::min(fiveMatchCount, 9);
    tripleGroupCount = std::min(tripleGroupCount, 9);
    multiGroupCount = std::min(multiGroupCount, 9);
    Label::scoreRatio += 1;
    // The pass is over: the pieces it took off the board may go.
    keep.clear();
}

void Play::fireEffect(Block* p) {
    // Slots 1 to 4 first take the plain neighbours. Fire, potion and juice then search the whole
    // board and write from slot 1 up, replacing neighbours; slot 5 is filled by these searches
    // alone. A slot that nothing filled is still null when equipEffect gets it. Slot 0 stays
    // unused so that the indexes match the output numbers.
    Block* slot[6] = {};
    search->getBesideBlock(p, &slot[1], &slot[2], &slot[3], &slot[4]);
    switch (p->classID) {
        case kind::kFire:
            if (USE_FIRE) Sound::playEffect("sound/Fire.ogg");
            search->getFromAllBlock(equip::kFrozen, &slot[1], &slot[2], &slot[3], &slot[4], &slot[5]);
            break;
        case kind::kPotion:
            if (USE_POTION) Sound::playEffect("sound/Potion.ogg");
            search->getFromAllBlock(equip::kPoison, &slot[1], &slot[2], &slot[3], &slot[4], &slot[5]);
            break;
        case kind::kJuice:
            search->getFromAllBlock(equip::kPlain, &slot[1], &slot[2], &slot[3], &slot[4], &slot[5]);
            break;
        default: break;
    }
    p->equipEffect(slot[1], slot[2], slot[3], slot[4], slot[5], label);
    p->equipAnimation();
}

// Lowers the pieces above one removed cell by one row. With rows 0 to 4 holding A to E, removing B
// leaves A, C, D, E and an empty row 4. It runs once per removed piece, so a piece above three
// removed ones comes down three rows. The pictures stay behind and creep after the grid.
void Play::affectAbove(Block* removed) {
    const int c = removed->column;
    if (c < 0 || c >= static_cast<int>(board.size())) return;
    auto& column = board[c];
    for (int i = removed->row + 1; i < static_cast<int>(column.size()); ++i) {
        if (Block* b = column[i]) {
            b->row -= 1;
            column[i - 1] = b;
            column[i] = nullptr;
            unsettle(c, i - 1);
        }
    }
}

void Play::addNewBlock() {
    for (int c = 0; c < static_cast<int>(board.size()); ++c) {
        // k queues the new pieces of one column above each other: with BLOCKSIZE 100 the first
        // starts at (3 + 6) * 101 = 909 and the next at 1010.
        int k = 3;
        for (int r = 0; r < static_cast<int>(board[c].size()); ++r) {
            if (board[c][r]) continue;
            const int t = static_cast<int>(lrand48() % NUMBER_OF_GEM);
            Block* q = getNewBlock(blockBatch);
            q->setLocation(c, r);
            blockHolder->addChild(q, 0, t);
            board[c][r] = q;
            const float y = static_cast<float>((k + 6) * (BlockBatch::BLOCKSIZE + 1));
            if (q->gemSprite) q->gemSprite->setPosition(q->getPositionX(), y);
            q->setPosition(q->getPositionX(), y);
            unsettle(c, r);
            // Makes mainloop run another pass once the new pieces have landed, which keeps a
            // cascade going until a pass leaves no hole.
            refillPending = true;
            ++k;
        }
    }
}

Vec2 Play::getTargetAnimationBlockPosition(Block* q) {
    if (!animals) return {};
    AnimalSingle* singles[3] = {animals->single1, animals->single2, animals->single3};
    for (AnimalSingle* a : singles) {
        if (a && a->fruitType == q->fruitType)
            return {a->position.x + 50, animals->node->getPositionY() + 100};
    }
    return {};
}

// Returns whether the node moved. With the node at (50, 100) and the target at (60, 90), y takes
// 10 of the 14 steps and lands, and x gets the remaining 4 and goes to 54. A distance of 2.3 costs
// 3 steps.
bool Play::creep(Node* node, Vec2 target) {
    // Up to 14 one-point steps, vertical first. Positions off the whole
    // points land on the target instead of stepping past it for ever.
    Vec2 p = node->getPosition();
    int steps = 14;
    bool moved = false;
    auto approach = [&steps, &moved](float& v, float to) {
        const float d = to - v;
        if (d == 0 || steps == 0) return;
        const float reach = static_cast<float>(steps);
        if (std::fabs(d) <= reach) {
            steps -= static_cast<int>(std::ceil(std::fabs(d)));
            v = to;
        } else {
            v += d > 0 ? reach : -reach;
            steps = 0;
        }
        moved = true;
    };
    approach(p.y, target.y);
    approach(p.x, target.x);
    if (moved) node->setPosition(p);
    return moved;
}

bool Play::creepPiece(Block* b) {
    if (!b) return false;
    // A creep moves a picture exactly when it stands off the cell.
    const Vec2 target = b->getLocation();
    bool moved = false;
    // The picture and the piece's own node creep separately, each with its own 14 steps, and the
    // cell stays marked until neither has to move.
    if (b->gemSprite && b->gemSprite->getPosition() != target && creep(b->gemSprite, target)) moved = true;
    if (b->getPosition() != target && creep(b, target)) moved = true;
    return moved;
}

void Play::mainloop(float) {
    moving = false;
    // Most pieces stand on their cells most frames: only the cells marked
    // unsettled are looked at, and a cell whose piece has arrived is unmarked.
    for (size_t c = 0; c < board.size(); ++c) {
        auto& column = board[c];
        if (c >= kMarkedSide || column.size() > kMarkedSide) {
            for (Block* b : column) {
                if (creepPiece(b)) moving = true;
            }
            continue;
        }
        uint32_t& marks = unsettled_[c];
        // Drops marks for rows the column does not have, which unsettleAll sets too: 7 rows leave
        // the mask 127. Without this the loop below would read past the column.
        marks &= (1u << column.size()) - 1;
        // bits is a copy that loses its lowest set bit on each round, so clearing a mark inside
        // the loop does not disturb the walk.
        for (uint32_t bits = marks; bits; bits &= bits - 1) {
            const int r = __builtin_ctz(bits);
            if (creepPiece(column[static_cast<size_t>(r)])) moving = true;
            else marks &= ~(1u << r);
        }
    }
    // At most one pass runs per frame, and not before a frame in which nothing moved, so runs are
    // eaten when their pieces stand in their cells.
    if (refillPending && !moving) {
        refillPending = false;
        findAndRemoveMatch();
    } else if (swapPending && !moving) {
        swapPending = false;
        findAndRemoveMatch();
    }
    // Worked out after the pass, because the pass may have set refillPending again.
    boardReady = !moving && !refillPending && !swapPending;
}

// Possible moves and shuffle

bool Play::matchType(int column, int row, int food) {
    if (column < 0 || row < 0 || column >= BLOCKCOL || row >= BLOCKROW || !onBoard(column, row)) return false;
    const Block* b = board[column][row];
    // Compares the food alone; the equip is not looked at, so a frozen food counts. Cells that are
    // empty or off the board give false, which spares matchPattern its own edge checks.
    return b && b->fruitType == food;
}

bool Play::matchPattern(int column, int row, Vec2 anchor, const std::vector<Vec2>& offsets) {
    const Block* p = onBoard(column, row) ? board[column][row] : nullptr;
    // A stone is never one of the three, whatever its food.
    if (!p || p->equipID == equip::kStone) return false;
    const int f = p->fruitType;
    if (!matchType(column + static_cast<int>(anchor.x), row + static_cast<int>(anchor.y), f)) return false;
    for (const Vec2& o : offsets) {
        if (matchType(column + static_cast<int>(o.x), row + static_cast<int>(o.y), f)) return true;
    }
    return false;
}

bool Play::lookForPossible() {
    // Offsets count from the left or lower piece of a pair. For equal foods at c and c + 1, a
    // third reaches c - 1 from {-2, 0}, {-1, -1} or {-1, 1}, and c + 2 from the other three. The
    // gap lists fill the cell between two equal foods that stand two apart.
    static const std::vector<Vec2> pairRow{{-2, 0}, {-1, -1}, {-1, 1}, {2, -1}, {2, 1}, {3, 0}};
    static const std::vector<Vec2> gapRow{{1, -1}, {1, 1}};
    static const std::vector<Vec2> pairColumn{{0, -2}, {-1, -1}, {1, -1}, {-1, 2}, {1, 2}, {0, 3}};
    static const std::vector<Vec2> gapColumn{{-1, 1}, {1, 1}};
    for (int c = 0; c < BLOCKCOL; ++c) {
        for (int r = 0; r < BLOCKROW; ++r) {
            if (matchPattern(c, r, {1, 0}, pairRow) || matchPattern(c, r, {2, 0}, gapRow) ||
                matchPattern(c, r, {0, 1}, pairColumn) || matchPattern(c, r, {0, 2}, gapColumn))
                return true;
        }
    }
    return false;
}

bool Play::reshuffle() {
    if (shuffleDepth_ >= kMaxNestedShuffles) return false;
    shuffleAllBlock();
    return true;
}

void Play::shuffleAllBlock() {
    // The pass at the end can find the new board without a move and come back here one level
    // deeper; shuffleDepth_ stops that recursion and also picks the storage of the nested pass.
    if (shuffleDepth_ >= kMaxNestedShuffles) {
        NV_LOG_WARN("the board found no possible move after %d reshuffles; leaving it as it is", shuffleDepth_);
        return;
    }
    ++shuffleDepth_;
    pauseSchedulerAndActions();
    for (int c = 0; c < static_cast<int>(board.size()); ++c) {
        for (int r = 0; r < static_cast<int>(board[c].size()); ++r) {
            // Drawn before the skip, so empty cells and stones use up a number too and a deal
            // takes one draw per cell.
            const long draw = lrand48();
            Block* p = board[c][r];
            if (!p || p->equipID == equip::kStone) continue;
            if (p->equipSprite) p->setPosition(0, 0);
            p->setSprite(static_cast<int>(draw % NUMBER_OF_GEM));
            if (p->equipID == equip::kRainbow && p->gemSprite) p->gemSprite->setScale(0);
            if (p->gemSprite) p->gemSprite->setPosition(0, 0);
            // The pictures now stand at (0, 0); without the mark the creep would leave them there.
            unsettle(c, r);
        }
    }
    resumeSchedulerAndActions();
    findAndRemoveMatch();
    --shuffleDepth_;
}

// Scenario pieces

bool Play::atRest() const {
    for (const auto& column : board) {
        for (const Block* b : column) {
            if (!b || b->getPosition() != b->getLocation()) return false;
            if (b->gemSprite && b->gemSprite->getPosition() != b->getLocation()) return false;
        }
    }
    return true;
}

bool Play::placePiece(int column, int row, int kind, int equip, int minor, int fruit) {
    const bool stone = equip == equip::kStone;
    const bool validKind = kind::known(kind);
    // A stone must come with kStoneFood and other pieces with a food from 0 to kSlots - 1; a
    // mismatch is refused before anything changes.
    const bool validFruit = stone ? fruit == kStoneFood : fruit >= 0 && fruit < BlockBatch::kSlots;
    if (!onBoard(column, row) || !validKind || equip < equip::kFirst || equip > equip::kLast || !validFruit) return false;
    if (!boardReady || moving || refillPending || swapPending || !atRest()) return false;
    Block* old = board[column][row];
    // A stone keeps a hidden food picture of a real slot, like a dealt one.
    Block* p = pieceOfKind(blockBatch, kind, stone ? 0 : fruit, minor);
    p->setLocation(column, row);
    p->setEquip(equip, minor);
    if (stone) p->fruitType = kStoneFood;
    if (old) {
        old->removeGem();
        // Removing the child can free the old piece, so old must not be used after this.
        blockHolder->removeChild(old, true);
    }
    board[column][row] = p;
    blockHolder->addChild(p, 0);
    // Marks the cell for the creep but requests no pass, so a run made by this piece waits until a
    // later pass scans the board.
    unsettle(column, row);
    return true;
}
