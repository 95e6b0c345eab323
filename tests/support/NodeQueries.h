// Small look-ups into the node tree for tests of screens.
#pragma once
#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

#include <string>
#include <vector>

namespace nvtest {

inline std::string pictureOf(const engine::Sprite* s) {
    return s && s->getTexture() ? s->getTexture()->name() : std::string();
}

// The children of one type, in drawing order.
template <class T>
std::vector<T*> childrenOf(const engine::Node* parent) {
    std::vector<T*> out;
    if (!parent) return out;
    for (engine::Node* n : parent->getChildren()) {
        if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
    }
    return out;
}

}  // namespace nvtest

// A node stands at (X, Y).
#define EXPECT_AT(node, X, Y)                          \
    do {                                               \
        EXPECT_FLOAT_EQ((node)->getPositionX(), (X));  \
        EXPECT_FLOAT_EQ((node)->getPositionY(), (Y));  \
    } while (0)
