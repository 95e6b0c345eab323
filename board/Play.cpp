#include "board/Play.h"

#include "board/Block.h"
#include "board/BlockBatch.h"

#include <cmath>

int Play::BLOCKCOL = 7;
int Play::BLOCKROW = 7;
bool Play::PauseGamePlay = false;

namespace {
float cellIndex(float coordinate, int gap) {
    const int half = BlockBatch::BLOCKSIZE / 2;
    const float k = (coordinate - static_cast<float>(gap) + static_cast<float>(half)) /
                    static_cast<float>(BlockBatch::BLOCKSIZE);
    return k < 0 ? 100.0f : std::floor(k);
}
}  // namespace

engine::Vec2 Play::convertPosToMatrix(engine::Vec2 point) {
    return {cellIndex(point.x, BlockBatch::GAP_X), cellIndex(point.y, BlockBatch::GAP_Y)};
}

void Play::swapBlock(Block* a, Block* b) {
    std::swap(a->column, b->column);
    std::swap(a->row, b->row);
    board[a->column][a->row] = a;
    board[b->column][b->row] = b;
}
