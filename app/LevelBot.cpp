#include "app/LevelBot.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/Boot.h"
#include "app/HeadlessRunner.h"
#include "app/Script.h"
#include "core/BaseLevel.h"
#include "economy/CurrencyManager.h"
#include "engine/app/Debug.h"
#include "engine/content/StateDump.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/Time.h"
#include "run/CarriageController.h"
#include "run/LevelEndController.h"
#include "run/LevelEndCube.h"
#include "run/Piece.h"
#include "run/PlayerController.h"
#include "run/RestaurantController.h"
#include "run/RunContext.h"

namespace makirun {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr float kBotDt = 0.0166667f;  // the step the shipped scripts play at
constexpr float kStretch = 5.0f;      // metres of track one lane is chosen for
// Metres a candidate is played past its stretch (and, for the chain, until its last piece has
// passed too): a hazard that takes a piece behind the head takes the chain with it.
constexpr float kLookAhead = 6.0f;
constexpr float kChainLookAhead = 20.0f;
constexpr float kMaxLane = 2.8f;  // inside the road's edge (the runner stops at 3)
constexpr int kLevelsAtOnce = 2;
const char* const kSellButton = "/Canvas/GameUI/Content/RestaurantParent/SellButton";

// Something the level places beside its track, where the track has it.
struct Placed {
    float along = 0.0f;
    float lane = 0.0f;
};

struct BotTrack {
    std::vector<Placed> placed;
    float end = 0.0f;  // the level end's along: the runner stops there
};

BotTrack ReadBotTrack() {
    BotTrack t;
    Zanfor::PlayerController* p = Zanfor::PlayerController::Instance.Get();
    engine::SplineFollower* f = p ? p->follower.Get() : nullptr;
    const engine::SplinePath* spline = f ? f->spline.Get() : nullptr;
    Zanfor::BaseLevel* level = Zanfor::RunContext::CurrentLevel();
    if (!spline || !level || !level->LevelParent) return t;
    auto at = [&](const glm::vec3& world) {
        const engine::SplineSample s = spline->Evaluate(spline->Project(world));
        return Placed{spline->CalculateLength(0.0, s.percent),
                      glm::dot(world - s.position, s.right)};
    };
    // Whatever can be met: everything with a collider, but the runner and the road themselves.
    std::vector<engine::Transform*> open(level->LevelParent->children());
    while (!open.empty()) {
        engine::Transform* node = open.back();
        open.pop_back();
        const engine::GameObject& go = node->gameObject();
        // The bistro and the level end are met standing still or in a set order: no steering.
        if (&go == &p->gameObject() || go.GetComponent<engine::SplinePath>() ||
            go.GetComponent<Zanfor::RestaurantController>() ||
            go.GetComponent<Zanfor::LevelEndController>())
            continue;
        if (go.GetComponent<engine::Collider>()) t.placed.push_back(at(node->position()));
        open.insert(open.end(), node->children().begin(), node->children().end());
    }
    t.end = spline->CalculateLength();
    if (Zanfor::LevelEndController* end = level->levelEndController.Get())
        t.end = at(end->transform().position()).along;
    return t;
}

// What the run is worth now: the money already paid, the roll not yet cut (two pieces a metre,
// each at the base price of an untopped piece) and the prices of the pieces cut and still on their
// way.
// Everything a forked copy writes to its pipe, once it has ended (and been waited for).
std::string ReadUntilTheChildEnds(int fd, pid_t pid) {
    std::string text;
    char buf[4096];
    for (ssize_t n; fd >= 0 && (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, n);
    if (fd >= 0) close(fd);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return text;
}

double RunWorth(int balanceAtStart) {
    double worth = 0.0;
    if (auto* money = engine::FindObjectOfType<Zanfor::CurrencyManager>())
        worth += money->Balance() - balanceAtStart;
    Zanfor::PlayerController* p = Zanfor::PlayerController::Instance.Get();
    if (p && p->firstPhase) worth += 2.0 * p->_playerSize * 5.0 * Zanfor::Piece::SushiValue;
    for (Zanfor::Piece* piece : engine::Scene::Current().FindObjectsOfType<Zanfor::Piece>())
        if (!piece->levelEndJump && !piece->fellDown) worth += piece->PriceOf();
    return worth;
}

float Along() {
    Zanfor::PlayerController* p = Zanfor::PlayerController::Instance.Get();
    engine::SplineFollower* f = p ? p->follower.Get() : nullptr;
    return f ? f->distance() : 0.0f;
}

int Balance() {
    auto* money = engine::FindObjectOfType<Zanfor::CurrencyManager>();
    return money ? money->Balance() : 0;
}

ScriptStep Step(ScriptStep::Kind kind, int index) {
    ScriptStep st{};
    st.kind = kind;
    st.index = index;
    return st;
}

ScriptStep WaitForState(const char* state, float timeout) {
    ScriptStep st = Step(ScriptStep::Kind::WaitFor, 0);
    st.state = state;
    st.timeout = timeout;
    return st;
}

// One level's play in this process, booted with that level: the search, then the report.
class Solver {
public:
    Solver(const Options& o, const Script& s) : runner_(o, s) {
        runner_.afterFrame = [this] { Watch(); };
    }

    LevelPlay Solve() {
        runner_.Play(WaitForState("MAIN_MENU", 10.0f));
        ScriptStep down = Step(ScriptStep::Kind::PointerDown, 0);
        down.to = {0.5f, 0.5f};
        runner_.Play(down);
        ScriptStep up = Step(ScriptStep::Kind::PointerUp, 0);
        up.to = {0.5f, 0.5f};
        runner_.Play(up);
        runner_.Play(WaitForState("PLAY", 2.0f));
        balanceAtStart_ = Balance();
        startTime_ = engine::Time::time;
        const BotTrack track = ReadBotTrack();

        LevelPlay idle;
        InChild([&] { return Finish(); }, idle);

        float lane = 0.0f;
        std::vector<std::pair<float, float>>& plan = plan_;
        for (float from = 0.0f; from + 1.0f < track.end; from += kStretch) {
            const float to = std::min(from + kStretch, track.end - 1.0f);
            const std::vector<float> lanes = Candidates(track, from, to, lane);
            if (lanes.size() > 1) {
                const Zanfor::PlayerController* p = Zanfor::PlayerController::Instance.Get();
                const float ahead = p && p->firstPhase ? kLookAhead : kChainLookAhead;
                const float horizon = std::min(to + ahead, track.end - 1.0f);
                float best = lane;
                double bestWorth = -std::numeric_limits<double>::infinity();
                for (float c : lanes) {
                    LevelPlay scored;
                    InChild(
                        [&] {
                            watching_ = false;  // only the worth counts here
                            Hold(c, horizon);
                            LevelPlay w;
                            w.best = static_cast<int>(std::lround(RunWorth(balanceAtStart_) * 100));
                            return w;
                        },
                        scored);
                    // Ties keep the lane held (fewer moves), then the middle of the road.
                    const double worth = scored.error.empty() ? scored.best : -1e18;
                    if (worth > bestWorth ||
                        (worth == bestWorth && c != best &&
                         (c == lane || (best != lane && std::abs(c) < std::abs(best))))) {
                        bestWorth = worth;
                        best = c;
                    }
                }
                if (best != lane) {
                    plan.emplace_back(from, best);
                    lane = best;
                }
            }
            if (!Hold(lane, to)) break;
        }
        LevelPlay played = Finish();
        played.plan = plan;
        played.sellAfter = sellAfter_;
        played.idle = idle.best;
        played.idleFinished = idle.error.empty();
        if (idle.error.empty() && (!played.error.empty() || idle.best > played.best)) {
            // The search's look ahead can be fooled; idle play is always a plan too.
            idle.idle = idle.best;
            idle.idleFinished = true;
            return idle;
        }
        return played;
    }

private:
    void Watch() {
        if (!watching_) return;
        Zanfor::PlayerController* p = Zanfor::PlayerController::Instance.Get();
        if (!p) return;
        if (p->recentlyDamaged && !wasDamaged_) ++hazards_;
        wasDamaged_ = p->recentlyDamaged;
        if (p->firstPhase) return;
        const auto pieces = engine::Scene::Current().FindObjectsOfType<Zanfor::Piece>();
        bool atEnd = false;
        int alive = 0;
        for (Zanfor::Piece* piece : pieces) {
            atEnd = atEnd || piece->levelEndJump;
            if (!piece->fellDown) ++alive;
        }
        // Pieces leave the chain at the level end by design; before it only a hazard takes them.
        if (atEnd) {
            chainBefore_ = -1;
            return;
        }
        if (chainBefore_ >= 0 && alive < chainBefore_) ++hazards_;
        chainBefore_ = alive;
    }

    // Steer to `lane` and play until the runner is `along` the track, or has stood still for
    // longer than it waits after the slicer (it has stopped at the level end). The bistro's sell
    // button is pressed the moment it shows.
    bool Hold(float lane, float along) {
        ScriptStep st = Step(ScriptStep::Kind::Lane, 0);
        st.value = lane;
        runner_.Play(st);
        float last = Along(), still = 0.0f;
        const float until = engine::Time::time + 120.0f;
        while (Along() < along && engine::Time::time < until) {
            runner_.Frame();
            Sell();  // as soon as the bistro offers it, as the idle play does
            const Zanfor::PlayerController* p = Zanfor::PlayerController::Instance.Get();
            still = Along() == last ? still + kBotDt : 0.0f;
            last = Along();
            if (!p || (!p->firstPhase && still > 5.0f)) return false;
        }
        return true;
    }

    // Presses the bistro's sell button if it is up (the runner stands at the bistro until then).
    bool Sell() {
        engine::GameObject* button = engine::Scene::Current().Find(kSellButton);
        if (!button || !button->activeInHierarchy() || sold_) return false;
        ScriptStep click = Step(ScriptStep::Kind::Click, 0);
        click.path = kSellButton;
        runner_.Play(click);
        sold_ = true;
        sellAfter_ = static_cast<int>(plan_.size());
        return true;
    }

    // Plays to the end of the level: the sell button if not pressed yet, then the end screen.
    LevelPlay Finish() {
        if (!sold_) {
            ScriptStep sell = Step(ScriptStep::Kind::WaitFor, 0);
            sell.state = "active";
            sell.path = kSellButton;
            sell.timeout = 120.0f;
            runner_.Play(sell);
            Sell();
        }
        runner_.Play(WaitForState("END_GAME_COMPLETE", 120.0f));
        LevelPlay r;
        r.best = Balance() - balanceAtStart_;
        r.hazards = hazards_;
        r.seconds = engine::Time::time - startTime_;
        for (Zanfor::Piece* piece : engine::Scene::Current().FindObjectsOfType<Zanfor::Piece>())
            if (piece->levelEndJump) ++r.plates;
        Zanfor::BaseLevel* level = Zanfor::RunContext::CurrentLevel();
        if (Zanfor::LevelEndController* end = level ? level->levelEndController.Get() : nullptr)
            if (Zanfor::LevelEndCube* cube = end->finishCube.Get()) r.cube = cube->cubeIndex;
        return r;
    }

    std::vector<float> Candidates(const BotTrack& t, float from, float to, float lane) const {
        std::vector<float> lanes;
        bool near = false;
        for (const Placed& e : t.placed) {
            if (e.along < from - 2.0f || e.along > to + kChainLookAhead * 0.5f) continue;
            near = true;
            // Onto it (a reward), or clear of it on either side (a hazard).
            for (float l : {e.lane, e.lane - 2.0f, e.lane + 2.0f})
                if (std::abs(l) <= kMaxLane) lanes.push_back(l);
        }
        if (!near) return {lane};
        for (float l : {-2.5f, 0.0f, 2.5f}) lanes.push_back(l);
        std::sort(lanes.begin(), lanes.end());
        std::vector<float> kept = {lane};
        for (float l : lanes)
            if (std::none_of(kept.begin(), kept.end(),
                             [&](float k) { return std::abs(k - l) < 0.6f; }))
                kept.push_back(l);
        return kept;
    }

    // Runs `play` in a forked copy of this process and hands back its result: the copy goes on
    // from exactly here, and the run here is left as it was.
    template <class F>
    void InChild(F&& play, LevelPlay& out) {
        int fds[2];
        if (pipe(fds) != 0) {
            out.error = "no pipe";
            return;
        }
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            LevelPlay r;
            try {
                r = play();
            } catch (const std::exception& e) {
                r.error = e.what();
            }
            const std::string text =
                Json{{"best", r.best},       {"plates", r.plates},   {"cube", r.cube},
                     {"hazards", r.hazards}, {"seconds", r.seconds}, {"error", r.error}}
                    .dump();
            const ssize_t n = write(fds[1], text.data(), text.size());
            (void)n;
            _exit(0);
        }
        close(fds[1]);
        const std::string text = ReadUntilTheChildEnds(fds[0], pid);
        try {
            const Json j = Json::parse(text);
            out.best = j["best"];
            out.plates = j["plates"];
            out.cube = j["cube"];
            out.hazards = j["hazards"];
            out.seconds = j["seconds"];
            out.error = j["error"];
        } catch (const std::exception&) {
            out.error = pid > 0 ? "the play stopped" : "cannot fork";
        }
    }

    HeadlessRunner runner_;
    int balanceAtStart_ = 0;
    float startTime_ = 0.0f;
    int hazards_ = 0;
    bool wasDamaged_ = false;
    int chainBefore_ = -1;
    bool watching_ = true;
    bool sold_ = false;
    int sellAfter_ = -1;
    std::vector<std::pair<float, float>> plan_;
};

Json ToJson(const LevelPlay& p) {
    Json plan = Json::array();
    for (const auto& [along, lane] : p.plan)
        plan.push_back({along, lane});  // exact: a script replays the very same steer
    Json j = {{"level", p.level},
              {"idle", p.idle},
              {"best", p.best},
              {"plates", p.plates},
              {"cube", p.cube},
              {"hazards", p.hazards},
              {"seconds", std::round(static_cast<double>(p.seconds) * 10.0) / 10.0},
              {"plan", plan}};
    j["sellAfter"] = p.sellAfter;
    if (!p.idleFinished) j["idleFinished"] = false;
    if (!p.error.empty()) j["error"] = p.error;
    return j;
}

// One level in a child process of its own, booted afresh; its report comes back as JSON.
struct LevelChild {
    std::string level;
    pid_t pid = -1;
    int fd = -1;
};

LevelChild StartLevel(const Options& o, const fs::path& file) {
    LevelChild c;
    c.level = file.stem().string();
    int fds[2];
    if (pipe(fds) != 0) return c;
    std::fflush(nullptr);
    c.pid = fork();
    if (c.pid != 0) {
        close(fds[1]);
        c.fd = fds[0];
        return c;
    }
    close(fds[0]);
    LevelPlay r;
    r.level = c.level;
    const fs::path data =
        fs::temp_directory_path() / fmt::format("makirun-solve-{}-{}", getpid(), c.level);
    try {
        Options lo = o;
        lo.level = file.string();
        lo.dataDir = data.string();
        lo.seed = 1;
        lo.script = "solve " + c.level;
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        engine::Debug::SetEchoToStderr(false);
        Boot::Start(lo);
        Script script;
        script.dt = kBotDt;
        Solver solver(lo, script);
        const std::string name = r.level;
        r = solver.Solve();
        r.level = name;
    } catch (const std::exception& e) {
        r.error = e.what();
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    const std::string text = ToJson(r).dump();
    for (size_t at = 0; at < text.size();) {
        const ssize_t n = write(fds[1], text.data() + at, text.size() - at);
        if (n <= 0) break;
        at += static_cast<size_t>(n);
    }
    _exit(0);
}

LevelPlay FinishLevel(LevelChild& c) {
    const std::string text = ReadUntilTheChildEnds(c.fd, c.pid);
    LevelPlay p;
    p.level = c.level;
    try {
        const Json j = Json::parse(text);
        p.idle = j["idle"];
        p.best = j["best"];
        p.plates = j["plates"];
        p.cube = j["cube"];
        p.hazards = j["hazards"];
        p.seconds = j["seconds"];
        for (const Json& s : j["plan"]) p.plan.emplace_back(s[0], s[1]);
        p.idleFinished = j.value("idleFinished", true);
        p.sellAfter = j.value("sellAfter", 0);
        p.error = j.value("error", "");
    } catch (const std::exception&) {
        p.error = "the level's play stopped without a report";
    }
    return p;
}

}  // namespace

std::string LevelBot::Table(const std::vector<LevelPlay>& plays) {
    std::string out = fmt::format("{:<14} {:>6} {:>6} {:>7} {:>5} {:>8} {:>9}\n", "level", "idle",
                                  "best", "plates", "cube", "hazards", "seconds");
    for (const LevelPlay& p : plays) {
        if (!p.error.empty()) {
            out += fmt::format("{:<14} not played: {}\n", p.level, p.error);
            continue;
        }
        out += fmt::format("{:<14} {:>6} {:>6} {:>7} {:>5} {:>8} {:>9.1f}\n", p.level, p.idle,
                           p.best, p.plates, p.cube, p.hazards, p.seconds);
    }
    return out;
}

std::vector<std::string> LevelBot::Breaks(const std::vector<LevelPlay>& plays) {
    std::vector<std::string> out;
    const LevelPlay* previous = nullptr;
    for (size_t i = 0; i < plays.size(); ++i) {
        const LevelPlay& p = plays[i];
        if (!p.error.empty()) {
            out.push_back(fmt::format("{}: could not be played", p.level));
            previous = nullptr;
            continue;
        }
        if (p.best <= p.idle)
            out.push_back(
                fmt::format("{}: steering pays no more than idle play ({})", p.level, p.idle));
        if (p.plates < 3)
            out.push_back(
                fmt::format("{}: only {} pieces reach the plates (at least 3)", p.level, p.plates));
        // Each level may pay less than the one before, but not by more than a third.
        if (previous && 3 * p.best < 2 * previous->best)
            out.push_back(fmt::format("{}: best pay {} is more than a third below {}'s {}", p.level,
                                      p.best, previous->level, previous->best));
        if (i < 6 && !p.idleFinished)
            out.push_back(fmt::format("{}: cannot be finished without steering", p.level));
        previous = &p;
    }
    return out;
}

int LevelBot::Report(const Options& o) {
    std::vector<fs::path> files;
    if (!o.level.empty()) {
        if (!fs::is_regular_file(o.level))
            throw UsageError(fmt::format("--level: no such file \"{}\"", o.level));
        files.push_back(o.level);
    } else {
        const fs::path dir = Boot::FindContent(o) / "levels";
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.path().extension() == ".json") files.push_back(e.path());
        // In the order a player meets them: the starting levels, then the loop.
        std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
            const bool startA = a.stem().string().starts_with("Start");
            const bool startB = b.stem().string().starts_with("Start");
            return startA != startB ? startA : a < b;
        });
        if (files.empty())
            throw UsageError(fmt::format("--solve: no level files in {}", dir.string()));
    }
    std::vector<LevelPlay> plays;
    std::vector<LevelChild> running;
    for (size_t next = 0; next < files.size() || !running.empty();) {
        while (next < files.size() && running.size() < kLevelsAtOnce)
            running.push_back(StartLevel(o, files[next++]));
        plays.push_back(FinishLevel(running.front()));
        running.erase(running.begin());
    }
    bool failed = false;
    for (const LevelPlay& p : plays) failed = failed || !p.error.empty();
    const std::vector<std::string> breaks = Breaks(plays);
    std::fputs(Table(plays).c_str(), stdout);
    for (const std::string& b : breaks) std::printf("%s\n", b.c_str());
    if (!o.json.empty()) {
        Json all = Json::array();
        for (const LevelPlay& p : plays) all.push_back(ToJson(p));
        const std::string text = Json{{"levels", all}, {"breaks", breaks}}.dump(2) + "\n";
        if (!engine::WriteFileAtomic(o.json, text))
            throw std::runtime_error(fmt::format("--json: cannot write {}", o.json));
    }
    return failed || !breaks.empty() ? 1 : 0;
}

}  // namespace makirun
