// The desktop game: a window, the mouse as the touch, real sound.
#pragma once
#include "frontend/Options.h"

// Runs until the window closes or the game ends; the process exit code.
int runDesktop(const Options& options);
