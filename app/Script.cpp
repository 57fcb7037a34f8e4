/*
 * Reads a JSON script into a list of typed steps and turns steps into input laid out frame by
 * frame. Load reads the file and passes its text to Parse, which checks each step in full and
 * throws ScriptError naming the file and the step. Expand turns one input step into frames, and
 * ExpandAll joins the steps' frames for a replay in a window, refusing steps whose length depends
 * on the game. The frame step `dt` links the two halves: Parse bounds durations by it and Expand
 * divides by it, so it must be settled before any step is read.
 */
#include "app/Script.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/GameState.h"
#include "engine/storage/JsonText.h"

namespace makirun {

namespace {
using json = nlohmann::json;

// A script plays at most this many frames in one step: hours of play at any frame rate, and a
// bound on what one step can ask of the runner's memory.
constexpr double kMaxStepFrames = 10'000'000;
// Durations are divided by the frame step in Seconds and in Expand, so this bound must stay above
// zero.
constexpr double kMinDt = 1e-4;

// Type and size are tested before the elements are read, so a wrong shape gives a ScriptError with
// the step's place and not the JSON library's own exception.
glm::vec2 Point(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw ScriptError(fmt::format("{}: expected [x, y] viewport fractions", where));
    glm::vec2 p(v[0].get<float>(), v[1].get<float>());
    // The range is tested on the floats the step will keep, and both edges, 0 and 1, are on the
    // screen. Written as a negated "inside" test, it would refuse a NaN as well.
    if (!(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1))
        throw ScriptError(
            fmt::format("{}: [{}, {}] is outside the screen (fractions 0..1)", where, p.x, p.y));
    return p;
}

// Seconds are kept as a float and played as frames of `dt`: both must hold the value.
float Seconds(const json& v, const std::string& where, float dt) {
    if (!v.is_number() || v.get<double>() < 0)
        throw ScriptError(fmt::format("{}: expected seconds (a number >= 0)", where));
    const float seconds = v.get<float>();
    // The division is done in double. With a dt of 0.5 the longest duration is 5,000,000 s. Since
    // the limit fits an int, the frame count that Expand works out later cannot overflow.
    if (!std::isfinite(seconds) || static_cast<double>(seconds) / dt > kMaxStepFrames)
        throw ScriptError(fmt::format("{}: {} s is more than {} frames of {} s", where,
                                      v.get<double>(), kMaxStepFrames, dt));
    return seconds;
}

// The comparison is exact, case included. Checking names while parsing makes a misspelt state fail
// at once and not as a wait that cannot end.
bool KnownState(const std::string& name) {
    for (const auto& [value, known] : engine::EnumNames<Zanfor::GameState>::List())
        if (name == known) return true;
    return false;
}

// The list comes from the same table as KnownState, so the error message offers exactly the names
// that are accepted.
std::string StateNames() {
    std::string all;
    for (const auto& [value, known] : engine::EnumNames<Zanfor::GameState>::List())
        all += (all.empty() ? "" : ", ") + std::string(known);
    return all;
}
}  // namespace

Script Script::Load(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::string text, reason;
    switch (engine::ReadRegularFile(file, text, reason)) {
        case engine::FileRead::Ok:
            break;
        case engine::FileRead::Missing:
            throw ScriptError(fmt::format("{}: cannot read the script: no such file", name));
        case engine::FileRead::Failed:
            throw ScriptError(fmt::format("{}: cannot read the script: {}", name, reason));
    }
    // The path is made absolute first: a bare "run.json" has an empty parent path, and a relative
    // folder would change its meaning if the working directory did.
    return Parse(text, name, std::filesystem::absolute(file).parent_path());
}

// `name` is used for messages alone, and `folder` is stored as given, so a script can also be
// parsed from text that did not come from a file. The top-level keys are read first and the steps
// in a second loop.
Script Script::Parse(std::string_view text, const std::string& name,
                     const std::filesystem::path& folder) {
    json j;
    try {
        j = engine::ParseJsonText<json>(text);
    } catch (const engine::JsonTextError& e) {
        throw ScriptError(fmt::format("{}: malformed JSON at {}", name, e.what()));
    }
    if (!j.is_object())
        throw ScriptError(fmt::format("{}: a script is a JSON object with \"steps\"", name));
    Script s;
    s.folder = folder;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "dt") {
            // Checked as the float it is played as: 1e-50 is positive as a double and 0 as a
            // float, and time would never move.
            const float dt = it->is_number() ? it->get<float>() : 0.0f;
            // kMinDt is narrowed to float as well, so a script's 0.0001 rounds the same way and
            // compares equal to the bound. The negated test refuses whatever is not inside the
            // range.
            if (!it->is_number() || !(dt >= static_cast<float>(kMinDt) && dt <= 1))
                throw ScriptError(fmt::format(
                    "{}: \"dt\" must be a frame step in seconds ({} <= dt <= 1)", name, kMinDt));
            s.dt = dt;
        } else if (k == "seed") {
            // The value is compared as 64 bits before it is narrowed, so 4294967296 is an error
            // and does not become seed 0. Negative numbers and fractions are not held as unsigned
            // and fail the first test.
            if (!it->is_number_unsigned() || it->get<uint64_t>() > UINT32_MAX)
                throw ScriptError(
                    fmt::format("{}: \"seed\" must be an integer from 0 to {}", name, UINT32_MAX));
            s.seed = static_cast<uint32_t>(it->get<uint64_t>());
        } else if (k == "screen") {
            constexpr uint64_t kMinSide = 16, kMaxSide = 16384;
            // The type is tested first because reading a number from another type would throw the
            // JSON library's exception. The bounds are applied to the 64-bit value, so the later
            // casts to int keep it whole.
            auto side = [&](const json& v) {
                return v.is_number_unsigned() && v.get<uint64_t>() >= kMinSide &&
                       v.get<uint64_t>() <= kMaxSide;
            };
            if (!it->is_array() || it->size() != 2 || !side((*it)[0]) || !side((*it)[1]))
                throw ScriptError(
                    fmt::format("{}: \"screen\" must be [width, height] in pixels, {} to {} each",
                                name, kMinSide, kMaxSide));
            s.screenWidth = static_cast<int>((*it)[0].get<uint64_t>());
            s.screenHeight = static_cast<int>((*it)[1].get<uint64_t>());
        } else if (k == "steps") {
            // Here the steps are checked for type alone. They are read after this loop because
            // their durations are judged by `s.dt`, which has to be final wherever the script puts
            // "dt".
            if (!it->is_array())
                throw ScriptError(fmt::format("{}: \"steps\" must be an array", name));
        } else if (k != "comment") {
            // Everything but "comment" ends here, and a comment's value is ignored. A misspelt key
            // thus stops the script and does not quietly leave a default in force.
            throw ScriptError(fmt::format("{}: unknown key \"{}\"", name, engine::ShortText(k)));
        }
    }
    if (!j.contains("steps")) throw ScriptError(fmt::format("{}: no \"steps\"", name));
    int index = 0;
    for (const json& step : j["steps"]) {
        // Steps count from 1 in messages. The number is also kept in the step, so that ExpandAll
        // can name it later.
        ++index;
        const std::string where = fmt::format("{}: step {}", name, index);
        if (!step.is_object() || step.empty())
            throw ScriptError(
                fmt::format("{}: a step is an object such as {{\"wait\": 1}}", where));
        ScriptStep st{};
        st.index = index;
        // A step holds one action and may hold a timeout beside it. `seen` records that the action
        // was found, whichever of the two is met first.
        bool seen = false;
        for (auto it = step.begin(); it != step.end(); ++it) {
            const std::string& k = it.key();
            const json& v = it.value();
            if (k == "timeout") {
                st.timeout = Seconds(v, where + ": timeout", s.dt);
                continue;
            }
            // The JSON library walks an object's keys in sorted order, not in the order written:
            // for {"wait": 1, "click": "/A"} the click is taken first and the message names
            // "wait".
            if (seen)
                throw ScriptError(fmt::format("{}: one action per step (found \"{}\" too)", where,
                                              engine::ShortText(k)));
            seen = true;
            if (k == "wait") {
                st.kind = ScriptStep::Kind::Wait;
                st.seconds = Seconds(v, where + ": wait", s.dt);
            } else if (k == "frames") {
                // The bound is checked before the cast, so the count fits an int. Zero is allowed
                // and plays no frames.
                if (!v.is_number_unsigned() || v.get<uint64_t>() > kMaxStepFrames)
                    throw ScriptError(fmt::format("{}: frames: expected a count from 0 to {}",
                                                  where, kMaxStepFrames));
                st.kind = ScriptStep::Kind::Frames;
                st.frames = static_cast<int>(v.get<uint64_t>());
            } else if (k == "waitFor") {
                // One condition: a game state, an object shown or hidden in the hierarchy, or the
                // runner's distance along its track.
                const char* const conditions[] = {"state", "active", "inactive", "along"};
                const char* found = nullptr;
                // Exactly one member is required, so at most one condition can match below and
                // `found` does not depend on the order of the list.
                bool valid = v.is_object() && v.size() == 1;
                for (const char* c : conditions)
                    if (valid && v.contains(c)) found = c;
                const bool along = found && std::string_view(found) == "along";
                // `found` is tested first: the tests after it look up v[found], which needs a key
                // that is there. "along" takes a number of at least 0, the other conditions a
                // string that is not empty.
                if (!found ||
                    (along ? !v[found].is_number() || !(v[found].get<double>() >= 0)
                           : !v[found].is_string() || v[found].get<std::string>().empty()))
                    throw ScriptError(
                        fmt::format("{}: waitFor: expected {{\"state\": \"PLAY\"}}, {{\"active\": "
                                    "\"/object/path\"}}, {{\"inactive\": \"/object/path\"}} or "
                                    "{{\"along\": metres}}",
                                    where));
                st.kind = ScriptStep::Kind::WaitFor;
                // The forms share the step's fields. For {"along": 40} `state` is "along" and
                // `value` 40; for {"state": "PLAY"} `state` is the game state's own name; for
                // {"active": "/A"} `state` is "active" and `path` the object. Code that reads the
                // step must tell them apart by `state`.
                if (along) {
                    st.state = found;
                    st.value = v[found].get<float>();
                } else if (std::string_view(found) == "state") {
                    st.state = v[found].get<std::string>();
                    if (!KnownState(st.state))
                        throw ScriptError(
                            fmt::format("{}: waitFor: no game state \"{}\" (one of {})", where,
                                        engine::ShortText(st.state), StateNames()));
                } else {
                    st.state = found;
                    st.path = v[found].get<std::string>();
                }
            } else if (k == "pointerDown" || k == "pointerMove") {
                st.kind = k == "pointerDown" ? ScriptStep::Kind::PointerDown
                                             : ScriptStep::Kind::PointerMove;
                st.to = Point(v, where + ": " + k);
            } else if (k == "pointerUp") {
                st.kind = ScriptStep::Kind::PointerUp;
                // An array means a release at that point, marked by "at" in `path`; Expand turns
                // the mark into the event's atPointer flag. A boolean leaves `path` empty, for a
                // release wherever the pointer is.
                if (v.is_array()) {
                    st.to = Point(v, where + ": pointerUp");
                    st.path = "at";
                } else if (!v.is_boolean()) {
                    throw ScriptError(fmt::format("{}: pointerUp: expected true or [x, y]", where));
                }
            } else if (k == "drag") {
                if (!v.is_object() || !v.contains("from") || !v.contains("to"))
                    throw ScriptError(fmt::format(
                        "{}: drag: expected {{\"from\": [x, y], \"to\": [x, y], \"seconds\": s}}",
                        where));
                st.kind = ScriptStep::Kind::Drag;
                st.from = Point(v["from"], where + ": drag.from");
                st.to = Point(v["to"], where + ": drag.to");
                // A drag without "seconds" lasts a quarter of a second of game time, whatever the
                // frame step.
                st.seconds = v.contains("seconds")
                                 ? Seconds(v["seconds"], where + ": drag.seconds", s.dt)
                                 : 0.25f;
            } else if (k == "click") {
                if (!v.is_string() || v.get<std::string>().empty())
                    throw ScriptError(fmt::format(
                        "{}: click: expected an object path such as \"/Canvas/Play\"", where));
                st.kind = ScriptStep::Kind::Click;
                st.path = v.get<std::string>();
            } else if (k == "key" || k == "keyDown" || k == "keyUp") {
                if (!v.is_string())
                    throw ScriptError(fmt::format("{}: {}: expected a key name", where, k));
                st.kind = k == "key"       ? ScriptStep::Kind::Key
                          : k == "keyDown" ? ScriptStep::Kind::KeyDown
                                           : ScriptStep::Kind::KeyUp;
                // An unknown name comes back as None, so None can serve as the error value and
                // cannot itself be scripted.
                st.key = engine::KeyFromName(v.get<std::string>());
                if (st.key == engine::KeyCode::None)
                    throw ScriptError(fmt::format("{}: {}: unknown key \"{}\"", where, k,
                                                  engine::ShortText(v.get<std::string>())));
            } else if (k == "stick") {
                if (!v.is_number() || !(v.get<double>() >= -1 && v.get<double>() <= 1))
                    throw ScriptError(fmt::format(
                        "{}: stick: expected the left stick's x, -1 (left) to 1 (right)", where));
                st.kind = ScriptStep::Kind::Stick;
                st.value = v.get<float>();
            } else if (k == "lane") {
                if (!v.is_number() || !(std::abs(v.get<double>()) <= 100))
                    throw ScriptError(fmt::format(
                        "{}: lane: expected the runner's sideways offset in metres, such as -1.5",
                        where));
                st.kind = ScriptStep::Kind::Lane;
                st.value = v.get<float>();
            } else if (k == "pause" || k == "resume" || k == "quit") {
                // The value has to be true: {"pause": false} could be taken for "do not pause" or
                // for "resume", so it is refused.
                if (!v.is_boolean() || !v.get<bool>())
                    throw ScriptError(fmt::format("{}: {}: expected true", where, k));
                st.kind = k == "pause"    ? ScriptStep::Kind::Pause
                          : k == "resume" ? ScriptStep::Kind::Resume
                                          : ScriptStep::Kind::Quit;
            } else if (k == "dump") {
                if (!v.is_string() || v.get<std::string>().empty())
                    throw ScriptError(fmt::format("{}: dump: expected a file name", where));
                st.kind = ScriptStep::Kind::Dump;
                st.path = v.get<std::string>();
            } else {
                throw ScriptError(
                    fmt::format("{}: unknown step \"{}\"", where, engine::ShortText(k)));
            }
        }
        // Reached by a step that holds nothing but a timeout, which has no action to limit.
        if (!seen) throw ScriptError(fmt::format("{}: a step needs an action", where));
        s.steps.push_back(st);
    }
    return s;
}

