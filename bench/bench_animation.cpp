// 100 animated figures (the shipped humanoid and its state machine) stepped headless: the
// frame's Update step, which poses every bone (goal: 0.5 ms a frame, no allocation in a steady
// frame). Half walk or run in the blend, half play a one-shot animation, all out of step. The
// peer is a plain loop that poses the same bones of the same figures from the same clips, at the
// weights the Animators give them once the crowd is under way: sample each track's keys, blend,
// write the local rotation; no state machine, parameters or frame loop around it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "bench/CountingAllocator.h"
#include "engine/animation/Animator.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "template_kit/AnimationController.h"

namespace {

using Zanfor::AnimationController;

std::vector<AnimationController*> Crowd() {
    engine::Engine::Reset();
    engine::ContentLoader::LoadAll(MAKIRUN_SOURCE_CONTENT_DIR);
    auto figure = engine::AssetDatabase::Instance().Find<engine::Prefab>("Humanoid");
    std::vector<AnimationController*> crowd;
    for (int i = 0; i < 100; ++i) {
        auto& go = engine::Instantiate(*figure, {(i % 10) * 2.0f, 0.0f, (i / 10) * 2.0f},
                                       glm::quat(1, 0, 0, 0));
        auto* c = go.GetComponent<AnimationController>();
        c->SetVariance();
        if (i % 2 == 0) {
            c->SetLocomotive(true);
            c->MovementDirection({0.0f, 0.0f, (i % 4 == 0) ? 0.5f : 0.8f});
        } else {
            c->Play(static_cast<AnimationController::Animations>(i % 16), false);
        }
        crowd.push_back(c);
    }
    return crowd;
}

void BM_HundredAnimatedFigures(benchmark::State& state) {
    auto crowd = Crowd();
    auto& loop = engine::FrameLoop::Instance();
    for (int i = 0; i < 10; ++i) loop.Frame(1.0f / 60.0f);
    const long long before = bench::Allocations();
    long frames = 0;
    double update = 0.0;
    for (auto _ : state) {
        loop.Frame(1.0f / 60.0f);
        update += loop.LastProfile().update;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    state.counters["update_us"] = update / static_cast<double>(frames);
    state.SetLabel("goal: update <= 500 us, 0 allocations");
    engine::Engine::Reset();
}
BENCHMARK(BM_HundredAnimatedFigures)->Unit(benchmark::kMicrosecond);

// One figure as the peer poses it: the clips of its current state with their weights, and for
// each clip's tracks the bone they turn.
struct PeerFigure {
    struct Motion {
        const engine::AnimationClip* clip = nullptr;
        float weight = 0.0f;
        std::vector<int> trackBone;  // per track: index into bones, or -1
    };
    std::vector<Motion> motions;
    std::vector<engine::Transform*> bones;
    std::vector<glm::quat> rest;
    std::vector<glm::vec4> accum;
    float time = 0.0f;
};

engine::Transform* PeerFindBone(engine::Transform& root, const std::string& name) {
    for (engine::Transform* c : root.children()) {
        if (c->gameObject().name == name) return c;
        if (engine::Transform* deeper = PeerFindBone(*c, name)) return deeper;
    }
    return nullptr;
}

glm::quat PeerSample(const engine::BoneTrack& track, float t) {
    const auto& keys = track.keys;
    if (keys.size() == 1 || t <= keys.front().time)
        return engine::Transform::FromEuler(keys.front().euler);
    if (t >= keys.back().time) return engine::Transform::FromEuler(keys.back().euler);
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t) ++i;
    const float span = keys[i].time - keys[i - 1].time;
    const float f = span > 1e-6f ? (t - keys[i - 1].time) / span : 1.0f;
    return glm::slerp(engine::Transform::FromEuler(keys[i - 1].euler),
                      engine::Transform::FromEuler(keys[i].euler), f);
}

// Every local rotation under the figures before their first frame: the rest pose the Animators
// bound to.
std::map<const engine::Transform*, glm::quat> RestPoses(
    const std::vector<AnimationController*>& crowd) {
    std::map<const engine::Transform*, glm::quat> rest;
    std::vector<engine::Transform*> open;
    for (auto* c : crowd) open.push_back(&c->animator->transform());
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        rest[t] = t->localRotation();
        for (engine::Transform* child : t->children()) open.push_back(child);
    }
    return rest;
}

