// Where a scripted click presses: the centre of a button found by its object path.
#include <fmt/format.h>

#include "engine/content/ContentLoader.h"
#include "engine/input/ClickTargets.h"
#include "engine/storage/JsonText.h"
#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace {

bool InstallClickResolver() {
    // The checks run from missing object to missing rectangle, so the error names the first thing
    // that fails; on success error is left untouched.
    engine::ClickTargets::resolve = [](const std::string& path,
                                       std::string& error) -> std::optional<glm::vec2> {
        engine::GameObject* go = engine::EventSystem::FindControl(path);
        // The path is the script's: quoted shortened.
        const std::string shown = engine::ShortText(path, engine::kShortPathBytes);
        if (!go) {
            error = fmt::format("no object at \"{}\"", shown);
            return std::nullopt;
        }
        if (!go->GetComponent<engine::Selectable>()) {
            error = fmt::format("\"{}\" is not a UI button", shown);
            return std::nullopt;
        }
        // Interactability is not tested here: a shown but non-interactable control still resolves
        // to a point.
        if (!go->activeInHierarchy()) {
            error = fmt::format("\"{}\" is not shown", shown);
            return std::nullopt;
        }
        // Filled in by ScreenCenter when it returns true, so it is read only past the check below.
        glm::vec2 at;
        if (!engine::EventSystem::ScreenCenter(*go, at)) {
            error = fmt::format("\"{}\" has no rectangle on screen", shown);
            return std::nullopt;
        }
        return at;
    };
    return true;
}
// Its initialiser runs the installation during static initialisation; the value itself is not
// read.
[[maybe_unused]] const bool g_installed = InstallClickResolver();

// The folder argument goes unused, as the registration call takes none.
void ProvideSprites(const std::filesystem::path&) {
    engine::RegisterBuiltinSprites();
}

}  // namespace

MAKIRUN_ASSET_PROVIDER(ProvideSprites)
