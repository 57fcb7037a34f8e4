/*
 * Turns JSON recipes into clips and measures the samples that come out. Make goes from a string
 * straight to audio::Synthesize, while audio::LoadRecipes reads a folder and leaves its clips in
 * the AssetDatabase, where the tests find them by name. ToneFrequency and Rms measure pitch and
 * loudness within a time window, so a recipe is judged by its sound and not against stored
 * samples. The fixture gives each test an empty temporary folder for the recipes it writes itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioRecipe.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "tests/support/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

class AudioRecipes : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test programs that run side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("makirun-recipes-" + std::to_string(::getpid()));
        // A run that broke off may have left files under the same id; LoadRecipes would pick them
        // up.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        EngineTest::TearDown();
    }
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        // The temporary stream closes at the end of this statement, so the text is on file before
        // a test loads it. Writing the same name again replaces the old text.
        std::ofstream(p) << text;
        return p;
    }
    fs::path dir_;
};

namespace {

std::shared_ptr<AudioClip> Make(const std::string& json) {
    return audio::Synthesize(Json::parse(json), "Test", "Test.json");
}

// Frequency estimated from rising zero crossings over [from, to) seconds.
float ToneFrequency(const AudioClip& c, float from, float to) {
    // Seconds become sample indexes at a fixed 44100 Hz. The end is used as it comes, so the
    // window must lie inside the clip.
    const int a = static_cast<int>(from * 44100.0f), b = static_cast<int>(to * 44100.0f);
    int crossings = 0, first = -1, last = -1;
    // Begins at 1 at the earliest, since each sample is compared with the one before it.
    for (int i = std::max(a, 1); i < b; ++i)
        if (c.samples[static_cast<size_t>(i - 1)] < 0.0f &&
            c.samples[static_cast<size_t>(i)] >= 0.0f) {
            if (first < 0) first = i;
            last = i;
            ++crossings;
        }
    // n crossings enclose n - 1 whole periods. At 440 Hz, 176 crossings lie about 17540 samples
    // apart, and 44100 * 175 / 17540 gives 440. Fewer than two enclose no period, and the result
    // is 0 instead of a division by zero.
    return crossings < 2
               ? 0.0f
               : 44100.0f * static_cast<float>(crossings - 1) / static_cast<float>(last - first);
}

float Rms(const AudioClip& c, float from, float to) {
    const size_t a = static_cast<size_t>(from * 44100.0f);
    // A window reaching past the end is cut to the clip. One that starts there is empty and counts
    // as silence.
    const size_t b = std::min(c.samples.size(), static_cast<size_t>(to * 44100.0f));
    double sum = 0.0;
    for (size_t i = a; i < b; ++i) sum += double(c.samples[i]) * c.samples[i];
    return b > a ? static_cast<float>(std::sqrt(sum / double(b - a))) : 0.0f;
}

}  // namespace

TEST_F(AudioRecipes, EveryShippedRecipeMakesAShortAudibleUnclippedClip) {
    const int n = audio::LoadRecipes(fs::path(MAKIRUN_SOURCE_CONTENT_DIR) / "audio");
    const char* names[] = {"SushiCollect", "Sauce",         "Caviar",      "Shaker",    "KnifeCut",
                           "LevelEnd",     "HighScore",     "ButtonEnter", "SushiLost", "Door",
                           "Wasabi",       "VerticalBoxes", "Cash"};
    // The count and the list of names must both grow with a new shipped recipe; the count is what
    // catches one that is not listed.
    EXPECT_EQ(n, 13);
    std::vector<std::vector<float>> seen;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto clip = AssetDatabase::Instance().Find<AudioClip>(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->frequency, 44100);
        EXPECT_GE(clip->length(), 0.03f);
        EXPECT_LE(clip->length(), 1.5f);
        float peak = 0.0f;
        for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
        EXPECT_LE(peak, 1.0f);
        EXPECT_GE(peak, 0.3f);
        // The peak alone would pass a single click: one sample of 0.3 in 0.1 s of silence has an
        // RMS of only about 0.005.
        EXPECT_GT(Rms(*clip, 0.0f, clip->length()), 0.02f);
        // Starts and ends at rest, so playing it cut short or back to back does not click.
        EXPECT_LT(std::fabs(clip->samples.front()), 0.05f);
        EXPECT_LT(std::fabs(clip->samples.back()), 0.01f);
        // Compares with each clip before it, so two recipes may not give the very same sound.
        for (auto& other : seen) EXPECT_NE(other, clip->samples);
        seen.push_back(clip->samples);
    }
}

TEST_F(AudioRecipes, ToneFrequencySweepAndEchoComeOutAsWritten) {
    auto tone = Make(R"({"layers": [{"wave": "sine", "duration": 0.5, "frequency": 440}]})");
    EXPECT_NEAR(tone->length(), 0.5f, 0.001f);
    // The window keeps 0.05 s away from both ends of the clip.
    EXPECT_NEAR(ToneFrequency(*tone, 0.05f, 0.45f), 440.0f, 2.0f);
    float peak = 0.0f;
    for (float s : tone->samples) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.8f, 0.001f);  // default volume

    auto square = Make(R"({"layers": [{"wave": "square", "duration": 0.5, "frequency": 300,
                                       "filter": {"type": "lowpass", "cutoff": 5000}}]})");
    EXPECT_NEAR(ToneFrequency(*square, 0.05f, 0.45f), 300.0f, 3.0f);

    auto sweep =
        Make(R"({"layers": [{"wave": "triangle", "duration": 1.0, "frequency": [200, 800]}]})");
    // The sweep rises by equal ratios, 200 * 4^t, since 800 / 200 = 4. The middle of the first
    // window, t = 0.05, gives about 214 Hz; an even rise in Hz would give 230, outside the
    // tolerance. The middle of the last window, t = 0.95, gives about 746 Hz.
    EXPECT_NEAR(ToneFrequency(*sweep, 0.0f, 0.1f), 200.0f * std::pow(4.0f, 0.05f), 10.0f);
    EXPECT_NEAR(ToneFrequency(*sweep, 0.9f, 1.0f), 200.0f * std::pow(4.0f, 0.95f), 25.0f);

    // A blip, then its echoes: the tail has sound where the dry blip had ended.
    auto echo = Make(R"({"layers": [{"wave": "sine", "duration": 0.05, "frequency": 1000}],
                         "delay": {"time": 0.1, "feedback": 0.5, "mix": 0.5}})");
    // The dry blip ends at 0.05 s and echoes start at 0.1 s and 0.2 s. The window from 0.06 to
    // 0.09 lies in the gap between and must be silent; the later echo is allowed to be weaker.
    EXPECT_GT(echo->length(), 0.3f);
    EXPECT_LT(Rms(*echo, 0.06f, 0.09f), 1e-4f);
    EXPECT_GT(Rms(*echo, 0.1f, 0.15f), 0.05f);
    EXPECT_GT(Rms(*echo, 0.2f, 0.25f), 0.02f);

    auto noise = R"({"layers": [{"wave": "noise", "duration": 0.2}]})";
    EXPECT_EQ(Make(noise)->samples, Make(noise)->samples);  // same clips on every run
}

TEST_F(AudioRecipes, BrokenRecipeNamesFileFieldAndFault) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The messages are parts of the full text, each led by the path of the field inside the JSON.
    // In the repeat case the last of 8 rounds starts at 7 * 0.5 = 3.5 s and ends at 4 s. The last
    // case is cut-off JSON, where only the fixed start of the message is compared.
    const Case cases[] = {
        {R"({"layers": [{"wave": "sinus", "duration": 0.1, "frequency": 440}]})",
         R"(/layers/0/wave: unknown wave "sinus" (expected sine, square, triangle, saw or noise))"},
        {R"({"layers": [{"wave": "sine", "duration": "short", "frequency": 440}]})",
         "/layers/0/duration: expected a number, found string"},
        {R"({"layers": [{"wave": "sine", "duration": 0.1, "frequncy": 440}]})",
         R"(/layers/0/frequncy: unknown field "frequncy")"},
        {R"({"layers": [{"wave": "saw", "duration": 0.1}]})",
         "/layers/0/frequency: missing (required for a tone)"},
        {R"({"layers": [{"wave": "sine", "duration": 0.1, "frequency": [440, 40000]}]})",
         "/layers/0/frequency/1: 40000 is outside 1..20000"},
        {R"({"layers": [{"wave": "sine", "duration": 0.1, "frequency": 440,
                         "filter": {"type": "notch", "cutoff": 100}}]})",
         R"(/layers/0/filter/type: unknown type "notch")"},
        {R"({"layers": [{"wave": "noise", "duration": 0.5, "repeat": {"count": 8, "interval": 0.5}}]})",
         "/layers/0: the layer ends at 4 s; an effect may last at most 3 s"},
        {R"({"layers": [{"wave": "noise", "duration": 0.1, "gain": 0}]})",
         "/layers: the recipe makes no sound"},
        {R"({"layers": []})", "/layers: expected at least one layer"},
        {R"({"layers": [{"wave": "sine", "duration": 0.1, "frequency": 440},)",
         "Broken.json: not valid JSON: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case overwrites the same file, so the folder holds a single recipe.
        Write("Broken.json", c.text);
        try {
            audio::LoadRecipes(dir_);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            // rfind from position 0 can only match at the very start, so the message has to begin
            // with the file's full path.
            EXPECT_EQ(what.rfind((dir_ / "Broken.json").string() + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST_F(AudioRecipes, ClipsAreRegisteredUnderTheirFileStem) {
    Write("Blip.json", R"({"layers": [{"wave": "sine", "duration": 0.1, "frequency": 880}]})");
    // A file that is no recipe is passed over: it is neither counted nor a cause for an error.
    Write("notes.txt", "not a recipe");
    EXPECT_EQ(audio::LoadRecipes(dir_), 1);
    auto clip = AssetDatabase::Instance().Find<AudioClip>("Blip");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Blip");
    // A missing folder is an error, not a folder with 0 recipes.
    EXPECT_THROW(audio::LoadRecipes(dir_ / "missing"), ContentError);
}
