/*
 * Loads a content folder, builds each loaded prefab and then each scene of the build list, and
 * gathers the faults in one report without repeating a line. Registered checks run on the built
 * prefabs through CheckObject, while CheckBuiltScene runs only the build checks on a root its
 * caller supplies. A prefab is linted after the prefabs it places, so that a fault already found
 * in a placed prefab is reported against that one and not again by those that place it.
 */
#include "engine/content/ContentLint.h"

#include <map>
#include <set>

#include "engine/app/Debug.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Engine.h"

namespace engine {

namespace {
// The list is a local static, made on first call, so checks can be added from static initialisers
// in other files whatever order those run in.
std::vector<ContentLint::Check>& Checks() {
    static std::vector<ContentLint::Check> c;
    return c;
}
std::vector<ContentLint::Check>& SurvivableChecks() {
    static std::vector<ContentLint::Check> c;
    return c;
}
std::vector<ContentLint::Check>& BuildChecks() {
    static std::vector<ContentLint::Check> c;
    return c;
}

// A prefab placed in another file, at the path its instance root has in that file's build.
struct Placement {
    // Ends in "/" while the instance has no name of its own, and is empty for a variant's base;
    // Linter::Prefab completes both.
    std::string path;
    std::string prefab;
};

// The placements written in a file (not those inside the prefabs it places: each prefab answers
// for its own), with the names the loader gives them.
void Placements(const Json& node, const std::string& parentPath, const std::string& rootName,
                std::vector<Placement>& out) {
    if (!node.is_object()) return;
    auto name = node.find("name");
    if (auto prefab = node.find("prefab"); prefab != node.end()) {
        if (!prefab->is_string()) return;
        const bool named = name != node.end() && name->is_string();
        out.push_back({parentPath + "/" + (named ? name->get<std::string>() : rootName),
                       prefab->get<std::string>()});
        return;
    }
    const std::string path =
        parentPath + "/" +
        (name != node.end() && name->is_string() ? name->get<std::string>() : "GameObject");
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const Json& child : *children) Placements(child, path, "", out);
}

class Linter {
public:
    ContentLint::Report report;

    void Fault(const std::string& line) {
        // The set only filters repeats; the vector keeps the order in which faults were found.
        if (seen_.insert(line).second) report.faults.push_back(line);
    }
    void Faults(const ContentError& e) {
        for (const auto& line : e.lines) Fault(line);
    }

    // Lints one prefab (after the prefabs it places); what its checks found, every line of it,
    // serves the files that place it.
    void Prefab(const engine::Prefab& prefab) {
        if (done_.count(prefab.name)) return;
        // The entry is made before the recursion below, so prefabs that place each other in a
        // circle stop at the check above. The reference survives the recursion because std::map
        // does not move its entries on insertion.
        Result& result = done_[prefab.name];
        auto& db = AssetDatabase::Instance();
        std::vector<Placement> placed;
        if (prefab.root.contains("prefab")) {
            // A variant: its root is an instance of another prefab.
            const auto base = prefab.root["prefab"];
            if (base.is_string()) placed.push_back({"", base.get<std::string>()});
        } else {
            Placements(prefab.root, "", "", placed);
        }
        // Inner prefabs go first: RootName and Inherited read their results below.
        for (auto& p : placed)
            if (auto inner = db.Find<engine::Prefab>(p.prefab)) Prefab(*inner);

        Scene& scene = Scene::Current();
        scene.SuspendLifecycle();
        try {
            GameObject& root = Instantiate(prefab);
            result.rootPath = root.Path();
            // Only a variant's base has an empty path, since Placements puts a "/" in each. The
            // base's root is the variant's own root, so it takes that path.
            if (!placed.empty() && placed.front().path.empty()) placed.front().path = root.Path();
            for (auto& p : placed)
                if (p.path.ends_with("/")) p.path += RootName(p.prefab);
            std::vector<std::string> found;
            ContentLint::CheckObject(root, prefab.file, found);
            for (const auto& line : found) {
                // Kept even when the fault is inherited, so that a prefab placing this one can
                // recognise it in turn.
                result.lines.insert(line);
                if (!Inherited(line, prefab.file, placed)) Fault(line);
            }
            scene.DestroyImmediate(&root);
        } catch (const ContentError& e) {
            Faults(e);
        } catch (const std::exception& e) {
            Fault(prefab.file + ": " + e.what());
        }
        // Stands after the handlers so that it also runs when the build threw a standard
        // exception.
        scene.ResumeLifecycle();
    }

private:
    struct Result {
        // Stays empty if the prefab could not be built.
        std::string rootPath;         // the root's path when built alone ("/Spike")
        std::set<std::string> lines;  // every fault its checks found, reported or not
    };

    std::string RootName(const std::string& prefab) const {
        auto it = done_.find(prefab);
        // Drops the leading "/", so "/Spike" gives "Spike"; a prefab with no known root path falls
        // back to its asset name.
        return it == done_.end() || it->second.rootPath.empty() ? prefab
                                                                : it->second.rootPath.substr(1);
    }

