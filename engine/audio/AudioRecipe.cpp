/*
 * Turns JSON sound recipes into mono clips. Reader checks the whole recipe first and throws
 * ContentError at the first fault, so the synthesis code relies on its ranges without testing them
 * again. Synthesize then sizes one buffer, lets Render add each repeat of each layer to it, runs
 * the echo over the sum, scales the peak to the recipe's volume and trims the tail. Noise comes
 * from seeded state local to each Render call, so the same recipe gives the same noise and the
 * game's Random is left alone.
 */
#include "engine/audio/AudioRecipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/storage/JsonText.h"

namespace engine::audio {

namespace {

using Json = nlohmann::ordered_json;

constexpr float kRate = static_cast<float>(AudioClip::kFrequency);
constexpr float kTwoPi = 6.2831853f;
// Limits where a layer may end, its repeats included. The echo tail comes on top, up to one more
// second, so a clip can reach 4 s.
constexpr float kMaxSeconds = 3.0f;

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class FilterType { Lowpass, Highpass, Bandpass };

struct Sweep {
    float from = 0.0f, to = 0.0f;
    bool Sweeps() const { return from != to; }
    // Moves by equal ratios, as pitch is heard: 200 to 800 passes 400 at x = 0.5, not 500. x runs
    // from 0 to 1 over the layer. The division needs a nonzero `from`, which the lower bounds
    // given to ReadSweep (1 and 20) ensure.
    float At(float x) const { return Sweeps() ? from * std::pow(to / from, x) : from; }
};

struct Envelope {
    float attack = 0.005f, decay = 0.0f, sustain = 1.0f, release = 0.02f;
};

struct Filter {
    FilterType type = FilterType::Lowpass;
    Sweep cutoff;
    float q = 0.7071f;
};

// Times are in seconds. Repeat k starts at start + k * interval with gain * falloff^k. After
// reading, `frequency` can be empty only for noise.
struct Layer {
    Wave wave = Wave::Sine;
    float start = 0.0f, duration = 0.0f;
    std::optional<Sweep> frequency;
    float gain = 1.0f, duty = 0.5f;
    Envelope envelope;
    std::optional<Filter> filter;
    int count = 1;
    float interval = 0.0f, falloff = 1.0f;
    uint32_t seed = 1;
};

struct Delay {
    float time = 0.0f, feedback = 0.0f, mix = 0.0f;
};

struct Recipe {
    float volume = 0.8f;
    std::vector<Layer> layers;
    std::optional<Delay> delay;
};

// Reads a recipe strictly, naming the JSON pointer of every fault.
class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw ContentError(file_, path, "", what);
    }

    // Refuses unknown keys, so a misspelt optional field is reported instead of quietly taking its
    // default. It also has to run before the field readers, which look keys up and take `obj` to
    // be an object.
    void Object(const Json& v, const std::string& path,
                std::initializer_list<std::string_view> keys) const {
        if (!v.is_object()) Fail(path.empty() ? "/" : path, Expected("an object", v));
        for (auto it = v.begin(); it != v.end(); ++it)
            if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
                Fail(path + "/" + it.key(), fmt::format("unknown field \"{}\"", it.key()));
    }

    float Number(const Json& obj, const std::string& path, const char* key, float lo, float hi,
                 std::optional<float> fallback) const {
        const std::string at = path + "/" + key;
        // Indexing a const Json with a missing key is undefined, so presence is tested first. No
        // fallback means the field is required; a fallback is returned without a range check.
        if (!obj.contains(key)) {
            if (!fallback) Fail(at, "missing (required)");
            return *fallback;
        }
        return Value(obj[key], at, lo, hi);
    }

    float Value(const Json& v, const std::string& at, float lo, float hi) const {
        if (!v.is_number()) Fail(at, Expected("a number", v));
        const float x = v.get<float>();
        // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
        // too.
        if (!(x >= lo && x <= hi)) Fail(at, fmt::format("{} is outside {}..{}", x, lo, hi));
        return x;
    }

