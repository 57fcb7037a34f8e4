/*
 * Turns a run into a JSON list of steps. Step counts idle steps instead of storing them, and
 * FlushWait turns that count into one wait entry before anything else is appended, which keeps the
 * entries in time order. Script assembles the whole document from the stored steps, and Write lays
 * it out as text and saves it.
 */
#include "engine/host/InputRecorder.h"

#include "engine/storage/DataFolder.h"

namespace engine {

namespace {

nlohmann::json Point(glm::vec2 v) {
    // Doubles of the exact floats: they print in full and parse back to the same floats.
    return nlohmann::json::array({static_cast<double>(v.x), static_cast<double>(v.y)});
}

}  // namespace

InputRecorder::InputRecorder(float dt, uint32_t seed, int screenWidth, int screenHeight)
    : dt_(dt), seed_(seed), width_(screenWidth), height_(screenHeight) {}

// Closes a run of idle steps: 30 of them at a dt of 0.02 become one wait of about 0.6 seconds. The
// product is taken in float and then widened, so it prints in full. A zero count adds nothing, so
// no empty waits appear.
void InputRecorder::FlushWait() {
    if (idleSteps_ == 0) return;
    steps_json_.push_back({{"wait", static_cast<double>(static_cast<float>(idleSteps_) * dt_)}});
    idleSteps_ = 0;
}

void InputRecorder::Step(const std::optional<InputEvent>& fed) {
    ++steps_;
    if (!fed) {
        ++idleSteps_;
        return;
    }
    FlushWait();
    switch (fed->kind) {
        case InputEvent::Kind::PointerDown:
            steps_json_.push_back({{"pointerDown", Point(fed->viewport)}});
            break;
        case InputEvent::Kind::PointerMove:
            steps_json_.push_back({{"pointerMove", Point(fed->viewport)}});
            break;
        case InputEvent::Kind::PointerUp:
            steps_json_.push_back({{"pointerUp", Point(fed->viewport)}});
            break;
        case InputEvent::Kind::Key:
            steps_json_.push_back({{"key", std::string(KeyName(fed->key))}});
            break;
        case InputEvent::Kind::KeyDown:
            steps_json_.push_back({{"keyDown", std::string(KeyName(fed->key))}});
            break;
        case InputEvent::Kind::KeyUp:
            steps_json_.push_back({{"keyUp", std::string(KeyName(fed->key))}});
            break;
        case InputEvent::Kind::Stick:
            steps_json_.push_back({{"stick", static_cast<double>(fed->value)}});
            break;
    }
}

void InputRecorder::Pause(bool paused) {
    // Idle steps counted so far happened before the pause or resume, so their wait has to be
    // stored first.
    FlushWait();
    steps_json_.push_back({{paused ? "pause" : "resume", true}});
}

nlohmann::json InputRecorder::Script() const {
    // Works on a copy and leaves idleSteps_ alone, so a script can be taken in mid-run and
    // recording goes on as if it had not been.
    nlohmann::json steps = steps_json_;
    if (idleSteps_ > 0)
        steps.push_back({{"wait", static_cast<double>(static_cast<float>(idleSteps_) * dt_)}});
    steps.push_back({{"quit", true}});
    return {{"comment", "recorded by makirun --record; replay with makirun --headless --script"},
            {"dt", static_cast<double>(dt_)},
            {"seed", seed_},
            {"screen", {width_, height_}},
            {"steps", std::move(steps)}};
}

bool InputRecorder::Write(const std::filesystem::path& file) const {
    // One step a line, so a recording reads (and diffs) like a hand-written script.
    const nlohmann::json script = Script();
    std::string text = "{";
    for (auto it = script.begin(); it != script.end(); ++it) {
        // The steps are held back for the end, one to a line. Since they come last, each of the
        // other keys can end in a comma without a check.
        if (it.key() == "steps") continue;
        text += "\"" + it.key() + "\": " + it.value().dump() + ",\n ";
    }
    text += "\"steps\": [\n";
    const nlohmann::json& steps = script["steps"];
    for (size_t i = 0; i < steps.size(); ++i)
        text += "  " + steps[i].dump() + (i + 1 < steps.size() ? ",\n" : "\n");
    text += "]}\n";
    return WriteFileAtomic(file, text);
}

}  // namespace engine
