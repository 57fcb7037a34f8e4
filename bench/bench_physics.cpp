// Physics step cost with the load of a busy level: 500 moving and 200 static box triggers,
// a few dozen of them overlapping at any time. Its peer does the same straight on Bullet: the
// same boxes, margins, filter groups and broadphase setting, moved shapes re-bounded, contacts
// cleared, detected, and the touching pairs diffed against the last step's. The ratio of the
// two is printed at the end.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "bench/PeerTimes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/time/Engine.h"

using namespace engine;

namespace {

struct Mover {
    Transform* t;
    glm::vec3 v;
};

constexpr int kStatic = 200, kMoving = 500;
constexpr float kDt = 1.0f / 60.0f;

glm::vec3 StaticAt(int i) {
    return {static_cast<float>(i % 10) * 10.0f + 5.0f, 0.0f,
            static_cast<float>(i / 10) * 5.0f + 2.5f};
}

// Start positions and velocities of the moving boxes, the same for both benchmarks.
std::vector<std::pair<glm::vec3, glm::vec3>> MovingStarts() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(0.0f, 100.0f), vel(-3.0f, 3.0f);
    std::vector<std::pair<glm::vec3, glm::vec3>> out;
    for (int i = 0; i < kMoving; ++i) {
        const float px = pos(rng), pz = pos(rng);
        const float vx = vel(rng), vz = vel(rng);
        out.push_back({{px, 0.0f, pz}, {vx, 0.0f, vz}});
    }
    return out;
}

// The boxes bounce off the field's edges. (Wrapping round instead would teleport a box across
// the field: the engine sweeps a shape moved that far by its transform, and Bullet alone does
// not, so the two would no longer do the same work.)
glm::vec3 Moved(glm::vec3 p, glm::vec3& v) {
    p += v * kDt;
    for (int axis : {0, 2}) {
        if (p[axis] < 0.0f) {
            p[axis] = -p[axis];
            v[axis] = -v[axis];
        } else if (p[axis] > 100.0f) {
            p[axis] = 200.0f - p[axis];
            v[axis] = -v[axis];
        }
    }
    return p;
}

void BM_PhysicsStepTriggers(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < kStatic; ++i) {
        GameObject& go = CreateGameObject("Static");
        go.transform().SetPosition(StaticAt(i));
        auto& c = go.AddComponent<BoxCollider>();
        c.isTrigger = true;
    }
    std::vector<Mover> movers;
    for (const auto& [p, v] : MovingStarts()) {
        GameObject& go = CreateGameObject("Moving");
        go.transform().SetPosition(p);
        auto& c = go.AddComponent<BoxCollider>();
        c.isTrigger = true;
        c.size = glm::vec3(0.5f);
        movers.push_back({&go.transform(), v});
    }
    PhysicsWorld& world = PhysicsWorld::Instance();
    const float dt = kDt;
    auto move = [&] {
        for (Mover& m : movers) m.t->SetLocalPosition(Moved(m.t->localPosition(), m.v));
    };
    for (int i = 0; i < 120; ++i) {  // warm up the broadphase
        move();
        world.Step(dt);
    }
    long pairs = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        move();
        state.ResumeTiming();
        world.Step(dt);
        pairs += world.overlapCount();
        ++steps;
    }
    state.counters["overlaps"] = static_cast<double>(pairs) / static_cast<double>(steps);
    state.SetLabel("goal <= 200 us per step");
    Engine::Reset();
}
BENCHMARK(BM_PhysicsStepTriggers)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Bullet's own objects, as the engine sets them up for triggers.
struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    RawWorld() { broadphase.m_deferedcollide = true; }
    ~RawWorld() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    btCollisionObject* Add(glm::vec3 p, float size, int index) {
        const float h = 0.5f * size;
        auto& shape = shapes.emplace_back(std::make_unique<btBoxShape>(btVector3(h, h, h)));
        shape->setMargin(std::min(0.04f, 0.25f * h));
        auto& o = objects.emplace_back(std::make_unique<btCollisionObject>());
        o->setCollisionShape(shape.get());
        o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->setUserIndex(index);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        world.addCollisionObject(o.get(), 1, 1 | 2 | 4);
        return o.get();
    }
};

void BM_RawBulletTriggers(benchmark::State& state) {
    RawWorld raw;
    for (int i = 0; i < kStatic; ++i) raw.Add(StaticAt(i), 1.0f, i);
    struct RawMover {
        btCollisionObject* o;
        glm::vec3 p, v;
    };
    std::vector<RawMover> movers;
    int index = kStatic;
    for (const auto& [p, v] : MovingStarts()) movers.push_back({raw.Add(p, 0.5f, index++), p, v});
    std::vector<std::pair<int, int>> pairs, current, enters, exits;
    auto step = [&] {
        for (RawMover& m : movers) {
            m.o->getWorldTransform().setOrigin(btVector3(m.p.x, m.p.y, m.p.z));
            raw.world.updateSingleAabb(m.o);
        }
        btDispatcher& d = raw.dispatcher;
        for (int i = 0; i < d.getNumManifolds(); ++i)
            d.getManifoldByIndexInternal(i)->clearManifold();
        raw.broadphase.calculateOverlappingPairs(&d);
        d.dispatchAllCollisionPairs(raw.broadphase.getOverlappingPairCache(),
                                    raw.world.getDispatchInfo(), &d);
        current.clear();
        for (int i = 0; i < d.getNumManifolds(); ++i) {
            const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
            bool touching = false;
            for (int k = 0; k < m->getNumContacts() && !touching; ++k)
                touching = m->getContactPoint(k).getDistance() < 0.0f;
            if (!touching) continue;
            int a = m->getBody0()->getUserIndex(), b = m->getBody1()->getUserIndex();
            if (a > b) std::swap(a, b);
            current.push_back({a, b});
        }
        std::sort(current.begin(), current.end());
        current.erase(std::unique(current.begin(), current.end()), current.end());
        enters.clear();
        exits.clear();
        std::set_difference(current.begin(), current.end(), pairs.begin(), pairs.end(),
                            std::back_inserter(enters));
        std::set_difference(pairs.begin(), pairs.end(), current.begin(), current.end(),
                            std::back_inserter(exits));
        pairs.swap(current);
    };
    auto move = [&] {
        for (RawMover& m : movers) m.p = Moved(m.p, m.v);
    };
    for (int i = 0; i < 120; ++i) {  // warm up the broadphase
        move();
        step();
    }
    long overlaps = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        move();
        state.ResumeTiming();
        step();
        overlaps += static_cast<long>(pairs.size());
        ++steps;
    }
    state.counters["overlaps"] = static_cast<double>(overlaps) / static_cast<double>(steps);
}
BENCHMARK(BM_RawBulletTriggers)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    bench::PeerTimes times;
    times.RunAll(argc, argv);
    const double oursUs = times.Of("BM_PhysicsStepTriggers");
    const double rawUs = times.Of("BM_RawBulletTriggers");
    if (oursUs > 0 && rawUs > 0)
        std::printf(
            "\n%d moving and %d static box triggers, one step: ours %.1f us, raw Bullet %.1f us, "
            "ratio %.2f (goal <= 1.1)\n",
            kMoving, kStatic, oursUs, rawUs, oursUs / rawUs);
    return 0;
}