    int Integer(const Json& obj, const std::string& path, const char* key, int lo, int hi,
                int fallback) const {
        const std::string at = path + "/" + key;
        if (!obj.contains(key)) return fallback;
        const Json& v = obj[key];
        if (!v.is_number_integer()) Fail(at, Expected("an integer", v));
        // Compared at 64 bits before narrowing: 4294967298 cast straight to int would come out as
        // 2 and pass as a valid count.
        const long long x = v.get<long long>();
        if (x < lo || x > hi) Fail(at, fmt::format("{} is outside {}..{}", x, lo, hi));
        return static_cast<int>(x);
    }

    // A number, or [from, to] for a sweep.
    Sweep ReadSweep(const Json& obj, const std::string& path, const char* key, float lo,
                    float hi) const {
        const std::string at = path + "/" + key;
        // There is no presence test here: callers check that the key exists first.
        const Json& v = obj[key];
        if (v.is_array()) {
            if (v.size() != 2) Fail(at, "expected a number or a pair [from, to]");
            return {Value(v[0], at + "/0", lo, hi), Value(v[1], at + "/1", lo, hi)};
        }
        if (!v.is_number()) Fail(at, Expected("a number or a pair [from, to]", v));
        const float x = Value(v, at, lo, hi);
        return {x, x};
    }

    template <class E>
    E Name(const Json& obj, const std::string& path, const char* key,
           std::initializer_list<std::pair<std::string_view, E>> names, const char* list) const {
        const std::string at = path + "/" + key;
        if (!obj.contains(key)) Fail(at, "missing (required)");
        const Json& v = obj[key];
        if (!v.is_string()) Fail(at, Expected("a string", v));
        const std::string s = v.get<std::string>();
        for (auto& [n, e] : names)
            if (n == s) return e;
        // Fail does not return, so the function needs no value after the loop.
        Fail(at, fmt::format("unknown {} \"{}\" (expected {})", key, s, list));
    }

    Recipe Read(const Json& root) const {
        Recipe r;
        Object(root, "", {"volume", "layers", "delay"});
        // The floor of 0.01 keeps the scaled peak above the 0.001 level at which Synthesize trims
        // the tail, so trimming cannot eat the whole sound.
        r.volume = Number(root, "", "volume", 0.01f, 1.0f, 0.8f);
        if (!root.contains("layers")) Fail("/layers", "missing (required)");
        const Json& layers = root["layers"];
        if (!layers.is_array()) Fail("/layers", Expected("an array of layers", layers));
        if (layers.empty()) Fail("/layers", "expected at least one layer");
        for (size_t i = 0; i < layers.size(); ++i)
            r.layers.push_back(ReadLayer(layers[i], fmt::format("/layers/{}", i), i));
        if (root.contains("delay")) {
            const Json& d = root["delay"];
            Object(d, "/delay", {"time", "feedback", "mix"});
            r.delay = Delay{Number(d, "/delay", "time", 0.01f, 1.0f, std::nullopt),
                            Number(d, "/delay", "feedback", 0.0f, 0.9f, 0.3f),
                            Number(d, "/delay", "mix", 0.0f, 1.0f, 0.3f)};
        }
        return r;
    }

private:
    static std::string Expected(const char* what, const Json& v) {
        return fmt::format("expected {}, found {}", what, v.type_name());
    }

