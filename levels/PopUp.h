// The dialogs of a level: start, target, completion, failure and the area lock.
#pragma once
#include "platform/Node.h"

class PopUp : public engine::Node {
public:
    // The current level number, set by the level launch and read everywhere.
    static int levelDatabase;

    const char* typeName() const override { return "PopUp"; }
};
