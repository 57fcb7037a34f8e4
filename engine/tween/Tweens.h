// Tweens: the tween engine. It owns time, loops, delays and callbacks of every running tween
// and sequence; the curves come from Ease (tweeny's equations).
//
// What it must do: advance every tween once per frame at the tween step (step 6), apply its
// value, and run its callbacks; never touch a destroyed target; allocate nothing in a steady
// frame, with thousands of tweens alive.
//
// How it works:
// - Tweens and sequences are records in a pool of fixed-size chunks (addresses never move, so a
//   callback may start new tweens while the step walks the list). A handle (Tween, Sequence) is
//   a record index plus a generation; ending a tween bumps the generation, so every handle kept
//   in a field reads as inactive afterwards. Records go back to the free list only at the end
//   of a step, so an index seen during the step never changes meaning.
// - Callbacks live in the record as SmallFunctions (inline storage), so starting a pooled tween
//   costs no allocation once the pool is warm.
// - A tween starts (captures its start value, runs on-start) at the first step after its delay,
//   and is updated in creation order, so of two tweens on one value the newer one wins.
// - Tweens created while the step runs (in a callback) join the next frame. The exception is a
//   zero-duration tween without delay: it is applied and completed before the step ends, so
//   "set at once, and when that completes do X" chains settle within one step. A zero-duration
//   tween created elsewhere is applied and completed at the next tween step (step 6 of the
//   frame it was created in, when created before it). Its on-complete always runs. Loops do not
//   extend a zero-duration tween: it completes at once whatever its loop count.
// - Killing ends a tween where it is: no on-update, no on-complete. A tween whose target object
//   was destroyed ends the same way, silently. Complete() jumps to the end value and runs
//   on-update and on-complete.
// - Sequences own their nested tweens: nested tweens are driven by the sequence's clock (their
//   delay and loops, as set before they were added, count in the sequence's timeline; endless
//   loops count once) and are freed with it.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SmallFunction.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };
// Fast turns the shortest way; FastBeyond360 turns through the Euler angles as given, so a
// target of 360 degrees makes a full turn.
enum class RotateMode { Fast, FastBeyond360 };

class Transform;

namespace tween_detail {

enum class Kind : uint8_t {
    Float,
    Vector,
    Property,
    RotateFast,
    RotateEuler,
    Jump,
    Punch,
    Sequence
};
// The transform value a Property / Rotate / Jump / Punch tween works on.
enum class Prop : uint8_t { Position, LocalPosition, LocalScale, Rotation, LocalRotation };
enum class State : uint8_t { Free, Active, Dead };
enum Axis : uint8_t { kAllAxes = 0, kX = 1, kY = 2, kZ = 4 };

using Callback = SmallFunction<void(), 32>;

struct SeqChild {
    uint32_t index;
    float start;  // where the child's own delay begins on the sequence's timeline
    bool done;    // reached its end (or, going back, its start) in the current pass
};
struct SeqCallback {
    float time;
    Callback fn;
    bool done;
};

struct RecordCold;

// One tween or sequence, in two halves. This one, two cache lines, holds everything a running
// tween touches in a step (the setter, the clock, the values, the target), and the records of
// a pool sit one after another, so stepping thousands of them streams through memory; the
// other half (RecordCold) is read at start and end, by the other kinds, and by the handles.
struct alignas(64) Record {
    SmallFunction<void(float), 24> setFloat;
    State state = State::Free;
    Kind kind = Kind::Float;
    Prop prop = Prop::Position;
    uint8_t axes = kAllAxes;
    Ease ease : 8 = Ease::Unset;
    LoopType loopType : 8 = LoopType::Restart;
    bool started : 1 = false, paused : 1 = false, relative : 1 = false, easeSet : 1 = false,
                   hasTarget : 1 = false, nested : 1 = false, hasUpdate : 1 = false;
    int loops = 1, loopsDone = 0;
    float duration = 0, delay = 0, delayElapsed = 0, elapsed = 0;
    glm::vec4 from{0.0f}, to{0.0f};
    Ref<Object> target;
    RecordCold* cold = nullptr;  // its other half, in the pool's parallel array
};

static_assert(sizeof(Record) == 128, "a running tween's record is two cache lines");

struct RecordCold {
    uint32_t generation = 1;
    uint32_t slot = 0;  // where it sits in the engine's list of running tweens
    Callback onUpdate;
    const void* id = nullptr;
    float p0 = 0, p1 = 0;  // jump height | punch vibrato; punch elasticity
    int count = 0;         // number of jumps
    SmallFunction<float(), 32> getFloat;
    SmallFunction<glm::vec4(), 32> getVector;
    SmallFunction<void(const glm::vec4&), 32> setVector;
    Callback onStart, onComplete;

