/*
 * Turns the program's arguments into an Options value in one pass from left to right, then checks
 * that the flags given fit together. Parsing starts nothing: help, version and the modes are left
 * as fields for the caller to act on. A bad flag, value or combination throws UsageError, so a
 * caller gets a complete Options or none at all. A new flag needs a field, a branch in Parse and
 * its text in HelpText.
 */
#include "app/Options.h"

#include <fmt/format.h>

#include <charconv>

namespace makirun {

// The text is a raw string and comes out exactly as laid out here, line breaks and column spacing
// included.
const char* Options::HelpText() {
    return R"(usage: makirun [options]

Plays Maki Run in a window. With --headless it runs the same game frame by frame with no
window and no sound, driven by a script, and can write the whole game state as JSON.

  --headless            no window, no audio device, fixed frame step, scripted input
  --script FILE         the script of a headless run (JSON; see README)
  --dump FILE           write the state dump here when the run ends
  --seed N              seed of the random generator (overrides the script's)
  --data-dir DIR        folder for the save, preferences and log (default: $MAKIRUN_DATA_DIR,
                        $XDG_DATA_HOME/makirun, ~/.local/share/makirun)
  --content DIR         the game's content folder (default: $MAKIRUN_CONTENT_DIR, beside the
                        program, or the source tree it was built from)
  --scene NAME          start in this scene of content/scenes instead of the first one
  --level FILE          play this level file instead of the authored level lists
  --remote-config FILE  remote settings to use instead of remote-config.json in the data folder
  --record FILE         (window) write the player's input as a headless script
  --replay FILE         (window) play a script's input (waits, pointer, drags, keys) in the window
  --screenshot FILE     (window) render, write a PNG and quit; with --at SECONDS
  --at SECONDS          game time of the screenshot
  --bench               headless frame-time report per phase
  --solve               headless: play every shipped level (or the --level FILE) by the level
                        bot's search over steering and print its report
  --json FILE           with --solve: write the report, with every level's plan, as JSON too
  --bench-render        (window) rendering frame-time report
  --version             print the version
  --help                this text
)";
}

// `args` must not start with the program's name, since that would be refused as an unknown option.
// When a flag is repeated, the later value replaces the earlier one.
Options Options::Parse(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* flag) -> std::string {
            // A following argument that starts with "--" counts as a missing value, so `--dump
            // --bench` fails on --dump instead of writing to a file called "--bench". A single
            // dash passes, which lets `--at -1` reach the number check and its clearer message.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--"))
                throw UsageError(fmt::format("{} needs a value", flag));
            // `i` is captured by reference, so this also moves the loop past the value; otherwise
            // the value would be read next as a flag.
            return args[++i];
        };
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--bench")
            o.bench = true;
        else if (a == "--solve")
            o.solve = true;
        else if (a == "--json")
            o.json = value("--json");
        else if (a == "--bench-render")
            o.benchRender = true;
        else if (a == "--script")
            o.script = value("--script");
        else if (a == "--dump")
            o.dump = value("--dump");
        else if (a == "--data-dir")
            o.dataDir = value("--data-dir");
        else if (a == "--content")
            o.content = value("--content");
        else if (a == "--level")
            o.level = value("--level");
        else if (a == "--scene")
            o.scene = value("--scene");
        else if (a == "--remote-config")
            o.remoteConfig = value("--remote-config");
        else if (a == "--record")
            o.record = value("--record");
        else if (a == "--replay")
            o.replay = value("--replay");
        else if (a == "--screenshot")
            o.screenshot = value("--screenshot");
        else if (a == "--at") {
            const std::string v = value("--at");
            // std::stof throws on text that is no number and on one out of range; the catch turns
            // both, and the throw below, into the same usage message.
            try {
                size_t used = 0;
                const float at = std::stof(v, &used);
                // std::stof stops at the first character it cannot use: "2.5s" gives used = 3
                // against a size of 4 and is refused.
                if (used != v.size() || at < 0) throw std::invalid_argument(v);
                o.screenshotAt = at;
            } catch (const std::exception&) {
                throw UsageError(fmt::format("--at needs a number of seconds, not \"{}\"", v));
            }
        } else if (a == "--seed") {
            const std::string v = value("--seed");
            uint32_t seed = 0;
            // from_chars reports through `ec` and does not throw. For an unsigned type it takes no
            // minus sign, so "-1" fails, and 4294967296 is out of range. "12x" parses as 12 but
            // leaves `p` on the x, which the second test catches.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc() || p != v.data() + v.size())
                throw UsageError(fmt::format("--seed needs a non-negative integer, not \"{}\"", v));
            // The field is optional, so a seed of 0 stays distinct from no seed given.
            o.seed = seed;
        } else {
            throw UsageError(fmt::format("unknown option \"{}\" (see --help)", a));
        }
    }
    // These checks wait until the loop is done, so the order of flags does not matter. An empty
    // string means "not given" here: `--script ""` counts as no script.
    if (!o.script.empty() && !o.headless) throw UsageError("--script needs --headless");
    if (o.solve && !o.headless) throw UsageError("--solve needs --headless");
    if (!o.json.empty() && !o.solve) throw UsageError("--json needs --solve");
    if (o.solve && !o.script.empty()) throw UsageError("--solve plays without a --script");
    // A headless run has no player, so something must drive it: a script, the bench or the solver.
    if (o.headless && o.script.empty() && !o.bench && !o.solve)
        throw UsageError("--headless needs --script FILE");
    return o;
}

}  // namespace makirun
