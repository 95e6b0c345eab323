// The small number that floats up from a time or move food when it is eaten.
#pragma once
#include "platform/BitmapLabel.h"

class BlockBatch;
namespace engine {
class CallFunc;
}

// A hidden label reading the amount ("+1" for a food with `plus`, "-1" for a
// bomb), added to the batch at z 6 and retained for the piece that shows it.
engine::BitmapLabel* makeAmountLabel(int amount, bool plus, BlockBatch* batch);

// Shows the label at `at` and floats it 200 points up while it fades, over one
// second; then `done` runs (the piece's end call-back, which holds the piece).
void floatAmountLabel(engine::BitmapLabel* label, engine::Vec2 at, engine::CallFunc* done);