    // Whether the prefab placed at a path already shows this fault on its own.
    bool Inherited(const std::string& line, const std::string& file,
                   const std::vector<Placement>& placed) const {
        // Rewrites the line as the placed prefab would have reported it and looks that up. With
        // Spike placed at "/Trap/Spike", "trap.json: /Trap/Spike/Tip: bad" becomes "spike.json:
        // /Spike/Tip: bad"; if Spike's lines hold that, the fault is inherited.
        for (const auto& p : placed) {
            const std::string prefix = file + ": " + p.path;
            if (!line.starts_with(prefix)) continue;
            const char next = line.size() > prefix.size() ? line[prefix.size()] : '\0';
            // The path must end here, or a placement at "/Trap/Spike" would also claim faults of
            // "/Trap/Spike2".
            if (next != '/' && next != ':') continue;
            auto done = done_.find(p.prefab);
            auto prefab = AssetDatabase::Instance().Find<engine::Prefab>(p.prefab);
            if (done == done_.end() || !prefab) continue;
            const std::string own =
                prefab->file + ": " + done->second.rootPath + line.substr(prefix.size());
            if (done->second.lines.count(own)) return true;
        }
        return false;
    }

    std::set<std::string> seen_;
    std::map<std::string, Result> done_;
};
}  // namespace

void ContentLint::AddCheck(Check check) {
    Checks().push_back(std::move(check));
}

void ContentLint::AddSurvivableCheck(Check check) {
    SurvivableChecks().push_back(std::move(check));
}

void ContentLint::AddBuildCheck(Check check) {
    // Goes into both lists, so it runs for CheckObject and CheckBuiltScene alike. The copy must
    // come first, as the move below gives the check away.
    Checks().push_back(check);
    BuildChecks().push_back(std::move(check));
}

void ContentLint::CheckBuiltScene(GameObject& root, const std::string& file,
                                  std::vector<std::string>& faults) {
    for (auto& check : BuildChecks()) check(root, file, faults);
}

void ContentLint::CheckObject(GameObject& root, const std::string& file,
                              std::vector<std::string>& faults,
                              std::vector<std::string>* survivable) {
    for (auto& check : Checks()) check(root, file, faults);
    // With a null `survivable`, these findings join the ordinary faults.
    for (auto& check : SurvivableChecks()) check(root, file, survivable ? *survivable : faults);
}

ContentLint::Report ContentLint::Run(const std::filesystem::path& contentDir) {
    Linter lint;
    // The loader tells of renamed types in the log; the linter repeats each once.
    std::set<std::string> warned;
    // Subscribed before LoadAll so that warnings logged during loading are caught.
    const auto token = Debug::logMessageReceived().Add(
        [&](const std::string& message, const std::string&, LogType type) {
            constexpr std::string_view kPrefix = "content: ";
            if (type != LogType::Warning || !message.starts_with(kPrefix)) return;
            const std::string line = message.substr(kPrefix.size());
            if (warned.insert(line).second) lint.report.warnings.push_back(line);
        });
    // The handler refers to `lint` and `warned`. This guard is declared after them and so
    // destroyed first, removing the handler on every way out, the early return included.
    struct Unsubscribe {
        Event<const std::string&, const std::string&, LogType>::Token token;
        ~Unsubscribe() { Debug::logMessageReceived().Remove(token); }
    } unsubscribe{token};

    try {
        ContentLoader::LoadAll(contentDir);
    } catch (const ContentError& e) {
        // What did load is still worth checking: the other files' faults are wanted too.
        lint.Faults(e);
        // The error_code overload keeps this test from throwing. If the folder is not there, the
        // load fault alone makes up the report.
        std::error_code ec;
        if (!std::filesystem::is_directory(contentDir, ec)) return lint.report;
    }
    for (const auto& prefab : AssetDatabase::Instance().All<Prefab>()) lint.Prefab(*prefab);

    Scene& scene = Scene::Current();
    auto& scenes = SceneManager::Instance();
    for (int i = 0; i < static_cast<int>(scenes.BuildList().size()); ++i) {
        scene.SuspendLifecycle();
        try {
            scenes.LoadScene(i, LoadSceneMode::Single);
        } catch (const ContentError& e) {
            lint.Faults(e);
        } catch (const std::exception& e) {
            // Such an exception need not name its file, so the name is built from the build list:
            // entry "Menu" gives "scenes/Menu.json: ...".
            lint.Fault("scenes/" + scenes.BuildList()[static_cast<size_t>(i)] +
                       ".json: " + e.what());
        }
        // Reached after a failed load too, so roots it left behind are removed before the next
        // scene.
        for (GameObject* root : scene.RootObjects()) scene.DestroyImmediate(root);
        scene.ResumeLifecycle();
    }
    return lint.report;
}

}  // namespace engine
