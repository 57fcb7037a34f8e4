/*
 * Keeps all tweens and sequences in one chunked record pool and advances them from a FrameLoop
 * hook. Create hands out a free record and lists it in active_, or in incoming_ while a step is
 * running. Step sends each live root record through UpdateRoot to Advance, or to AdvanceSequence,
 * which poses its children through SequenceGoto and ChildAt; both paths write values in Apply.
 * KillRecord and Finish just mark a record Dead, raise its generation and set sweep_; Free runs
 * later, from Sweep or the end of Step, so a record stays in place while its own callbacks are
 * running.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/app/Debug.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"

namespace engine {

using namespace tween_detail;

namespace {

// Built by the first Instance() call and dropped by Reset, after which the next Instance() call
// starts with a new pool.
std::unique_ptr<Tweens> g_tweens;

// Rounds of zero-duration tweens a single step settles; a callback chain longer than this
// (or one that restarts itself) carries on next frame instead of hanging the frame.
constexpr int kInstantRounds = 32;

// The cast is unchecked, so this is for kinds whose target is a Transform. The result is null once
// the object is gone, which is why callers test it before use.
Transform* TransformOf(const Record& r) {
    return static_cast<Transform*>(r.target.Get());
}

glm::vec3 ReadProp(const Transform& t, Prop p) {
    switch (p) {
        case Prop::Position:
            return t.position();
        case Prop::LocalPosition:
            return t.localPosition();
        case Prop::LocalScale:
            return t.localScale();
        case Prop::Rotation:
            return t.eulerAngles();
        case Prop::LocalRotation:
            return t.localEulerAngles();
    }
    return {};
}

// kAllAxes is 0, not a mask with every bit set, so it has to be ruled out before the bit tests;
// otherwise all three components would be replaced by the current ones. With axes = kX, y and z
// are read afresh at each write, so another tween can drive them at the same time.
void WriteProp(Transform& t, Prop p, glm::vec3 v, uint8_t axes) {
    if (axes != kAllAxes) {
        const glm::vec3 cur = ReadProp(t, p);
        if (!(axes & kX)) v.x = cur.x;
        if (!(axes & kY)) v.y = cur.y;
        if (!(axes & kZ)) v.z = cur.z;
    }
    switch (p) {
        case Prop::Position:
            t.SetPosition(v);
            break;
        case Prop::LocalPosition:
            t.SetLocalPosition(v);
            break;
        case Prop::LocalScale:
            t.SetLocalScale(v);
            break;
        case Prop::Rotation:
            t.SetEulerAngles(v);
            break;
        case Prop::LocalRotation:
            t.SetLocalEulerAngles(v);
            break;
    }
}

// The vector holds x, y, z, w, while the glm::quat constructor takes w first.
glm::quat ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 FromQuat(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// Punch: a few swings of shrinking size around the start value, ending on it.
int Swings(const Record& r) {
    // The cast drops the fraction: p0 = 10 over 0.5 s gives 5 swings, and over 0.25 s it gives
    // 2.5, cut to 2. Shorter punches still get 2.
    return std::max(2, static_cast<int>(r.cold->p0 * r.duration));
}

// Offset from the start value at one key of the punch. Odd keys go towards the punch, even keys go
// back by p1 of their size, and the size falls in equal steps. With 5 swings and p1 = 1 the
// factors for keys 1 to 5 are 1, -0.8, 0.6, -0.4 and 0.2. Key 0 and keys past the last swing give
// zero, so the motion begins and ends on the start value.
glm::vec3 SwingOffset(const Record& r, int key, int swings) {
    if (key <= 0 || key > swings) return glm::vec3(0.0f);
    const float size = static_cast<float>(swings - key + 1) / static_cast<float>(swings);
    const glm::vec3 amount(r.to);
    const float side = (key % 2 == 1) ? 1.0f : -r.cold->p1;
    return amount * (size * side);
}

}  // namespace

Tweens& Tweens::Instance() {
    if (!g_tweens) {
        Engine::AddResetHook(&Tweens::Reset);
        g_tweens = std::make_unique<Tweens>();
    }
    return *g_tweens;
}

void Tweens::Reset() {
    if (!g_tweens) return;
    // The hook's lambda holds a plain this pointer, so it has to leave the frame loop before the
    // engine is destroyed.
    FrameLoop::Instance().RemoveHook(g_tweens->hook_);
    g_tweens.reset();
}

Tweens::Tweens() {
    hook_ = FrameLoop::Instance().AddHook(FramePhase::Tweens, [this](float dt) { Step(dt); });
}

Tweens::~Tweens() = default;

// Tweens and sequences draw on the same pool, so the two counts are added, negatives counting as
// 0. The pool grows by whole chunks: 500 + 20 = 520 gives three chunks, 768 records. It never
// shrinks here.
void Tweens::SetCapacity(int tweens, int sequences) {
    Tweens& e = Instance();
    const size_t want = static_cast<size_t>(std::max(0, tweens) + std::max(0, sequences));
    if (e.records_ < want) e.Grow(want);
    e.active_.reserve(std::max(e.active_.capacity(), want));
    e.incoming_.reserve(std::max(e.incoming_.capacity(), want));
}

void Tweens::Grow(size_t records) {
    while (records_ < records) {
        chunks_.push_back(std::make_unique<Record[]>(kChunkSize));
        coldChunks_.push_back(std::make_unique<RecordCold[]>(kChunkSize));
        for (uint32_t i = 0; i < kChunkSize; ++i) chunks_.back()[i].cold = &coldChunks_.back()[i];
        const uint32_t first = static_cast<uint32_t>(records_);
        records_ += kChunkSize;
        // free_ holds at most one entry per record, so with this room Free can push an index
        // without allocating.
        free_.reserve(records_);
        // Hand out low indices first: new tweens then sit together in memory.
        for (uint32_t i = kChunkSize; i-- > 0;) free_.push_back(first + i);
    }
}

uint32_t Tweens::Create(Kind kind) {
    if (free_.empty()) Grow(records_ + kChunkSize);
    const uint32_t index = free_.back();
    free_.pop_back();
    Record& r = At(index);
    r.state = State::Active;
    r.kind = kind;
    r.prop = Prop::Position;
    r.axes = kAllAxes;
    r.ease = Ease::Unset;
    r.loopType = LoopType::Restart;
    r.started = r.paused = r.relative = r.easeSet = r.hasTarget = r.nested = r.hasUpdate = false;
    r.loops = 1;
    r.loopsDone = 0;
    r.duration = r.delay = r.delayElapsed = r.elapsed = 0.0f;
    r.from = r.to = glm::vec4(0.0f);
    r.target.Reset();
    // The generation is not reset with the other fields. It was raised when the previous tween in
    // this record ended, and putting it back would make old handles match the new tween.
    r.cold->id = nullptr;
    r.cold->p0 = r.cold->p1 = 0.0f;
    r.cold->count = 0;
    r.cold->lastInsert = 0.0f;
    // Step walks active_ by index up to its current size, so a record pushed there by a callback
    // would be updated in the same pass. It waits in incoming_ instead and gets its slot when Step
    // moves it over.
    if (stepping_) {
        incoming_.push_back(index);
    } else {
        r.cold->slot = static_cast<uint32_t>(active_.size());
        active_.push_back(index);
    }
    return index;
}

uint32_t Tweens::Restart(uint32_t index, uint32_t generation, const Object* target, Prop prop,
                         uint8_t axes, glm::vec4 to, float duration) {
    // Refused during a step, because the index appended below would be reached a second time by
    // the walk over active_.
    Record* live = stepping_ ? nullptr : Live(index, generation);
    if (!live) return kNoRecord;
    Record& r = *live;
    // These are the settings the code below does not put back to their defaults. A tween that
    // changed one of them would carry it into the new run, so it is turned down.
    const bool plain = r.kind == Kind::Property && !r.nested && !r.paused && !r.relative &&
                       !r.easeSet && r.ease == Ease::Unset && r.loops == 1 &&
                       r.loopType == LoopType::Restart && r.delay == 0.0f && r.hasTarget &&
                       r.target.Get() == target && !r.cold->onStart && !r.cold->onUpdate &&
                       !r.cold->onComplete;
    // The slot is about to be overwritten with a gap, so it must really hold this record.
    if (!plain || r.cold->slot >= active_.size() || active_[r.cold->slot] != index)
        return kNoRecord;
    // A new tween joins the end of the running order: so does this one, leaving a gap behind
    // that the next step closes.
    active_[r.cold->slot] = kNoRecord;
    sweep_ = true;
    r.cold->slot = static_cast<uint32_t>(active_.size());
    active_.push_back(index);
    // Old handles stop matching here, as they would after a kill. Zero is skipped when the counter
    // wraps, so no record ever carries generation 0.
    if (++r.cold->generation == 0) r.cold->generation = 1;
    r.prop = prop;
    r.axes = axes;
    r.started = false;
    r.loopsDone = 0;
    r.delayElapsed = r.elapsed = 0.0f;
    r.from = glm::vec4(0.0f);
    r.to = to;
    r.duration = duration;
    FinishSetup(r);
    return index;
}

// A negative duration becomes 0, which makes the tween complete on its first update.
void Tweens::FinishSetup(Record& r) {
    if (r.duration < 0.0f) r.duration = 0.0f;
}

// Turns a handle back into its record. The result is null for an index outside the pool (kNoRecord
// included), for a generation that has moved on, and for a record that is Dead or Free.
Record* Tweens::Live(uint32_t index, uint32_t generation) {
    if (index >= records_) return nullptr;
    Record& r = At(index);
    return (r.cold->generation == generation && r.state == State::Active) ? &r : nullptr;
}

// Returns a record to the pool, with the children first when it is a sequence, since Sweep and
// Step skip nested records. Resetting the callables releases whatever they captured; clearing the
// vectors keeps their storage for the next sequence.
void Tweens::Free(uint32_t index) {
    Record& r = At(index);
    if (r.kind == Kind::Sequence)
        for (const SeqChild& c : r.cold->children) Free(c.index);
    r.state = State::Free;
    r.target.Reset();
    r.setFloat.Reset();
    r.cold->getFloat.Reset();
    r.cold->getVector.Reset();
    r.cold->setVector.Reset();
    r.cold->onStart.Reset();
    r.cold->onUpdate.Reset();
    r.cold->onComplete.Reset();
    r.cold->children.clear();
    r.cold->callbacks.clear();
    free_.push_back(index);
}

// Ends a tween without callbacks. A second call does nothing, because the state is no longer
// Active. Children of a sequence are marked Dead too, so their handles go inactive with it.
void Tweens::KillRecord(Record& r) {
    if (r.state != State::Active) return;
    r.state = State::Dead;
    sweep_ = true;
    if (++r.cold->generation == 0) r.cold->generation = 1;
    if (r.kind == Kind::Sequence)
        for (const SeqChild& c : r.cold->children) KillRecord(At(c.index));
}

// The record is marked Dead before on-complete runs, so the callback sees its own tween as ended,
// and killing the target from inside it cannot end this tween twice. Children are killed without
// running their own on-complete here; SequenceGoto has already called it for those that reached
// their end.
void Tweens::Finish(Record& r) {
    if (r.state != State::Active) return;
    r.state = State::Dead;
    sweep_ = true;
    if (++r.cold->generation == 0) r.cold->generation = 1;
    if (r.kind == Kind::Sequence)
        for (const SeqChild& c : r.cold->children) KillRecord(At(c.index));
    if (r.cold->onComplete) r.cold->onComplete();
}

bool Tweens::Instant(const Record& r) const {
    return r.delay <= 0.0f && r.duration <= 0.0f;
}

// Time from the start of the delay to the end of the last loop: delay 0.5, duration 2 and 3 loops
// give 6.5. Loop counts below 1 count as one.
float Tweens::Span(const Record& r) const {
    return r.delay + r.duration * static_cast<float>(std::max(1, r.loops));
}

void Tweens::Step(float dt) {
    stepping_ = true;
    for (size_t i = 0; i < active_.size(); ++i) {
        // Running tweens are in creation order, mostly next to each other in the pool, but
        // not always: ask for the lines of the ones coming up while this one is stepped.
        if (i + 6 < active_.size() && active_[i + 6] != kNoRecord) {
            const char* ahead = reinterpret_cast<const char*>(&At(active_[i + 6]));
            // A Record is two 64-byte lines, hence two prefetches.
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        if (active_[i] == kNoRecord) continue;
        Record& r = At(active_[i]);
        if (r.state == State::Active && !r.nested) UpdateRoot(r, dt);
    }
    // Zero-duration tweens started by this step's callbacks settle now (see the notes above).
    size_t done = 0;
    // Each round handles what the round before it created. If A was created in the walk above and
    // completes into B, which completes into C, they settle in rounds 0, 1 and 2. The end is fixed
    // before the inner loop, so new arrivals fall to the next round, and whatever is left after
    // the last round waits for the next frame.
    for (int round = 0; round < kInstantRounds && done < incoming_.size(); ++round) {
        const size_t end = incoming_.size();
        for (size_t i = done; i < end; ++i) {
            Record& r = At(incoming_[i]);
            if (r.state == State::Active && !r.nested && Instant(r)) UpdateRoot(r, 0.0f);
        }
        done = end;
    }
    stepping_ = false;

    // The list changes only when a tween ended, joined a sequence or was restarted: a steady
    // frame leaves it, and its records, alone.
    if (sweep_) Sweep();
    // This follows the sweep so that new slots continue the closed-up list. Nested records are
    // passed over because their sequence frees them; freeing them here as well would put an index
    // on the free list twice.
    for (uint32_t index : incoming_) {
        Record& r = At(index);
        if (r.nested || r.state == State::Free) continue;
        if (r.state == State::Dead) {
            Free(index);
        } else {
            r.cold->slot = static_cast<uint32_t>(active_.size());
            active_.push_back(index);
        }
    }
    incoming_.clear();
}

// Closes up active_ in place, with w as the next position to write. For [4, gap, 7, 9] with 9
// Dead, the result is [4, 7] and the slot of 7 becomes 1. The order is kept because it decides
// which of two tweens on one value writes last.
void Tweens::Sweep() {
    sweep_ = false;
    size_t w = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        const uint32_t index = active_[i];
        if (index == kNoRecord) continue;
        Record& r = At(index);
        // Nested tweens are owned by their sequence from now on; freed ones went with theirs.
        if (r.nested || r.state == State::Free) continue;
        if (r.state == State::Dead) {
            Free(index);
        } else {
            // Only the ones that moved up the list are written.
            if (w != i) {
                r.cold->slot = static_cast<uint32_t>(w);
                active_[w] = index;
            }
            ++w;
        }
    }
    active_.resize(w);
}

void Tweens::UpdateRoot(Record& r, float dt) {
    if (r.paused) return;
    // Checked before the delay, so a tween whose object is gone ends even while it is still
    // waiting.
    if (r.hasTarget && !r.target.Get()) {
        KillRecord(r);
        return;
    }
    float t = dt;
    // The part of the step left over after the delay goes to the tween. With delay 0.5, 0.48
    // already waited and dt = 0.05, the tween advances by 0.03. Setting delayElapsed to exactly
    // the delay keeps this block from running again.
    if (r.delayElapsed < r.delay) {
        r.delayElapsed += t;
        if (r.delayElapsed < r.delay) return;
        t = r.delayElapsed - r.delay;
        r.delayElapsed = r.delay;
    }
    if (!r.started) {
        Begin(r);
        // On-start may have killed or completed the tween, and then nothing more may be applied.
        if (r.state != State::Active) return;
    }
    if (r.kind == Kind::Sequence)
        AdvanceSequence(r, t);
    else
        Advance(r, t);
}

// started is set first, so completing the tween from its own on-start does not begin it again. The
// start value is read before the callback, so changes the callback makes do not alter it.
void Tweens::Begin(Record& r) {
    r.started = true;
    Capture(r);
    if (r.cold->onStart) r.cold->onStart();
}

// Reads the start value and turns a relative target into an absolute one, in place: from 3 with a
// relative 2 gives 5. It must run once per tween, or the offset would be added again; the started
// flag sees to that.
void Tweens::Capture(Record& r) {
    switch (r.kind) {
        case Kind::Float:
            if (r.cold->getFloat) r.from.x = r.cold->getFloat();
            if (r.relative) r.to.x += r.from.x;
            break;
        case Kind::Vector:
            if (r.cold->getVector) r.from = r.cold->getVector();
            if (r.relative) r.to += r.from;
            break;
        case Kind::Property:
        case Kind::RotateEuler:
        case Kind::Jump:
        case Kind::Punch:
            if (Transform* t = TransformOf(r)) r.from = glm::vec4(ReadProp(*t, r.prop), 0.0f);
            // Punch is left out because its to holds the size of the swing, not a place to reach.
            if (r.relative &&
                (r.kind == Kind::Property || r.kind == Kind::RotateEuler || r.kind == Kind::Jump))
                r.to += r.from;
            break;
        case Kind::RotateFast:
            if (Transform* t = TransformOf(r)) {
                const glm::quat q = r.prop == Prop::Rotation ? t->rotation() : t->localRotation();
                r.from = FromQuat(q);
                // With the current rotation on the left, the relative turn is made in the object's
                // own frame.
                if (r.relative) r.to = FromQuat(q * ToQuat(r.to));
            }
            break;
        case Kind::Sequence:
            break;
    }
}

void Tweens::Apply(Record& r, int loopIndex, float raw) {
    float u = raw;
    // Time is mirrored before the ease, so odd Yoyo loops retrace the same curve backwards.
    if (r.loopType == LoopType::Yoyo && (loopIndex & 1)) u = 1.0f - u;
    // Incremental adds one whole from-to distance per finished loop, after the ease. From 0 to 10,
    // loop index 2, at an eased 0.5: p = 2.5, which gives 25.
    const float k = r.loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.0f;
    switch (r.kind) {
        case Kind::Float: {
            const float p = EaseValue(r.ease, u) + k;
            if (r.setFloat) r.setFloat(r.from.x + (r.to.x - r.from.x) * p);
            break;
        }
        case Kind::Vector: {
            const float p = EaseValue(r.ease, u) + k;
            if (r.cold->setVector) r.cold->setVector(r.from + (r.to - r.from) * p);
            break;
        }
        case Kind::Property:
        case Kind::RotateEuler: {
            Transform* t = TransformOf(r);
            if (!t) break;
            const float p = EaseValue(r.ease, u) + k;
            WriteProp(*t, r.prop, glm::vec3(r.from + (r.to - r.from) * p), r.axes);
            break;
        }
        case Kind::RotateFast: {
            Transform* t = TransformOf(r);
            if (!t) break;
            const float p = EaseValue(r.ease, u) + k;
            // glm::slerp takes the shorter arc. A p above 1, as Incremental loops produce, carries
            // the turn on past the target.
            const glm::quat q = glm::slerp(ToQuat(r.from), ToQuat(r.to), p);
            if (r.prop == Prop::Rotation)
                t->SetRotation(q);
            else
                t->SetLocalRotation(q);
            break;
        }
        case Kind::Jump: {
            Transform* t = TransformOf(r);
            if (!t) break;
            // Across linearly (or along the ease, when one was set); up and down once per jump
            // on a parabola, which is OutQuad up and the same curve back down.
            const float across = r.easeSet ? EaseValue(r.ease, u) : u;
            glm::vec3 p = glm::vec3(r.from + (r.to - r.from) * across);
            const float jumps = static_cast<float>(std::max(1, r.cold->count));
            // s is the fraction of the current jump, and 4s(1 - s) peaks at 1 in its middle. With
            // 2 jumps and u = 0.25, s is 0.5 and the height is the full p0. At u = 1, s is 0, so
            // the last jump lands exactly on the target.
            const float s = u * jumps - std::floor(u * jumps);
            p.y += r.cold->p0 * 4.0f * s * (1.0f - s);
            WriteProp(*t, r.prop, p, kAllAxes);
            break;
        }
        case Kind::Punch: {
            Transform* t = TransformOf(r);
            if (!t) break;
            const int swings = Swings(r);
            // The swings are keys with rest at both ends, which makes swings + 1 stretches. With 2
            // swings and u = 0.5, pos is 1.5: halfway between the first swing and the second. At u
            // = 1 both neighbouring offsets are zero, so the start value itself is written.
            const float pos = u * static_cast<float>(swings + 1);
            const int key = std::min(static_cast<int>(pos), swings + 1);
            const float f = pos - static_cast<float>(key);
            const glm::vec3 a = SwingOffset(r, key, swings);
            const glm::vec3 b = SwingOffset(r, key + 1, swings);
            const float smooth = EaseValue(Ease::InOutSine, f);
            WriteProp(*t, r.prop, glm::vec3(r.from) + a + (b - a) * smooth, kAllAxes);
            break;
        }
        case Kind::Sequence:
            break;
    }
}

void Tweens::Advance(Record& r, float dt) {
    bool finished = false;
    int loopIndex = 0;
    float raw = 1.0f;
    // With no duration there is nothing to divide by, so the last loop's end is applied at once.
    // For Yoyo with 2 loops that is loop index 1, played backwards, so the tween ends on its start
    // value.
    if (r.duration <= 0.0f) {
        finished = true;
        loopIndex = r.loops > 0 ? r.loops - 1 : 0;
        r.loopsDone = std::max(1, r.loops);
    } else {
        r.elapsed += dt;
        // One long step can cross several loops. With duration 1, 3 loops, elapsed 0.9 and dt =
        // 1.3, the sum 2.2 becomes two finished loops and 0.2 into the third. A negative loop
        // count never finishes here.
        while (r.elapsed >= r.duration) {
            if (r.loops >= 0 && r.loopsDone + 1 >= r.loops) {
                finished = true;
                break;
            }
            r.elapsed -= r.duration;
            ++r.loopsDone;
        }
        if (finished) {
            loopIndex = std::max(1, r.loops) - 1;
            r.loopsDone = std::max(1, r.loops);
            // raw keeps its initial 1, so the last write is the exact end value however far the
            // step overshot.
            r.elapsed = r.duration;
        } else {
            loopIndex = r.loopsDone;
            raw = r.elapsed / r.duration;
        }
    }
    Apply(r, loopIndex, raw);
    // The flag sits in the hot half, so tweens without on-update skip the cold read. The callable
    // is not tested before the call, so the flag must be set only together with it.
    if (r.hasUpdate) {
        r.cold->onUpdate();
        if (r.state != State::Active) return;
    }
    if (finished) Finish(r);
}

// Jumps to the end and runs the callbacks, beginning the tween first if its delay has not passed.
// Nested records are refused, since their sequence drives them.
void Tweens::CompleteRecord(Record& r) {
    if (r.state != State::Active || r.nested) return;
    if (!r.started) {
        Begin(r);
        if (r.state != State::Active) return;
    }
    if (r.kind == Kind::Sequence) {
        // The rest of the current pass, then done.
        const bool back = r.loopType == LoopType::Yoyo && (r.loopsDone & 1);
        const float d = r.duration;
        // With duration 4 and 1 second elapsed, a forward pass goes from 1 to 4 and a Yoyo return
        // pass from 3 to 0. Loops after the current one are dropped.
        SequenceGoto(r, back ? d - r.elapsed : r.elapsed, back ? 0.0f : d);
        if (r.state != State::Active) return;
        if (r.cold->onUpdate) {
            r.cold->onUpdate();
            if (r.state != State::Active) return;
        }
        Finish(r);
        return;
    }
    // A counted tween ends as its last loop would, so Yoyo with 4 loops ends on its start value.
    // An endless one has no last loop: Incremental finishes the loop it is in, and the others use
    // loop 0 and end on the target.
    const int last =
        r.loops > 0 ? r.loops - 1 : (r.loopType == LoopType::Incremental ? r.loopsDone : 0);
    r.elapsed = r.duration;
    Apply(r, last, 1.0f);
    if (r.cold->onUpdate) {
        r.cold->onUpdate();
        if (r.state != State::Active) return;
    }
    Finish(r);
}

// ---- sequences -------------------------------------------------------------------------

void Tweens::AddToSequence(Record& seq, uint32_t child, uint32_t generation, float at) {
    Record* live = Live(child, generation);
    // A record in two sequences would be freed twice, and a sequence holding itself would send
    // Free into endless recursion.
    if (!live || live->nested || live == &seq) {
        Debug::LogWarning(
            "tween: a tween that has ended, already sits in a sequence, or is the "
            "sequence itself cannot be added to a sequence");
        return;
    }
    Record& c = *live;
    if (c.loops < 0) c.loops = 1;  // endless loops play once inside a sequence
    c.nested = true;
    // The child may still be listed in active_; the next sweep drops it from there without freeing
    // it.
    sweep_ = true;
    at = std::max(0.0f, at);
    seq.cold->children.push_back({child, at, false});
    seq.cold->lastInsert = at;
    // The sequence lasts as long as its latest child: one added at 1 with delay 0.5, duration 2
    // and one loop needs 3.5.
    seq.duration = std::max(seq.duration, at + Span(c));
}

// Poses a child at lt seconds after its place on the timeline, its own delay included. The value
// is computed from the time alone, with no running clock, so the same call serves both directions.
// During the delay the time is held at 0.
void Tweens::ChildAt(Record& c, float lt) {
    if (c.state != State::Active) return;
    if (c.hasTarget && !c.target.Get()) return;  // its object is gone: leave it be
    if (!c.started) {
        Begin(c);
        if (c.state != State::Active) return;
    }
    int loopIndex = 0;
    float raw = 1.0f;
    const int loops = std::max(1, c.loops);
    const float t = lt - c.delay;
    if (c.duration > 0.0f) {
        const float clamped = std::clamp(t, 0.0f, c.duration * static_cast<float>(loops));
        // The exact end belongs to the last loop, not to one after it: duration 1, 2 loops, t = 2
        // gives 2, limited to index 1, and raw is 1.
        loopIndex = std::min(static_cast<int>(clamped / c.duration), loops - 1);
        raw = std::clamp((clamped - c.duration * static_cast<float>(loopIndex)) / c.duration, 0.0f,
                         1.0f);
    } else {
        loopIndex = loops - 1;
        raw = t >= 0.0f ? 1.0f : 0.0f;
    }
    Apply(c, loopIndex, raw);
    if (c.cold->onUpdate) c.cold->onUpdate();
}

// Moves the sequence's timeline from `from` to `to` (both in timeline seconds, either way).
void Tweens::SequenceGoto(Record& s, float from, float to) {
    // A callback run from here may end this sequence. That raises its generation, and the loops
    // below then stop.
    const uint32_t self = static_cast<uint32_t>(s.cold->generation);
    auto alive = [&] { return s.state == State::Active && s.cold->generation == self; };
    if (to >= from) {
        for (size_t i = 0; i < s.cold->children.size() && alive(); ++i) {
            SeqChild& ch = s.cold->children[i];
            if (ch.done || to < ch.start) continue;
            Record& c = At(ch.index);
            const float end = ch.start + Span(c);
            // The time is held at the child's end, so a step that passes it still writes the final
            // value once before the child is marked done.
            ChildAt(c, std::min(to, end) - ch.start);
            if (to >= end && !ch.done) {
                ch.done = true;
                // On-complete is called directly, not through Finish: the child has to stay Active
                // so that later loops can pose it again.
                if (c.state == State::Active && c.cold->onComplete) c.cold->onComplete();
            }
        }
        for (size_t i = 0; i < s.cold->callbacks.size() && alive(); ++i) {
            SeqCallback& cb = s.cold->callbacks[i];
            if (cb.done || to < cb.time) continue;
            cb.done = true;
            if (cb.fn) cb.fn();
        }
    } else {
        // Going back, the children are visited in reverse, so where two drive the same value the
        // earlier one writes last and its start value stands. Children that never started have no
        // start value to return to. Neither on-complete nor the timeline callbacks run in this
        // direction.
        for (size_t i = s.cold->children.size(); i-- > 0 && alive();) {
            SeqChild& ch = s.cold->children[i];
            Record& c = At(ch.index);
            const float end = ch.start + Span(c);
            if (ch.done || to > end || !c.started) continue;
            ChildAt(c, std::max(to, ch.start) - ch.start);
            if (to <= ch.start) ch.done = true;
        }
    }
}

// Takes the children back to their start for the next loop. The marks are cleared before the move,
// or finished children would be skipped, and again after it, because going back marks them done
// too. Callbacks are re-armed without being run.
void Tweens::SequenceRewind(Record& s) {
    for (SeqChild& ch : s.cold->children) ch.done = false;
    SequenceGoto(s, s.duration, 0.0f);
    for (SeqChild& ch : s.cold->children) ch.done = false;
    for (SeqCallback& cb : s.cold->callbacks) cb.done = false;
}

void Tweens::AdvanceSequence(Record& s, float dt) {
    const uint32_t self = s.cold->generation;
    auto alive = [&] { return s.state == State::Active && s.cold->generation == self; };
    // Maps time within the pass to the timeline. On an odd Yoyo pass of a 4-second sequence, 1
    // second in is timeline second 3.
    auto timeline = [&](float t) {
        const bool back = s.loopType == LoopType::Yoyo && (s.loopsDone & 1);
        return back ? s.duration - t : t;
    };
    // An empty timeline is played once, whatever the loop count, since the loop below would never
    // use up any time.
    if (s.duration <= 0.0f) {
        SequenceGoto(s, 0.0f, 0.0f);
        if (!alive()) return;
        if (s.cold->onUpdate) s.cold->onUpdate();
        if (alive()) Finish(s);
        return;
    }
    float prev = s.elapsed;
    s.elapsed += dt;
    bool finished = false;
    while (s.elapsed >= s.duration) {
        // Each pass is played to its very end before the next begins, so a long step still brings
        // its children to their final values and runs its callbacks.
        SequenceGoto(s, timeline(prev), timeline(s.duration));
        if (!alive()) return;
        if (s.loops >= 0 && s.loopsDone + 1 >= s.loops) {
            finished = true;
            s.elapsed = s.duration;
            break;
        }
        s.elapsed -= s.duration;
        ++s.loopsDone;
        prev = 0.0f;
        // A Yoyo pass starts where the last one stopped, so clearing the marks is enough. Other
        // loop types must first put the children back.
        if (s.loopType == LoopType::Yoyo) {
            for (SeqChild& ch : s.cold->children) ch.done = false;
            for (SeqCallback& cb : s.cold->callbacks) cb.done = false;
        } else {
            SequenceRewind(s);
            if (!alive()) return;
        }
    }
    if (!finished) {
        SequenceGoto(s, timeline(prev), timeline(s.elapsed));
        if (!alive()) return;
    }
    if (s.cold->onUpdate) {
        s.cold->onUpdate();
        if (!alive()) return;
    }
    if (finished) {
        s.loopsDone = std::max(1, s.loops);
        Finish(s);
    }
}

// ---- kill by target --------------------------------------------------------------------

int Tweens::KillWhere(const void* id, bool complete) {
    // A null id matches every root record. Nested ones are left to their sequence and are not
    // counted.
    int n = 0;
    auto visit = [&](std::vector<uint32_t>& list) {
        // Walked by index because an on-complete callback may create tweens, and the vector may
        // then move its storage.
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == kNoRecord) continue;
            Record& r = At(list[i]);
            if (r.state != State::Active || r.nested) continue;
            if (id && r.cold->id != id) continue;
            ++n;
            if (complete)
                CompleteRecord(r);
            else
                KillRecord(r);
        }
    };
    visit(active_);
    visit(incoming_);
    return n;
}

int Tweens::Kill(const Object* target, bool complete) {
    // Null has to stop here, since KillWhere would take it to mean every tween.
    if (!target) return 0;
    return Instance().KillWhere(static_cast<const void*>(target), complete);
}

int Tweens::Kill(const void* target, bool complete) {
    if (!target) return 0;
    return Instance().KillWhere(target, complete);
}

int Tweens::KillAll(bool complete) {
    return Instance().KillWhere(nullptr, complete);
}

bool Tweens::IsTweening(const Object* target) {
    return IsTweening(static_cast<const void*>(target));
}

// Paused tweens and those still in their delay count as well. incoming_ is searched so that tweens
// created earlier in the same step are found.
bool Tweens::IsTweening(const void* target) {
    Tweens& e = Instance();
    for (auto* list : {&e.active_, &e.incoming_})
        for (uint32_t i : *list) {
            if (i == kNoRecord) continue;
            const Record& r = e.At(i);
            if (r.state == State::Active && !r.nested && r.cold->id == target) return true;
        }
    return false;
}

int Tweens::ActiveCount() {
    Tweens& e = Instance();
    int n = 0;
    for (auto* list : {&e.active_, &e.incoming_})
        for (uint32_t i : *list) {
            if (i == kNoRecord) continue;
            const Record& r = e.At(i);
            n += r.state == State::Active && !r.nested ? 1 : 0;
        }
    return n;
}

// The size of the pool, free records included, not the number in use.
int Tweens::PooledCount() {
    return static_cast<int>(Instance().records_);
}

}  // namespace engine
