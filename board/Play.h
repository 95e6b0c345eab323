// The play screen: the board of one level run and everything drawn around it.
// The board is a grid of pieces, column 0 at the left and row 0 at the bottom;
// at rest every cell holds a piece whose column and row name that cell.
#pragma once
#include "blocks/BlockCreator.h"
#include "board/BlockCombo.h"
#include "board/GroupList.h"
#include "platform/Layer.h"

#include <array>
#include <set>
#include <vector>

class Animal;
class Block;
class BlockBatch;
class BlockSearch;
class Label;
class PopUp;
class Tutorial;
namespace engine {
class LayerColor;
class Menu;
class Sprite;
}  // namespace engine

using BoardGrid = std::vector<std::vector<Block*>>;

// A swap as the player drags it: the piece of cell (c1, r1) onto the
// neighbouring cell (c2, r2).
struct BoardSwap {
    int c1, r1, c2, r2;
};

class Play : public engine::Layer, public BlockCreator {
public:
    // Board size, set by the switch to the play screen.
    static int BLOCKCOL;
    static int BLOCKROW;
    // The pause panel is open (or the level was left from it).
    static bool PauseGamePlay;
    // Level-run settings copied by the level launch.
    static int LEVEL_GAME;
    static int bgTheme;
    static int HewanDisplay;
    static int Hewan1FruitNeed, Hewan2FruitNeed, Hewan3FruitNeed;
    static int Hewan1FruitType, Hewan2FruitType, Hewan3FruitType;
    // The coin reward being computed.
    static int COIN;

    static engine::Scene* scene();
    static Play* create();
    ~Play() override;

    // Level run
    void callPopUp();
    void startGame();
    void reActive();
    void mainloop(float dt);
    void timeloop(float dt);
    void win();
    void gameOver();
    static void showAds(int flag);
    // The coins a win pays before the store is touched: the level's formula
    // over what was left, the score, the star and the player's standing.
    static int coinReward(int level, int left, int score, int coin, bool starNew, bool starBefore, int locker,
                          int starsAfter);

    // Pause panel
    void pauseGame();
    void resumeGame();
    void retryLevel();
    void menuCloseCallback();

    // Board geometry: the cell under a point of the play layer, x the column
    // and y the row. A point left of (or below) the first cell by more than
    // half a cell gives 100; nothing is clamped, callers test the bounds.
    static engine::Vec2 convertPosToMatrix(engine::Vec2 point);
    // Exchanges the cells of two pieces in the model; their pictures stay.
    void swapBlock(Block* a, Block* b);
    bool onBoard(int column, int row) const;

    // Set-up
    void Field();

    // Match detection. Each scan returns a list that the screen keeps: the
    // next scan of the same kind reuses it, so a warmed-up scan allocates nothing.
    BlockGroup getMatchHori(int column, int row);
    BlockGroup getMatchVerti(int column, int row);
    const GroupList& lookForMatchDuplicate();
    const GroupList& lookForMatch();

    // The moves the player has on a resting board, by the rule the swap input
    // applies; the board uses it to tell that a move is left, and players and
    // tools should ask it rather than try swaps. Each reads the board only and
    // allocates nothing.
    //
    // Whether dragging the piece of (c1, r1) onto the neighbouring cell
    // (c2, r2) would be accepted: neither piece is frozen nor a stone, and the
    // exchange puts one of the two pieces in a row or column run of three or
    // more (a run elsewhere on the board, such as strong frozen foods at rest,
    // does not count). The move and time limit is not looked at.
    bool acceptsSwap(int c1, int r1, int c2, int r2) const;
    // Calls visit(BoardSwap) for every swap acceptsSwap accepts, each pair of
    // cells once: columns from the left, rows from the bottom, the swap with
    // the right neighbour before the one with the upper. A pair that holds a
    // rainbow food is dragged from its other piece (touching the rainbow fires
    // it). Stops early when visit returns false; returns how many it visited.
    template <class Visit>
    int forEachAcceptedSwap(Visit visit) const;
    bool hasAcceptedSwap() const;
    bool rainbowStands() const;
    // A rainbow food to touch or a swap that is accepted.
    bool playerCanMove() const;
    // The board came to rest with no move after every reshuffle it allows:
    // the timer ends the level as lost.
    bool noMoveLeft() const { return noMoveLeft_; }
    // The moves or the time read 0: the level is over even before the timer's
    // next end check, so no swap or rainbow touch may play on.
    bool limitReached() const;

    // Swap input
    void onTouchesBegan(const std::vector<engine::Touch>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch>& touches) override;
    void makeSwap(Block* first, Block* second);

    // Clearing, scoring and refill
    void findAndRemoveMatch();
    void affectAbove(Block* removed);
    void addNewBlock();
    engine::Vec2 getTargetAnimationBlockPosition(Block* copy);

