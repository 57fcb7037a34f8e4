/*
 * Drives the save file through a running game: what the live managers write, what a restart reads
 * back, and what happens when the file cannot be read or written. The tests boot the game, change
 * its state or put something else at the save path, then restart or load. They judge the outcome
 * by the player's record, the log and the number of files set aside in the data folder. That
 * folder lives through a restart, so counts of such files add up within a test.
 */
#include "core/SaveLoadManager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "core/BaseLevel.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "economy/CurrencyManager.h"
#include "economy/GameData.h"
#include "engine/app/Debug.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/FrameLoop.h"
#include "run/PlayerController.h"
#include "tests/support/GameTest.h"
#include "tests/support/SampleSaves.h"

using namespace Zanfor;
namespace fs = std::filesystem;

namespace {

// The helpers work on raw bytes at the save path and go around SaveLoadManager, so a test can
// plant contents the game would not write itself.
class SaveLoadManagerTest : public test::GameTest {
protected:
    // A file that cannot be opened gives an empty vector, not an error.
    std::vector<uint8_t> ReadSave() {
        std::ifstream in(SaveFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before a following Load or Restart reads it. Earlier contents are cut off on opening.
    void WriteSave(const std::vector<uint8_t>& bytes) {
        std::ofstream(SaveFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // Counts by name prefix and never resets, so a loop over several bad files has to compare with
    // a running total.
    int Quarantined() {
        int n = 0;
        for (auto& e : fs::directory_iterator(dataDir))
            n += e.path().filename().string().starts_with("save.dat.corrupt-");
        return n;
    }
};

TEST_F(SaveLoadManagerTest, RecordComesFromTheLiveManagersAndSurvivesARestart) {
    Boot();
    GameManager& gm = GameManager::Instance();
    // Differs from the 2 given to the record below, so the 9 read after the restart shows which of
    // the two was saved.
    LevelManager::Instance().LevelIndex = 9;
    gm.Stats->LevelId = 2;  // only read at start-up: the save takes the level manager's value
    gm.Stats->PlayerStartSize = 1.75f;
    gm.Stats->SushiValue = 4;
    gm.Stats->TutorialMode = 0;
    (*GameData::Instance().unlockedHands)[5] = 1;
    (*GameData::Instance().unlockedTables)[2] = 1;
    CurrencyManager::Instance().Gain(400);  // writes the file
    const auto first = ReadSave();
    SaveLoadManager::Save();
    EXPECT_EQ(ReadSave(), first) << "saving twice without changes gives the same file";

    Restart();
    auto stats = GameManager::Instance().Stats;
    EXPECT_EQ(stats->LevelId, 9);
    // A new player starts with 100, and the gain of 400 makes 500.
    EXPECT_EQ(stats->Balance, 500);
    // 1.75 has an exact binary form, so plain equality holds after the trip through the file.
    EXPECT_EQ(stats->PlayerStartSize, 1.75f);
    EXPECT_EQ(stats->SushiValue, 4);
    EXPECT_EQ(stats->TutorialMode, 0);
    EXPECT_EQ((*stats->unlockedHands)[5], 1);
    EXPECT_EQ((*stats->unlockedTables)[2], 1);
    EXPECT_EQ(CurrencyManager::Instance().balance, 500);
    EXPECT_EQ(LevelManager::Instance().LevelIndex, 9);
    // Compares the pointers, not the contents: an unlock made through the item data must show up
    // in the record without being copied over.
    EXPECT_EQ(GameData::Instance().unlockedHands, stats->unlockedHands)
        << "the item data shares the record's arrays";
}

TEST_F(SaveLoadManagerTest, EveryWriterMomentWritesTheFile) {
    Boot();
    // The entries run in this order in one session, and each starts from the state the earlier
    // ones left; the level end still has to save after pause and quit. A gain of 0 must write too,
    // although the balance does not change.
    const std::vector<std::pair<const char*, std::function<void()>>> writers = {
        {"gain", [] { CurrencyManager::Instance().Gain(0); }},
        {"spend", [] { CurrencyManager::Instance().Spend(10); }},
        {"select hand", [] { GameData::Instance().SelectHand(1); }},
        {"select sushi", [] { GameData::Instance().SelectSushi(2); }},
        {"select board", [] { GameData::Instance().SelectBoard(3); }},
        {"sound toggle", [] { GameManager::Instance().ChangeAudioMode(); }},
        {"vibration toggle", [] { GameManager::Instance().ChangeVibrationMode(); }},
        {"pause", [] { engine::FrameLoop::Instance().Pause(true); }},
        {"quit", [] { engine::FrameLoop::Instance().Quit(); }},
        {"level end",
         [] { LevelManager::Instance().CurrentLevel->LevelEnd(LevelEndStatus::Complete); }},
    };
    for (auto& [name, write] : writers) {
        // Without the removal, the file of the previous writer would satisfy the check for this
        // one.
        fs::remove(SaveFile());
        write();
        EXPECT_TRUE(fs::exists(SaveFile())) << name;
    }
}

TEST_F(SaveLoadManagerTest, DamagedFilesAreMovedAsideAndThePlayerStartsFresh) {
    Boot();
    CurrencyManager::Instance().Gain(50);
    const auto good = ReadSave();
    std::vector<std::vector<uint8_t>> damaged;
    // Cuts the file to 0, 7, 14 and so on bytes; the first is an empty file.
    for (size_t n = 0; n < good.size(); n += 7)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    for (size_t i = 20; i < good.size(); i += 29) {
        auto flipped = good;
        // Inverts all eight bits, so the byte differs whatever it was.
        flipped[i] ^= 0xFF;
        damaged.push_back(flipped);
    }
    auto wrongRoot = good;
    const std::string cls = "Zanfor.Save";
    auto at = std::search(wrongRoot.begin(), wrongRoot.end(), cls.begin(), cls.end());
    // The search must succeed before at[7] is written, or the write would land past the end.
    ASSERT_NE(at, wrongRoot.end());
    // Index 7 is the first letter after the seven characters of "Zanfor.". The name keeps its
    // length, so the rest of the file still lines up and the class name is what no longer matches.
    at[7] = 'X';  // "Zanfor.XXve"-like: a class that is not ours
    damaged.push_back(wrongRoot);
    int expectedQuarantined = 0;
    for (const auto& bytes : damaged) {
        WriteSave(bytes);
        std::optional<Save> loaded;
        // Damage is reported through an empty result; an exception would escape into the game's
        // start-up.
        ASSERT_NO_THROW(loaded = SaveLoadManager::Load());
        if (loaded) {
            // A flip inside a number can leave a valid record; it must still be a whole one.
            continue;
        }
        // Counts refused files only. One that still loads stays at the save path, and the next
        // WriteSave replaces it.
        ++expectedQuarantined;
        EXPECT_FALSE(fs::exists(SaveFile()));
    }
    // Keeps the loop from passing on a loader that accepts nearly everything.
    EXPECT_GT(expectedQuarantined, 10);
    // Files refused in quick succession need names of their own, or a later one would replace an
    // earlier one and the count would fall short.
    EXPECT_EQ(Quarantined(), expectedQuarantined) << "nothing is deleted";

    // Forty bytes end inside the library name, which runs from byte 23 to 84, so the class record
    // is not reached.
    WriteSave(std::vector<uint8_t>(good.begin(), good.begin() + 40));
    Restart();
    EXPECT_EQ(GameManager::Instance().Stats->Balance, 100) << "a new player's record";
    EXPECT_EQ(GameManager::Instance().currentGameState, GameState::MAIN_MENU) << "start-up went on";
    EXPECT_TRUE(Logged("moved aside"));
}

// Whatever stands at save.dat that is not a readable save (or is a save with a value the game
// cannot compute with) is moved aside whole, never read as "no save" and written over.
TEST_F(SaveLoadManagerTest, AnythingButAReadableSaveIsMovedAsideNotTreatedAsMissing) {
    Boot();
    auto infinite = test::MidgameSave();
    // SerializeSave writes the value as given; it is the load that has to refuse it.
    infinite.PlayerStartSize = std::numeric_limits<float>::infinity();
    auto notANumber = test::MidgameSave();
    notANumber.PlayerStartSize = std::numeric_limits<float>::quiet_NaN();
    // Opening a FIFO for reading normally blocks until there is a writer, and /dev/zero never
    // ends, so a loader that simply opened the path and read to the end would hang on these two.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"a directory", [&] { fs::create_directory(SaveFile()); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(SaveFile().c_str(), 0644), 0); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", SaveFile()); }},
        {"larger than any save",
         [&] {
             std::ofstream(SaveFile()) << "x";
             // 65u << 20 is 68157440 bytes. Growing the one-byte file fills the rest with zeros.
             fs::resize_file(SaveFile(), (65u << 20));  // sparse: costs no disk
         }},
        {"an infinite start size", [&] { WriteSave(SerializeSave(infinite)); }},
        {"a start size that is not a number", [&] { WriteSave(SerializeSave(notANumber)); }},
    };
    int aside = 0;
    for (const auto& [what, make] : cases) {
        // Removes the regular file that the previous turn's Save left, so that make finds a free
        // path; mkfifo and create_symlink fail on an existing one.
        fs::remove(SaveFile());
        make();
        Restart();
        ++aside;
        EXPECT_EQ(Quarantined(), aside) << what << ": moved aside, not deleted";
        EXPECT_TRUE(Logged("cannot be read")) << what;
        EXPECT_FALSE(Logged("Save does not exists.")) << what;
        EXPECT_EQ(GameManager::Instance().Stats->Balance, 100) << what << ": a new player";
        SaveLoadManager::Save();
        // The check follows links, so a save written through a link to /dev/zero would not count
        // as a regular file.
        EXPECT_TRUE(fs::is_regular_file(SaveFile()))
            << what << ": the new save is a file of its own";
    }
    // Only a path with nothing at it is a missing save.
    fs::remove(SaveFile());
    Restart();
    EXPECT_EQ(Quarantined(), aside);
}

// A value no play can reach only comes from a damaged or edited file, and it still drives the
// game: a start size of 1000 cut two thousand pieces and the level never ended, a level of
// -2147483648 played as that level, a multiplier at the top of its range priced pieces beyond
// it. Such a save is moved aside like any unreadable one; the furthest values play can reach
// (with the margin the bounds allow) load as they are.
TEST_F(SaveLoadManagerTest, ValuesNoPlayCanReachAreDamageAndTheFurthestReachableLoad) {
    Boot();
    // A case edits one otherwise valid midgame save. The fault text chooses the branch below and
    // is also the member name expected in the log.
    struct Case {
        const char* what;
        std::function<void(Save&)> set;
        const char* fault;  // empty: the save loads
    };
    const std::vector<Case> cases = {
        {"start size 1000", [](Save& s) { s.PlayerStartSize = 1000.0f; }, "member PlayerStartSize"},
        {"start size 100", [](Save& s) { s.PlayerStartSize = 100.0f; }, "member PlayerStartSize"},
        {"start size just past the bound",
         [](Save& s) { s.PlayerStartSize = kMaxPlayerStartSize + 0.25f; },
         "member PlayerStartSize"},
        {"a negative start size", [](Save& s) { s.PlayerStartSize = -0.25f; },
         "member PlayerStartSize"},
        {"multiplier at the top", [](Save& s) { s.SushiValue = INT32_MAX; }, "member SushiValue"},
        {"multiplier just past the bound", [](Save& s) { s.SushiValue = kMaxSushiValue + 1; },
         "member SushiValue"},
        {"a negative multiplier", [](Save& s) { s.SushiValue = -1; }, "member SushiValue"},
        {"level 0", [](Save& s) { s.LevelId = 0; }, "member LevelId"},
        {"level -2147483648", [](Save& s) { s.LevelId = INT32_MIN; }, "member LevelId"},
        {"level just past the bound", [](Save& s) { s.LevelId = kMaxLevelId + 1; },
         "member LevelId"},
        {"the furthest reachable",
         [](Save& s) {
             // All three bounds are inclusive: the exact maximum loads, while the cases above go
             // one step past it and are refused.
             s.PlayerStartSize = kMaxPlayerStartSize;
             s.SushiValue = kMaxSushiValue;
             s.LevelId = kMaxLevelId;
         },
         ""},
        {"an older record, which the migration resets",
         [](Save& s) {
             // Zero is the lowest accepted start size and multiplier, and 1 the lowest level. Just
             // below, -0.25, -1 and level 0 are refused.
             s.PlayerStartSize = 0.0f;
             s.SushiValue = 0;
             s.LevelId = 1;
         },
         ""},
    };
    int aside = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save s = test::MidgameSave();
        c.set(s);
        WriteSave(SerializeSave(s));
        // Cleared so that the message of an earlier case cannot satisfy this one.
        log.clear();
        Restart();
        const PlayerStats& stats = *GameManager::Instance().Stats;
        if (*c.fault) {
            ++aside;
            EXPECT_EQ(Quarantined(), aside) << "moved aside, not deleted";
            // For level 0 the text looked for is "cannot be read (member LevelId:", so the log has
            // to name the member that was refused.
            EXPECT_TRUE(Logged(fmt::format("cannot be read ({}:", c.fault)));
            EXPECT_EQ(stats.Balance, 100) << "a new player";
            EXPECT_EQ(stats.LevelId, 1);
            // The controller holds its own start size; a refused value must not have reached it
            // either.
            EXPECT_EQ(PlayerController::PlayerStartSize, 1.0f);
        } else {
            EXPECT_EQ(Quarantined(), aside) << "the player's file stays";
            // The cases leave Balance alone, so the midgame amount, rather than a new player's
            // 100, shows that the file was loaded.
            EXPECT_EQ(stats.Balance, s.Balance);
            EXPECT_EQ(LevelManager::Instance().LevelIndex, s.LevelId);
        }
    }
}

// Every stored integer that has no bound of its own at either end of its range, and the bounded
// ones at the ends of theirs: start-up, a level, its end and the pay-out must stay defined (the
// sanitiser build stops on any overflow), and money at the top stays at the top.
TEST_F(SaveLoadManagerTest, StoredIntegersAtTheEndsOfTheirRangePlayThrough) {
    Boot();
    for (int32_t extreme :
         {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        // Level and multiplier have bounds of their own, and the bare extreme would get the save
        // refused before any play; they take the matching end of their range instead.
        const bool top = extreme > 0;
        auto s = test::MidgameSave();
        s.Balance = s.AudioMode = s.VibrationMode = s.TutorialMode = extreme;
        s.LevelId = top ? kMaxLevelId : 1;
        s.SushiValue = top ? kMaxSushiValue : 0;
        // The arrays are filled in place through their pointers, so their lengths stay those of a
        // normal save.
        for (const auto* a :
             {&s.unlockedTables, &s.unlockedHands, &s.unlockedSushies, &s.unlockedBoards})
            std::fill((*a)->begin(), (*a)->end(), extreme);
        WriteSave(SerializeSave(s));
        Restart();
        EXPECT_EQ(Quarantined(), 0) << extreme;
        RunFor(0.5f);
        CurrencyManager::Instance().Gain(extreme);
        // 2147483647 gained twice would wrap to -2, and -2147483648 twice to 0; the balance must
        // stay at the end it started from.
        EXPECT_EQ(CurrencyManager::Instance().balance, extreme) << "saturates, never wraps";
        // There may be no level at this point, so the pointer is tested before the level is ended.
        if (BaseLevel* level = LevelManager::Instance().CurrentLevel.Get())
            level->LevelEnd(LevelEndStatus::Complete);
        RunFor(1.0f);
        SaveLoadManager::Save();
        EXPECT_TRUE(fs::is_regular_file(SaveFile())) << extreme;
    }
}

TEST_F(SaveLoadManagerTest, AFolderThatTakesNoSaveIsReportedOnceAndPlayGoesOn) {
    Boot();
    // Root may write anywhere; a directory where the temporary file goes stops every write.
    fs::create_directory(SaveFile().string() + ".tmp");
    int alerts = 0;
    // Registered before the first gain, so the alert of the first failed save is counted.
    engine::Debug::alertRaised().Add([&](const std::string&) { ++alerts; });
    for (int i = 0; i < 5; ++i) CurrencyManager::Instance().Gain(10);
    EXPECT_EQ(alerts, 1) << "one word, not one per save";
    EXPECT_TRUE(Logged("progress cannot be saved"));
    // Five gains of 10 on top of 100: the balance moves although no save succeeds.
    EXPECT_EQ(CurrencyManager::Instance().balance, 150) << "the game plays on";
}

TEST_F(SaveLoadManagerTest, AKilledWriterNeverLeavesATornFile) {
    Boot();
    // A whole file has to exist before the first round, because a child killed before finishing
    // its first write leaves the path as it was.
    SaveLoadManager::Save();
    const std::string path = SaveLoadManager::SavePath();
    // The kill comes after 200 microseconds in round 0, 337 in round 1, 3077 in round 21 and 214
    // in round 22, so it falls at different points of the child's work.
    for (int round = 0; round < 25; ++round) {
        // The child works on a copy of the game's memory and shares only the files, so its balance
        // does not disturb the parent.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no exit: the child must not return into the test runner, and it ends by
            // the signal alone.
            for (int32_t i = 0;; ++i) {
                CurrencyManager::Instance().balance = i;
                (*GameData::Instance().unlockedBoards)[static_cast<size_t>(i % 18)] = i & 1;
                SaveLoadManager::Save();
            }
        }
        ::usleep(static_cast<useconds_t>(200 + round * 137 % 3000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been waited for, so nobody is writing while the file is read.
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_NO_THROW(ParseSave(bytes)) << "round " << round;
    }
}

TEST_F(SaveLoadManagerTest, DeleteSaveClearsPreferencesAndTheFile) {
    Boot();
    engine::PlayerPrefs::SetInt("HighScoreUI", 40);
    SaveLoadManager::Save();
    SaveLoadManager::DeleteSave();
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("HighScoreUI"));
    EXPECT_TRUE(Logged("Save deleted!"));
    // A second delete finds nothing and must report that instead of failing.
    SaveLoadManager::DeleteSave();
    EXPECT_TRUE(Logged("There is no save data!"));
    // With the file gone, Load returns an empty result, and the log says missing rather than
    // unreadable.
    EXPECT_FALSE(SaveLoadManager::Load());
    EXPECT_TRUE(Logged("Save does not exists."));
}

}  // namespace
