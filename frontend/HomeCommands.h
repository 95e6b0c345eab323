// The headless driver's view of the home screen.
#pragma once
#include "platform/HeadlessDriver.h"

class Home;

// The home screen that is running, or null (also during a fade to or from it).
Home* runningHome();
// `map`: the map view's state and every level button; `social`: the scripted
// answers of the social plug-in.
void addHomeCommands(engine::HeadlessDriver& driver);
