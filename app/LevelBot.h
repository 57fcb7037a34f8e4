// LevelBot: plays a level as well as it can find by steering, and reports what that is worth.
//
// A plan is a list of lanes (sideways offsets), each held from an `along` of the track on; the
// headless runner steers to them with the stick, as a player holding a key would. The game is
// deterministic, so the bot searches by forking: at the start of every stretch of track it forks
// one child per candidate lane, the child plays that lane over the stretch and a look ahead and
// says what the run is then worth (the roll's length before the slicer, the chain's prices and
// the money in hand after it), and the parent goes on with the best. Candidates are the lanes of
// what the level places near the stretch (read through the track's spline, so a bent track is
// searched as a straight one) and a few fixed lanes; moving hazards are timed by the play itself.
// Idle play is the plan with no lanes, and the bot never reports less than it.
//
// The report plays every level in a child process of its own (each boots the game with that
// level and a data folder of its own under the temp folder), two at a time, in the order a player
// meets them, and ends with a line for each level that breaks the levels' curve (exit 1 then).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/Options.h"

namespace makirun {

struct LevelPlay {
    std::string level;
    int idle = 0;          // money earned with no steering at all
    int best = 0;          // money earned by the plan below
    int plates = 0;        // pieces that landed on the plates
    int cube = -1;         // the tower's cube the run reached (its index, from 0)
    int hazards = 0;       // spike hits on the roll and pieces knocked from the chain
    float seconds = 0.0f;  // game time from the first tap to the end
    std::vector<std::pair<float, float>> plan;  // (along, lane)
    int sellAfter = 0;                          // plan entries played before the sell button
    bool idleFinished = true;                   // idle play reached the end screen
    std::string error;                          // the level could not be played
};

class LevelBot {
public:
    // --solve: every level file of the content's levels/ folder, or the one --level names.
    // Prints the table (and writes JSON to --json FILE); exit 1 if a level could not be played
    // or breaks the levels' curve.
    static int Report(const Options& o);
    // The table the report prints, one row a level.
    static std::string Table(const std::vector<LevelPlay>& plays);
    // The levels' curve, in the order played: steering pays more than idle play, at least three
    // pieces reach the plates, no level's best is more than a third below the one before, and
    // the first six can be finished idle. One line for each break.
    static std::vector<std::string> Breaks(const std::vector<LevelPlay>& plays);
};

}  // namespace makirun
