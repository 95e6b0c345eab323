// The small number that floats up from a time or move food when it is eaten.
#pragma once
#include "platform/BitmapLabel.h"

class BlockBatch;

// A hidden label reading the amount ("+1" for a food with `plus`, "-1" for a
// bomb), added to the batch at z 6 and retained for the piece that shows it.
engine::BitmapLabel* makeAmountLabel(int amount, bool plus, BlockBatch* batch);