    // Rainbow food: eats the touched rainbow piece, then every food of slot
    // `fruit` on the board (not other rainbows, not stones), and refills.
    void useSpecialB(Block* rainbow, int fruit);

    // Possible moves and shuffle
    bool lookForPossible();
    bool matchPattern(int column, int row, engine::Vec2 anchor, const std::vector<engine::Vec2>& offsets);
    bool matchType(int column, int row, int food);
    void shuffleAllBlock();
    void useDestroyAll() {}

    // The piece of a cell may stand off it (its pictures were moved, or it
    // changed cells): the per-frame creep looks at the cell again. The creep
    // looks only at such cells, so everything that moves a board piece off
    // its cell says so here; the board's own changes all do.
    void unsettle(int column, int row);
    void unsettleAll();

    // Puts a new piece of a kind number, equip code and strength, of food
    // `fruit` (9 for a stone), on a cell while the board is at rest: for
    // scenarios and tests. False, and nothing changed, when it cannot.
    bool placePiece(int column, int row, int kind, int equip, int minor, int fruit);
    // Every cell holds a piece that stands where its cell is.
    bool atRest() const;

    const char* typeName() const override { return "Play"; }

    int fiveMatchCount = 0;
    int tripleGroupCount = 0;
    int multiGroupCount = 0;
    int tickCount = 0;
    int tickLimit = 0;
    bool refillPending = false;
    bool swapPending = false;
    bool swipeArmed = false;
    bool moving = false;
    bool boardReady = false;
    engine::Size visibleSize;
    Label* label = nullptr;
    engine::LayerColor* dimLayer = nullptr;
    engine::Vec2 touchStartCell;
    engine::Vec2 touchMoveCell;
    engine::Node* blockHolder = nullptr;
    BoardGrid board;  // board[column][row]
    BlockBatch* blockBatch = nullptr;
    BlockBatch* flyBatch = nullptr;
    Block* firstBlock = nullptr;
    Block* secondBlock = nullptr;
    Animal* animals = nullptr;
    BlockSearch* search = nullptr;
    PopUp* popUp = nullptr;
    engine::Menu* pauseMenu = nullptr;
    Tutorial* tutorial = nullptr;
    engine::Sprite* themeSprite = nullptr;
    engine::Layer* pauseLayer = nullptr;
    std::set<engine::Node*> pausedTargets;

    // Reshuffles that lead to passes that reshuffle again stop after this many.
    static constexpr int kMaxNestedShuffles = 20;

private:
    bool init();
    void eatCopy(Block* p);
    void resetTouch();
    bool creep(engine::Node* node, engine::Vec2 target);
    // Creeps a piece's pictures towards its cell; false if both stand on it.
    bool creepPiece(Block* b);
    // The eaten piece's effect on the pieces its kind reaches: its neighbours,
    // or for fire, potion and juice the first frozen, poison or plain foods.
    void fireEffect(Block* p);
    void endLevel(bool won);
    // Reshuffles unless the nested reshuffles are at their bound; false then.
    bool reshuffle();

    // Match detection into kept lists.
    void fillRun(BlockGroup& group, int column, int row, bool upwards) const;
    void scanRuns(GroupList& out);
    void scanShaped(GroupList& out);
    void offerCrossings(BlockGroup& rowRun, int row, BlockCombo& combo);
    // Either piece, both where they now stand, is in a run of three or more.
    bool eitherInRun(const Block* a, const Block* b) const;
    int visitAcceptedSwaps(bool (*onSwap)(const BoardSwap&, void*), void* context) const;

    // A pass runs inside another only through a reshuffle; this bounds that.
    int shuffleDepth_ = 0;
    bool shufflePending_ = false;
    bool bouncePending_ = false;  // a refused swap is still bouncing back
    bool noMoveLeft_ = false;
    GroupList plainScan_;
    GroupList shapedScan_;
    // One list a depth of passes nested by reshuffles.
    std::array<GroupList, kMaxNestedShuffles + 1> passGroups_;
    // The pieces a pass has eaten and the ones it keeps alive till its end, one a depth too.
    struct PassPieces {
        std::vector<Block*> handled;
        std::vector<engine::RefPtr<Block>> keep;
    };
    std::array<PassPieces, kMaxNestedShuffles + 1> passPieces_;
    // The cells the creep looks at: a bit a row, a word a column. Columns and
    // rows past these are looked at every frame.
    static constexpr size_t kMarkedSide = 16;
    std::array<uint32_t, kMarkedSide> unsettled_ = filledMarks();
    static constexpr std::array<uint32_t, kMarkedSide> filledMarks() {
        std::array<uint32_t, kMarkedSide> all{};
        all.fill(~0u);
        return all;
    }
    BlockGroup columnRun_;
};

template <class Visit>
int Play::forEachAcceptedSwap(Visit visit) const {
    return visitAcceptedSwaps([](const BoardSwap& s, void* v) -> bool { return (*static_cast<Visit*>(v))(s); },
                              &visit);
}
