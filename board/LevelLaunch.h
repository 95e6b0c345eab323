// The launch of a level: its record becomes the level-run settings that the
// board, the generator, the read-outs and the animals read while it is played.
#pragma once

namespace LevelLaunch {

// The current level and every setting its record gives, in the launch's
// order. False, and nothing changed, for a number without a record.
bool copySettings(int level);
// What the switch to the play screen copies: the board geometry of the current level.
void copyBoardGeometry();

}  // namespace LevelLaunch