// True for the kinds whose events follow from the step and `dt` alone, without asking the game.
// The list must match the cases in Expand: a kind named here but not handled there would expand to
// nothing.
bool ScriptStep::IsInput() const {
    switch (kind) {
        case Kind::Wait:
        case Kind::Frames:
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
        case Kind::Drag:
        case Kind::Key:
        case Kind::KeyDown:
        case Kind::KeyUp:
        case Kind::Stick:
            return true;
        default:
            return false;
    }
}

// Each entry of the result is one frame, and an empty entry is a frame that passes without input.
// At most one event falls in a frame, so a drag's press, moves and release land in separate
// frames. Kinds that are not input give an empty list.
std::vector<std::optional<engine::InputEvent>> Script::Expand(const ScriptStep& st) const {
    using engine::InputEvent;
    using Kind = InputEvent::Kind;
    std::vector<std::optional<InputEvent>> out;
    // Rounds to the nearest frame: with a dt of 0.1, 0.27 s is 3 frames and 0.04 s is none.
    auto framesFor = [&](float seconds) {
        return std::max(0, static_cast<int>(std::lround(seconds / dt)));
    };
    auto pointer = [&](Kind k, glm::vec2 at) {
        InputEvent e;
        e.kind = k;
        e.viewport = at;
        out.emplace_back(e);
    };
    switch (st.kind) {
        case ScriptStep::Kind::Wait:
            // resize fills the list with empty optionals, so the frames pass but carry no event.
            out.resize(static_cast<size_t>(framesFor(st.seconds)));
            break;
        case ScriptStep::Kind::Frames:
            out.resize(static_cast<size_t>(st.frames));
            break;
        case ScriptStep::Kind::PointerDown:
            pointer(Kind::PointerDown, st.to);
            break;
        case ScriptStep::Kind::PointerMove:
            pointer(Kind::PointerMove, st.to);
            break;
        case ScriptStep::Kind::PointerUp:
            pointer(Kind::PointerUp, st.to);
            // pointer() has just added this event, so back() is there to change. With the flag
            // set, the event asks for a release at the pointer's own place, and the viewport
            // copied from `st.to` is not a point the script chose.
            out.back()->atPointer = st.path != "at";
            break;
        case ScriptStep::Kind::Drag: {
            pointer(Kind::PointerDown, st.from);
            // At least one move is made, so the pointer reaches the end before it is released and
            // the division below is not by zero. With 0.3 s and a dt of 0.1, n is 3: a press at
            // `from`, moves at 1/3, 2/3 and 1, then a release, five frames in all.
            const int n = std::max(1, framesFor(st.seconds));
            // Starts at 1 because the press already stands at `from`; the last move has t = 1 and
            // lands on `to`.
            for (int i = 1; i <= n; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(n);
                pointer(Kind::PointerMove, st.from + (st.to - st.from) * t);
            }
            pointer(Kind::PointerUp, st.to);
            break;
        }
        case ScriptStep::Kind::Key:
        case ScriptStep::Kind::KeyDown:
        case ScriptStep::Kind::KeyUp: {
            InputEvent e;
            e.kind = st.kind == ScriptStep::Kind::Key       ? Kind::Key
                     : st.kind == ScriptStep::Kind::KeyDown ? Kind::KeyDown
                                                            : Kind::KeyUp;
            e.key = st.key;
            out.emplace_back(e);
            break;
        }
        case ScriptStep::Kind::Stick: {
            InputEvent e;
            e.kind = Kind::Stick;
            e.value = st.value;
            out.emplace_back(e);
            break;
        }
        default:
            break;
    }
    return out;
}

// Replay in a window needs the whole input fixed in advance, so the steps are laid end to end at
// the script's own frame step. `file` appears in the error message alone.
engine::FrameInputs Script::ExpandAll(const std::string& file) const {
    engine::FrameInputs all;
    all.dt = dt;
    for (const ScriptStep& st : steps) {
        switch (st.kind) {
            // How long these take, or what they do, is known only while the game runs, so they
            // have no fixed list of frames. Leaving them out would play the later input at the
            // wrong moment, so the whole script is refused.
            case ScriptStep::Kind::WaitFor:
            case ScriptStep::Kind::Click:
            case ScriptStep::Kind::Dump:
            case ScriptStep::Kind::Lane:
                throw ScriptError(fmt::format(
                    "{}: step {}: this step waits on the game and cannot be replayed in a window",
                    file, st.index));
            // Pause, resume and quit also come here; Expand returns an empty list for them, so
            // they add no frames.
            default: {
                auto frames = Expand(st);
                all.frames.insert(all.frames.end(), frames.begin(), frames.end());
            }
        }
    }
    return all;
}

}  // namespace makirun
