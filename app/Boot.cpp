#include "app/Boot.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/app/Debug.h"
#include "engine/app/LaunchOptions.h"
#include "engine/app/Random.h"
#include "engine/app/Version.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/ui/FontMetrics.h"

namespace makirun {

namespace fs = std::filesystem;

fs::path Boot::FindContent(const Options& o) {
    std::error_code ec;
    // An explicit folder, here or from the environment, is returned without checking that it
    // exists, so a wrong path does not fall through to the next choice. A variable that is set but
    // empty counts as unset.
    if (!o.content.empty()) return o.content;
    if (const char* env = std::getenv("MAKIRUN_CONTENT_DIR"); env && *env) return env;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const fs::path& candidate :
             {exe.parent_path() / "content",
              exe.parent_path() / ".." / "share" / "makirun" / "content"})
            if (fs::is_directory(candidate, ec)) return candidate;
    }
    return MAKIRUN_SOURCE_CONTENT_DIR;
}

namespace {

// The folder this run may write to is taken before anything reads it.
void TakeDataFolder() {
    using namespace engine;
    std::string holder;
    switch (DataFolderLock::Acquire(DataFolder::Path(), &holder)) {
        case DataFolderLock::Result::Owned:
            break;
        case DataFolderLock::Result::HeldElsewhere:
            Debug::Alert(fmt::format(
                "data: another copy of the game (process {}) is using {}; this copy will not "
                "save, so that copy's progress stands",
                holder, DataFolder::Path().string()));
            break;
        case DataFolderLock::Result::Unavailable:
            Debug::LogWarning(fmt::format(
                "data: {}; a second copy on this folder would not be told apart", holder));
            break;
    }
}

}  // namespace

void Boot::Start(const Options& o) {
    using namespace engine;
    if (!o.dataDir.empty()) {
        fs::create_directories(o.dataDir);
        DataFolder::SetOverride(fs::absolute(o.dataDir));
    }
    Debug::SetLogFile(DataFolder::File("makirun.log").string());
    Debug::Log(fmt::format("makirun {} starting", kVersion));
    LaunchOptions::headless = o.headless;
    LaunchOptions::levelFile = o.level.empty() ? fs::path() : fs::absolute(o.level);
    LaunchOptions::remoteConfigFile =
        o.remoteConfig.empty() ? fs::path() : fs::absolute(o.remoteConfig);
    LaunchOptions::seed = o.seed;
    if (!o.remoteConfig.empty())
        TundrelSDK::RemoteConfig::SetSourceFile(fs::absolute(o.remoteConfig));
    if (o.seed) Random::InitState(*o.seed);

    const fs::path content = FindContent(o);
    // Text is measured, and drawn, in the faces the content ships.
    FontMetrics::SetFontFolder(content / "fonts");
    // Both faces read now: a content folder without them stops the start with the face's name,
    // not some frames later at the first label measured.
    (void)FontMetrics::UnitsPerEm(FontFace::Regular);
    (void)FontMetrics::UnitsPerEm(FontFace::Bold);
    ContentLoader::LoadAll(content);
    if (!o.level.empty()) {
        std::error_code ec;
        const auto status = fs::status(o.level, ec);
        if (status.type() == fs::file_type::not_found)
            throw UsageError(fmt::format("--level: no such file \"{}\"", o.level));
        if (status.type() == fs::file_type::directory)
            throw UsageError(fmt::format("--level: \"{}\" is a directory", o.level));
        // A level that cannot even be read is refused before anything plays.
        (void)ContentLoader::LoadPrefabFile(o.level, o.level);
    }

    SceneManager& scenes = SceneManager::Instance();
    int first = 0;
    if (!o.scene.empty()) {
        const auto& list = scenes.BuildList();
        auto it = std::find(list.begin(), list.end(), o.scene);
        if (it == list.end())
            throw UsageError(fmt::format("--scene: no scene \"{}\" in the build list", o.scene));
        first = static_cast<int>(it - list.begin());
    }
    if (scenes.BuildList().empty())
        throw UsageError(
            fmt::format("{}: content/scenes/build-list.json lists no scene", content.string()));
    // The build list opens with the game's own two scenes, the loading scene and the game; the
    // rest are demos, which buy and save like the game but must never touch the player's save,
    // preferences or analytics: they keep theirs in a folder of their own.
    if (first >= 2) {
        const fs::path own = DataFolder::Path() / "demos" / o.scene;
        std::error_code ec;
        fs::create_directories(own, ec);
        DataFolder::SetOverride(own);
        Debug::Log(
            fmt::format("data: the demo scene {} keeps its own save in {}", o.scene, own.string()));
    }
    TakeDataFolder();
    scenes.LoadScene(first);
}

}  // namespace makirun