    Layer ReadLayer(const Json& v, const std::string& p, size_t index) const {
        Object(v, p,
               {"wave", "start", "duration", "frequency", "gain", "duty", "envelope", "filter",
                "repeat", "seed"});
        Layer l;
        l.wave = Name<Wave>(v, p, "wave",
                            {{"sine", Wave::Sine},
                             {"square", Wave::Square},
                             {"triangle", Wave::Triangle},
                             {"saw", Wave::Saw},
                             {"noise", Wave::Noise}},
                            "sine, square, triangle, saw or noise");
        l.start = Number(v, p, "start", 0.0f, kMaxSeconds, 0.0f);
        l.duration = Number(v, p, "duration", 0.001f, kMaxSeconds, std::nullopt);
        // For noise a frequency is optional and changes its character: Render then holds each
        // random value for one period instead of drawing a new one per sample.
        if (v.contains("frequency"))
            l.frequency = ReadSweep(v, p, "frequency", 1.0f, 20000.0f);
        else if (l.wave != Wave::Noise)
            Fail(p + "/frequency", "missing (required for a tone)");
        l.gain = Number(v, p, "gain", 0.0f, 10.0f, 1.0f);
        l.duty = Number(v, p, "duty", 0.05f, 0.95f, 0.5f);
        if (v.contains("envelope")) {
            const Json& e = v["envelope"];
            const std::string ep = p + "/envelope";
            Object(e, ep, {"attack", "decay", "sustain", "release"});
            l.envelope.attack = Number(e, ep, "attack", 0.0f, kMaxSeconds, l.envelope.attack);
            l.envelope.decay = Number(e, ep, "decay", 0.0f, kMaxSeconds, l.envelope.decay);
            l.envelope.sustain = Number(e, ep, "sustain", 0.0f, 1.0f, l.envelope.sustain);
            l.envelope.release = Number(e, ep, "release", 0.0f, kMaxSeconds, l.envelope.release);
            // The release lies inside the duration and is not added after it, so it may not be
            // longer than the layer.
            if (l.envelope.release > l.duration)
                Fail(ep + "/release", fmt::format("{} s is longer than the layer ({} s)",
                                                  l.envelope.release, l.duration));
        }
        // Matters when no envelope is given: the default release of 0.02 s is cut to fit a shorter
        // layer, which keeps the note-off time in Render from going negative.
        l.envelope.release = std::min(l.envelope.release, l.duration);
        if (v.contains("filter")) {
            const Json& f = v["filter"];
            const std::string fp = p + "/filter";
            Object(f, fp, {"type", "cutoff", "q"});
            Filter filter;
            filter.type = Name<FilterType>(f, fp, "type",
                                           {{"lowpass", FilterType::Lowpass},
                                            {"highpass", FilterType::Highpass},
                                            {"bandpass", FilterType::Bandpass}},
                                           "lowpass, highpass or bandpass");
            if (!f.contains("cutoff")) Fail(fp + "/cutoff", "missing (required)");
            filter.cutoff = ReadSweep(f, fp, "cutoff", 20.0f, 20000.0f);
            filter.q = Number(f, fp, "q", 0.1f, 20.0f, filter.q);
            l.filter = filter;
        }
        if (v.contains("repeat")) {
            const Json& r = v["repeat"];
            const std::string rp = p + "/repeat";
            Object(r, rp, {"count", "interval", "falloff"});
            // A repeat object without a count means 2 plays; with no repeat object at all the
            // count stays 1.
            l.count = Integer(r, rp, "count", 1, 32, 2);
            l.interval = Number(r, rp, "interval", 0.001f, kMaxSeconds, std::nullopt);
            l.falloff = Number(r, rp, "falloff", 0.0f, 1.0f, 1.0f);
        }
        // The default seed depends on the layer's position (1 for the first, 7920 for the second),
        // so stacked noise layers do not play identical samples. Inserting a layer therefore
        // changes the noise of later layers that give no seed.
        l.seed = static_cast<uint32_t>(
            Integer(v, p, "seed", 0, 1 << 30, static_cast<int>(index) * 7919 + 1));
        // The last repeat ends latest. Start 0.5, count 4, interval 0.2 and duration 0.3 give 0.5
        // + 0.6 + 0.3 = 1.4 s. Synthesize sizes its buffer with the same sum, so the two must stay
        // in step.
        const float end = l.start + static_cast<float>(l.count - 1) * l.interval + l.duration;
        if (end > kMaxSeconds)
            Fail(p, fmt::format("the layer ends at {} s; an effect may last at most {} s", end,
                                kMaxSeconds));
        return l;
    }

