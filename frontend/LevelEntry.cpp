/*
 * Starts a level without the home screen and lets a text driver inspect and change the board that
 * is being played. Starting a level fills the shared data the play scene relies on, in a fixed
 * order, and then swaps the scene. The driver's commands look up the running play screen afresh on
 * each call, so they keep no pointer to a scene that may be gone. Input is checked before the
 * board is touched, and each command answers with a string: an ok, an error or the board as JSON.
 */
#include "frontend/LevelEntry.h"

#include "blocks/Block.h"
#include "blocks/BlockBatch.h"
#include "blocks/BlockCodes.h"
#include "blocks/Label.h"
#include "board/LevelLaunch.h"
#include "board/Play.h"
#include "levels/Animal.h"
#include "levels/AnimalSingle.h"
#include "levels/Database.h"
#include "platform/Json.h"
#include "services/SavedProgress.h"

using engine::HeadlessDriver;
using engine::JsonWriter;

bool openLevelDirectly(int level) {
    // What the home screen would have loaded before the player could pick a level.
    Database::dbl.locker = SavedProgress::locker();
    // A level that can't be copied leaves the running scene in place. The settings and the
    // geometry are both set before Play::scene() builds the screen.
    if (!LevelLaunch::copySettings(level)) return false;
    LevelLaunch::copyBoardGeometry();
    engine::Director::get()->replaceSceneAtOnce(Play::scene());
    return true;
}

// Looks only at the direct children of the running scene; null means that none of them is a play
// screen.
Play* runningPlay() {
    engine::Scene* scene = engine::Director::get()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* play = dynamic_cast<Play*>(child)) return play;
    }
    return nullptr;
}

namespace {

// Writes the cells column by column, so cells[2][5] is column 2, row 5, the same order of indices
// as the cell command takes.
std::string describeBoard(const Play& play) {
    JsonWriter json;
    json.beginObject()
        .field("cols", Play::BLOCKCOL)
        .field("rows", Play::BLOCKROW)
        .field("size", BlockBatch::BLOCKSIZE)
        .field("gapX", BlockBatch::GAP_X)
        .field("gapY", BlockBatch::GAP_Y);
    json.key("cells").beginArray();
    for (const auto& column : play.board) {
        json.beginArray();
        for (const Block* b : column) {
            // An empty cell is written as null rather than left out, so the position in the array
            // remains the row.
            if (!b) {
                json.null();
                continue;
            }
            json.beginObject()
                .field("fruit", b->fruitType)
                .field("equip", b->equipID)
                .field("kind", b->classID)
                .field("minor", b->minorID)
                .endObject();
        }
        json.endArray();
    }
    json.endArray();
    json.field("score", Label::scoreVar)
        .field("ratio", Label::scoreRatio)
        .field("moves", Label::moveVar)
        .field("time", Label::timeVar)
        .field("limit", Label::labelDisplay)
        .field("boardReady", play.boardReady)
        .field("active", play.animals && play.animals->active);
    json.key("animals").beginArray();
    if (play.animals) {
        const AnimalSingle* singles[3] = {play.animals->single1, play.animals->single2, play.animals->single3};
        // There are three animal slots, and only those in use are written: with shownCount 2,
        // single3 is not read.
        for (int i = 0; i < play.animals->shownCount && i < 3; ++i) {
            json.beginObject()
                .field("fruitType", singles[i]->fruitType)
                .field("fruit", singles[i]->fruit)
                .field("maxFruit", singles[i]->maxFruit)
                .endObject();
        }
    }
    json.endArray();
    json.endObject();
    return json.str();
}

// The limits lie well inside the range of int, so the cast loses nothing. On failure out keeps its
// old value.
bool toInt(const std::string& s, int& out) {
    long long v = 0;
    if (!HeadlessDriver::parseInt(s, v) || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

// The pieces the game itself makes: each equip code comes on its own kind,
// with a strength only where the code has one, and a stone holds no food.
bool pieceTheGameMakes(int kind, int equip, int minor, int fruit) {
    // The range test comes first, so kind::carrying is asked only about codes that exist.
    if (equip < equip::kFirst || equip > equip::kLast || kind != kind::carrying(equip)) return false;
    // The highest minor for each code: a frozen food takes 1 to 3, so 4 is refused; codes other
    // than frozen, time and move take only 1.
    const int strongest = equip == equip::kFrozen                         ? 3
                          : equip == equip::kTime || equip == equip::kMove ? equip::kBomb
                                                                           : 1;
    if (minor < 1 || minor > strongest) return false;
    return equip == equip::kStone ? fruit == kStoneFood : fruit >= 0 && fruit <= 6;
}

}  // namespace

void addGameCommands(HeadlessDriver& driver) {
    driver.addCommand("level", [](const HeadlessDriver::Args& a) {
        int n = 0;
        // The count is tested before a[0] is read, so a bare "level" gets the usage text.
        if (a.size() != 1 || !toInt(a[0], n)) return HeadlessDriver::error("usage: level N");
        if (!openLevelDirectly(n)) return HeadlessDriver::error("there is no level " + a[0]);
        return HeadlessDriver::ok();
    });
    driver.addCommand("board", [](const HeadlessDriver::Args&) {
        Play* play = runningPlay();
        if (!play) return HeadlessDriver::error("no play screen is running");
        return describeBoard(*play);
    });
    driver.addCommand("cell", [](const HeadlessDriver::Args& a) {
        int v[6] = {};
        if (a.size() != 6) return HeadlessDriver::error("usage: cell C R KIND EQUIP MINOR FRUIT");
        for (int i = 0; i < 6; ++i) {
            if (!toInt(a[i], v[i])) return HeadlessDriver::error("usage: cell C R KIND EQUIP MINOR FRUIT");
        }
        // The piece is judged before the play screen is looked up, so an impossible piece gets
        // this message even when no level runs.
        if (!pieceTheGameMakes(v[2], v[3], v[4], v[5]))
            return HeadlessDriver::error("no such piece: KIND must be the kind of EQUIP (0 to 14), MINOR 1 to 3 "
                                         "for a frozen food, 1 or 2 for time and move foods, else 1, FRUIT 0 to 6 "
                                         "(9 for a stone)");
        Play* play = runningPlay();
        if (!play) return HeadlessDriver::error("no play screen is running");
        // Column and row are passed on as typed; if placePiece answers false, the command reports
        // an error.
        if (!play->placePiece(v[0], v[1], v[2], v[3], v[4], v[5]))
            return HeadlessDriver::error("the board is not at rest or the piece is not valid");
        return HeadlessDriver::ok();
    });
}
