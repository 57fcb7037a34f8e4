/*
 * Builds a scene in which a runner follows a spline through three trigger gates, with counters
 * recording the contacts. The track and runner are assembled while lifecycle calls are suspended;
 * the gates come after the resume, because they are placed by sampling the spline. The returned
 * struct holds references to the parts for a caller to inspect.
 */
#include "demos/SplineDemo.h"

#include "engine/app/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/spline/SplineMesh.h"

MAKIRUN_COMPONENT(engine::TriggerCounter, "TriggerCounter")

namespace engine {

void TriggerCounter::OnTriggerEnter(Collider& other) {
    ++enters;
    lastOther = other.name();
    Debug::Log(fmt::format("demo: {} entered {}", other.name(), name()));
}

void TriggerCounter::OnTriggerExit(Collider& other) {
    ++exits;
    lastOther = other.name();
    Debug::Log(fmt::format("demo: {} left {}", other.name(), name()));
}

SplineTriggerDemo BuildSplineTriggerDemo() {
    SplineTriggerDemo demo;
    Scene& scene = Scene::Current();
    // Holds back lifecycle calls until the track and runner have their fields and cross-references
    // set.
    scene.SuspendLifecycle();
    GameObject& root = scene.CreateObject("SplineDemo");
    demo.root = &root;

    GameObject& track = scene.CreateObject("Track", &root.transform());
    auto& computer = track.AddComponent<SplinePath>();
    computer.space = SplineSpace::World;
    for (const glm::vec3& p : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 15), glm::vec3(8, 0, 30),
                               glm::vec3(8, 0, 45), glm::vec3(0, 0, 60)}) {
        SplinePoint sp;
        sp.position = p;
        computer.points.push_back(sp);
    }
    auto& road = track.AddComponent<SplineMesh>();
    road.spline = &computer;
    road.width = 6.0f;
    road.generateCollider = true;
    demo.track = &computer;

    GameObject& runner = scene.CreateObject("Runner", &root.transform());
    runner.tag = "Player";
    auto& follower = runner.AddComponent<SplineFollower>();
    follower.spline = &computer;
    follower.followSpeed = 12.0f;
    follower.offsets = {SplineOffsetKey{{0.0f, 1.0f}}, SplineOffsetKey{{0.0f, 0.0f}}};
    auto& body = runner.AddComponent<Rigidbody>();
    // The follower moves the runner, so the body is kinematic and forces don't push it off the
    // spline.
    body.isKinematic = true;
    auto& box = runner.AddComponent<BoxCollider>();
    box.isTrigger = true;
    // Runner and gates each carry a counter, so one crossing is recorded separately on both sides.
    runner.AddComponent<TriggerCounter>();
    demo.runner = &follower;

    scene.ResumeLifecycle();  // the spline exists before gates are placed on it

    const double at[] = {0.25, 0.5, 0.75};
    for (int i = 0; i < 3; ++i) {
        const SplineSample s = computer.Evaluate(at[i]);
        GameObject& gate = scene.CreateObject(fmt::format("Gate{}", i + 1), &root.transform());
        // The box is 3 high, so lifting its centre by 2 leaves its lower edge 0.5 above the
        // spline, clear of the road.
        gate.transform().SetPosition(s.position + s.up * 2.0f);
        gate.transform().SetRotation(s.rotation());
        auto& g = gate.AddComponent<BoxCollider>();
        g.isTrigger = true;
        // As wide as the road and only 0.1 deep along the track, so the runner enters and leaves
        // quickly.
        g.size = glm::vec3(6.0f, 3.0f, 0.1f);
        gate.AddComponent<TriggerCounter>();
        demo.gates.emplace_back(&gate);
    }
    return demo;
}

}  // namespace engine