    // A reference, not a copy: the string passed to the constructor must outlive the Reader.
    const std::string& file_;
};

// Level at time t of a note held until `off` seconds and released over e.release.
float EnvelopeAt(const Envelope& e, float t, float off) {
    // The level while the note is held: a straight rise to 1, then a squared fall to `sustain`. A
    // zero attack or decay skips its branch, and with it the division by zero.
    auto held = [&e](float x) {
        if (x < e.attack) return x / e.attack;
        x -= e.attack;
        if (x < e.decay) {
            const float y = 1.0f - x / e.decay;
            return e.sustain + (1.0f - e.sustain) * y * y;
        }
        return e.sustain;
    };
    if (t < off) return held(t);
    if (e.release <= 0.0f) return 0.0f;
    const float y = std::max(0.0f, 1.0f - (t - off) / e.release);
    // The release starts from the level reached at `off`, not from `sustain`, so a note let go
    // during its attack or decay does not jump. Halfway through the release y is 0.5 and a quarter
    // of that level is left.
    return held(off) * y * y;
}

// Two-pole filter from the audio-EQ cookbook (direct form I).
class Biquad {
public:
    // Sets only the coefficients and leaves the sample history alone, so a sweep can retune at
    // every sample without restarting the filter.
    void Tune(FilterType type, float cutoff, float q) {
        // Keeps the cutoff below half the sample rate: a recipe's 20000 Hz becomes 19845 Hz.
        const float w = kTwoPi * std::min(cutoff, 0.45f * kRate) / kRate;
        const float c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
        float b0 = 0, b1 = 0, b2 = 0;
        switch (type) {
            case FilterType::Lowpass:
                b0 = b2 = (1.0f - c) * 0.5f, b1 = 1.0f - c;
                break;
            case FilterType::Highpass:
                b0 = b2 = (1.0f + c) * 0.5f, b1 = -(1.0f + c);
                break;
            case FilterType::Bandpass:
                b0 = alpha, b1 = 0.0f, b2 = -alpha;
                break;
        }
        const float a0 = 1.0f + alpha;
        // Dividing by a0 here lets Process do without a division per sample.
        b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
        a1_ = -2.0f * c / a0, a2_ = (1.0f - alpha) / a0;
    }
    float Process(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older value must be overwritten first, or both history slots would hold the newest
        // sample.
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    // These defaults pass the input through unchanged until Tune is called.
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Softens the step of a square or saw edge (polyBLEP) so high notes do not alias into hiss.
float Blep(float t, float dt) {
    // `t` is the phase since the edge and `dt` the phase step per sample. Only the samples within
    // one step of the edge are changed: the result climbs from 0 to 1 just before it and from -1
    // to 0 just after. A `dt` of 0 gives no correction.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Xorshift generator that advances the caller's state. A state of 0 would stay 0 for ever, so the
// caller must start it at another value.
uint32_t NextRandom(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

float RandomSigned(uint32_t& s) {
    // The top 24 bits fit a float exactly; dividing by 2^23 and subtracting 1 gives -1 up to just
    // under 1.
    return static_cast<float>(NextRandom(s) >> 8) / 8388608.0f - 1.0f;
}

void Render(const Layer& l, int instance, std::vector<float>& out) {
    // pow(0, 0) is 1, so a falloff of 0 still plays the first instance and silences the others.
    const float gain = l.gain * std::pow(l.falloff, static_cast<float>(instance));
    if (gain <= 0.0f) return;
    const float offset = l.start + static_cast<float>(instance) * l.interval;
    const size_t first = static_cast<size_t>(std::lround(offset * kRate));
    const int n = static_cast<int>(std::lround(l.duration * kRate));
    const float off = l.duration - l.envelope.release;
    // Adding the instance number gives each repeat its own noise. The sum can wrap to 0, which the
    // next line replaces.
    uint32_t rng = l.seed * 2654435761u + static_cast<uint32_t>(instance) + 1u;
    if (rng == 0) rng = 1;
    Biquad filter;
    if (l.filter) filter.Tune(l.filter->type, l.filter->cutoff.from, l.filter->q);
    float phase = 0.0f, held = RandomSigned(rng);
    // Offset and duration are rounded separately from the buffer's total, so their sum can run
    // past its end by a sample; the second test stops there.
    for (int i = 0; i < n && first + static_cast<size_t>(i) < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float x = t / l.duration;
        // Unpitched noise gets a step of 0, so its phase never moves and `held` is never redrawn.
        const float step = l.frequency ? l.frequency->At(x) / kRate : 0.0f;
        float s = 0.0f;
        switch (l.wave) {
            case Wave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::Triangle:
                s = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
                break;
            case Wave::Saw:
                // A saw falls from 1 to -1 at the wrap, so the correction is subtracted; right at
                // the edge both sides meet at 0.
                s = 2.0f * phase - 1.0f - Blep(phase, step);
                break;
            case Wave::Square: {
                // Phase measured from the falling edge and wrapped into 0..1: with duty 0.5, phase
                // 0.6 gives 0.1 and phase 0.2 gives 0.7. The square rises at phase 0, where the
                // correction is added, and falls at `duty`, where it is subtracted.
                float p2 = phase - l.duty + 1.0f;
                p2 -= std::floor(p2);
                s = (phase < l.duty ? 1.0f : -1.0f) + Blep(phase, step) - Blep(p2, step);
                break;
            }
            case Wave::Noise:
                s = l.frequency ? held : RandomSigned(rng);
                break;
        }
        // The phase is summed step by step, not computed from t * frequency, so a sweep changes
        // pitch without jumps in the wave.
        phase += step;
        if (phase >= 1.0f) {
            phase -= std::floor(phase);
            if (l.wave == Wave::Noise) held = RandomSigned(rng);
        }
        if (l.filter) {
            // A fixed cutoff was tuned once before the loop; only a sweep pays for new
            // coefficients at each sample.
            if (l.filter->cutoff.Sweeps())
                filter.Tune(l.filter->type, l.filter->cutoff.At(x), l.filter->q);
            s = filter.Process(s);
        }
        // Layers and repeats add up and may exceed 1 here; Synthesize scales the finished sum.
        out[first + static_cast<size_t>(i)] += gain * EnvelopeAt(l.envelope, t, off) * s;
    }
}

}  // namespace

std::shared_ptr<AudioClip> Synthesize(const Json& json, const std::string& name,
                                      const std::string& file) {
    const Reader reader(file);
    const Recipe r = reader.Read(json);

    float end = 0.0f;
    for (const Layer& l : r.layers)
        end = std::max(end, l.start + static_cast<float>(l.count - 1) * l.interval + l.duration);
    size_t total = static_cast<size_t>(std::lround(end * kRate));
    if (r.delay && r.delay->mix > 0.0f) {
        // Echoes until they fall below -40 dB, at most a second of tail.
        int echoes = 1;
        // Counts the repeats worth keeping. Feedback 0.3 runs through 0.3, 0.09 and 0.027 and
        // stops at 0.0081, giving 4 echoes; with a delay of 0.1 s that adds 0.4 s of buffer.
        for (float g = r.delay->feedback; g > 0.01f && echoes < 64; g *= r.delay->feedback)
            ++echoes;
        total += static_cast<size_t>(
            std::lround(std::min(1.0f, r.delay->time * static_cast<float>(echoes)) * kRate));
    }

    std::vector<float> mix(total, 0.0f);
    for (const Layer& l : r.layers)
        for (int k = 0; k < l.count; ++k) Render(l, k, mix);

    if (r.delay && r.delay->mix > 0.0f) {
        const size_t d = static_cast<size_t>(std::lround(r.delay->time * kRate));
        std::vector<float> line(total, 0.0f);
        for (size_t i = 0; i < total; ++i) {
            // Nothing has been delayed yet during the first `d` samples, so the echo is silent
            // there.
            const float back = i >= d ? line[i - d] : 0.0f;
            // The line must take mix[i] before the echo is added to it, or the echo would feed
            // back a second time. A single sample of 1 with feedback 0.3 and mix 0.5 returns as
            // 0.5, then 0.15, then 0.045.
            line[i] = mix[i] + r.delay->feedback * back;
            mix[i] += r.delay->mix * back;
        }
    }

    float peak = 0.0f;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    // Also protects the division below from a peak of zero.
    if (!(peak > 1e-6f)) reader.Fail("/layers", "the recipe makes no sound");
    // Loud and quiet mixes alike end with their peak at `volume`: a peak of 2 at volume 0.8 is
    // scaled by 0.4. Layer gains therefore only set the balance between layers; on a lone layer
    // the gain cancels out.
    const float scale = r.volume / peak;
    for (float& s : mix) s *= scale;
    // Echo tails end where they drop below -60 dB; a short fade then keeps the cut from clicking.
    while (total > 1 && std::fabs(mix[total - 1]) < 0.001f) --total;
    // 220 samples are about 5 ms. After a trim the fade runs over samples kept again beyond the
    // cut; when nothing was trimmed it runs over the end of the sound itself. It is never longer
    // than the clip, so total - fade below cannot wrap.
    const size_t fade = std::min<size_t>(total, 220);
    total = std::min(mix.size(), total + fade);
    mix.resize(total);
    for (size_t i = total - fade; i < total; ++i)
        mix[i] *= static_cast<float>(total - i) / static_cast<float>(fade + 1);

    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples = std::move(mix);
    return clip;
}

// Read and parse failures are both turned into ContentError carrying the file's path, the same
// type Reader throws. The clip is named after the file stem: SushiCollect.json becomes
// "SushiCollect".
std::shared_ptr<AudioClip> LoadRecipe(const std::filesystem::path& file) {
    const std::string where = file.string();
    std::string text, reason;
    if (ReadRegularFile(file, text, reason) != FileRead::Ok)
        throw ContentError(
            where, "", "",
            fmt::format("cannot open the recipe: {}", reason.empty() ? "no such file" : reason));
    Json json;
    try {
        json = ParseJsonText<Json>(text);
    } catch (const JsonTextError& e) {
        throw ContentError(where, "", "", fmt::format("not valid JSON: {}", e.what()));
    }
    return Synthesize(json, file.stem().string(), where);
}

// Looks only at the folder itself, not at subfolders, and matches ".json" in lower case. A faulty
// recipe throws and ends the load, with the clips before it already added.
int LoadRecipes(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    if (ec)
        throw ContentError(folder.string(), "", "",
                           fmt::format("cannot list the sound recipes: {}", ec.message()));
    // Directory order is unspecified; sorting makes the load order, and which fault is reported
    // first, repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) AssetDatabase::Instance().Add(LoadRecipe(f));
    return static_cast<int>(files.size());
}

}  // namespace engine::audio

namespace {
void LoadShippedSounds(const std::filesystem::path& contentDir) {
    // Content without an audio folder is accepted and adds no sounds; LoadRecipes itself would
    // throw for a missing folder.
    if (std::filesystem::is_directory(contentDir / "audio"))
        engine::audio::LoadRecipes(contentDir / "audio");
}
}  // namespace
MAKIRUN_ASSET_PROVIDER(LoadShippedSounds)
