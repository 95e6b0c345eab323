// A running scene with a batch for board pieces, shared by the blocks tests.
#pragma once
#include "blocks/Block.h"
#include "blocks/BlockBatch.h"
#include "support/HeadlessFixture.h"

namespace nvtest {

class BlockSceneFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        scene = startScene();
        batch = BlockBatch::create();
        scene->addChild(batch, 2);
        holder = engine::Node::create();
        scene->addChild(holder, 2);
    }
    // A piece kept alive by the holder node, as the board keeps its pieces.
    template <class T = Block>
    T* keep(T* piece) {
        holder->addChild(piece);
        return piece;
    }
    engine::Scene* scene = nullptr;
    BlockBatch* batch = nullptr;
    engine::Node* holder = nullptr;
};

}  // namespace nvtest