    // Sequences only.
    std::vector<SeqChild> children;
    std::vector<SeqCallback> callbacks;
    float lastInsert = 0;
};

}  // namespace tween_detail

class Tween;
class Sequence;

class Tweens {
public:
    static Tweens& Instance();
    static void Reset();
    Tweens();
    ~Tweens();

    // Pre-sizes the pools (the game asks for 500 tweens and 20 sequences); they grow past it.
    static void SetCapacity(int tweens, int sequences);
    // Ends every tween of a target (an object, or the address a free tween was given as target).
    // Returns how many were ended.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static bool IsTweening(const void* target);
    // Root tweens and sequences alive (nested tweens count with their sequence).
    static int ActiveCount();
    static int PooledCount();

    // Step 6 of the frame.
    void Step(float dt);

    // Used by the handles and the creation functions.
    tween_detail::Record* Live(uint32_t index, uint32_t generation);
    uint32_t Create(tween_detail::Kind kind);
    tween_detail::Record& At(uint32_t index) {
        return chunks_[index >> kChunkBits][index & kChunkMask];
    }
    void KillRecord(tween_detail::Record& r);
    void CompleteRecord(tween_detail::Record& r);
    void AddToSequence(tween_detail::Record& seq, uint32_t child, uint32_t generation, float at);
    void FinishSetup(tween_detail::Record& r);
    // Ends a plain transform tween (no ease, delay, loops or callbacks set) and starts the same
    // kind on the same target towards `to` in its place, exactly as killing it and creating a
    // new one would, but reusing its record. Returns the new handle's index, or kNoRecord when
    // the tween is not one that can be restarted so (the caller kills and creates instead).
    static constexpr uint32_t kNoRecord = 0xffffffffu;
    uint32_t Restart(uint32_t index, uint32_t generation, const Object* target,
                     tween_detail::Prop prop, uint8_t axes, glm::vec4 to, float duration);

private:
    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr uint32_t kChunkMask = kChunkSize - 1;

    void Grow(size_t records);
    void Free(uint32_t index);
    void UpdateRoot(tween_detail::Record& r, float dt);
    // Drops ended tweens and gaps from the running list, and frees what ended.
    void Sweep();
    void Begin(tween_detail::Record& r);
    void Advance(tween_detail::Record& r, float dt);
    void AdvanceSequence(tween_detail::Record& r, float dt);
    void SequenceGoto(tween_detail::Record& s, float from, float to);
    void SequenceRewind(tween_detail::Record& s);
    void ChildAt(tween_detail::Record& c, float localTime);
    void Capture(tween_detail::Record& r);
    void Apply(tween_detail::Record& r, int loopIndex, float raw);
    void Finish(tween_detail::Record& r);
    float Span(const tween_detail::Record& r) const;
    bool Instant(const tween_detail::Record& r) const;
    int KillWhere(const void* id, bool complete);

    std::vector<std::unique_ptr<tween_detail::Record[]>> chunks_;
    std::vector<std::unique_ptr<tween_detail::RecordCold[]>> coldChunks_;
    size_t records_ = 0;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;
    std::vector<uint32_t> incoming_;  // created during the step
    bool stepping_ = false;
    bool sweep_ = false;  // the running list has something to drop
    int hook_ = 0;
};

}  // namespace engine

MAKIRUN_ENUM(engine::LoopType, Restart, Yoyo, Incremental)
MAKIRUN_ENUM(engine::RotateMode, Fast, FastBeyond360)
