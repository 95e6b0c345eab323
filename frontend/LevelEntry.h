// A way straight into a level, skipping the home screen and the start pop-up:
// `--level N` and the driver's `level N`. Also the driver's commands that read
// and set up the board of the running play screen.
#pragma once
#include "platform/HeadlessDriver.h"

class Play;

// Launches level n and runs its play screen at once. False for a level without a record.
bool openLevelDirectly(int level);
// The play screen that is running, or null.
Play* runningPlay();
void addGameCommands(engine::HeadlessDriver& driver);