PeerFigure PeerOf(const AnimationController& c,
                  const std::map<const engine::Transform*, glm::quat>& rest) {
    PeerFigure f;
    const engine::Animator& animator = *c.animator;
    engine::Transform& root = animator.transform();
    f.time = animator.GetCurrentAnimatorStateInfo().normalizedTime *
             animator.GetCurrentAnimatorStateInfo().length;
    for (const engine::AnimatorClipInfo& ci : animator.GetCurrentAnimatorClipInfo()) {
        if (!ci.clip) continue;
        PeerFigure::Motion m{ci.clip, ci.weight, {}};
        for (const engine::BoneTrack& track : ci.clip->tracks) {
            engine::Transform* bone = PeerFindBone(root, track.bone);
            int index = -1;
            if (bone) {
                const auto at = std::find(f.bones.begin(), f.bones.end(), bone);
                index = static_cast<int>(at - f.bones.begin());
                if (at == f.bones.end()) {
                    f.bones.push_back(bone);
                    f.rest.push_back(rest.at(bone));
                }
            }
            m.trackBone.push_back(index);
        }
        f.motions.push_back(std::move(m));
    }
    f.accum.resize(f.bones.size());
    return f;
}

void PeerPose(PeerFigure& f, float dt) {
    f.time += dt;
    std::fill(f.accum.begin(), f.accum.end(), glm::vec4(0.0f));
    if (f.motions.empty()) return;
    const float base = f.motions.front().clip->length;
    const float phase = base > 0.0f ? f.time / base : 0.0f;
    for (const PeerFigure::Motion& m : f.motions) {
        if (m.weight <= 0.0f) continue;
        const engine::AnimationClip& clip = *m.clip;
        float t = phase * clip.length;
        t = clip.loop ? (clip.length > 0.0f ? std::fmod(t, clip.length) : 0.0f)
                      : std::min(t, clip.length);
        for (size_t k = 0; k < clip.tracks.size(); ++k) {
            if (m.trackBone[k] < 0 || clip.tracks[k].keys.empty()) continue;
            const glm::quat q = PeerSample(clip.tracks[k], t);
            glm::vec4 v(q.x, q.y, q.z, q.w);
            glm::vec4& acc = f.accum[static_cast<size_t>(m.trackBone[k])];
            if (glm::dot(acc, v) < 0.0f) v = -v;
            acc += v * m.weight;
        }
    }
    for (size_t b = 0; b < f.bones.size(); ++b) {
        const glm::vec4& a = f.accum[b];
        if (glm::dot(a, a) < 1e-12f) continue;
        f.bones[b]->SetLocalRotation(f.rest[b] * glm::quat(a.w, a.x, a.y, a.z));
    }
}

// The peer: the same crowd, its Animators switched off once under way, posed by the loop above.
void BM_PeerPoseTheSameBonesFromTheSameClips(benchmark::State& state) {
    auto crowd = Crowd();
    const auto rest = RestPoses(crowd);
    auto& loop = engine::FrameLoop::Instance();
    for (int i = 0; i < 10; ++i) loop.Frame(1.0f / 60.0f);
    std::vector<PeerFigure> figures;
    size_t bones = 0, tracks = 0;
    for (auto* c : crowd) {
        c->animator->SetEnabled(false);
        figures.push_back(PeerOf(*c, rest));
        bones += figures.back().bones.size();
        for (const auto& m : figures.back().motions) tracks += m.clip->tracks.size();
    }
    const long long before = bench::Allocations();
    long frames = 0;
    for (auto _ : state) {
        for (PeerFigure& f : figures) PeerPose(f, 1.0f / 60.0f);
        benchmark::ClobberMemory();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    state.counters["bones"] = static_cast<double>(bones);
    state.counters["tracks"] = static_cast<double>(tracks);
    engine::Engine::Reset();
}
BENCHMARK(BM_PeerPoseTheSameBonesFromTheSameClips)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
