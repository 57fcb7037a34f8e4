// Where a scripted click presses: the centre of a button found by its object path.
#include <fmt/format.h>

#include "platform/content/ContentLoader.h"
#include "platform/input/ClickTargets.h"
#include "platform/storage/JsonText.h"
#include "platform/ui/BuiltinSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace {

// The lambda reports failure in two parts: it fills error with the reason and returns nullopt; on
// success error is left untouched.
bool InstallClickResolver() {
    platform::ClickTargets::resolve = [](const std::string& path,
                                         std::string& error) -> std::optional<glm::vec2> {
        platform::GameObject* go = platform::EventSystem::FindControl(path);
        // The path is the script's: quoted shortened.
        const std::string shown = platform::ShortText(path, platform::kShortPathBytes);
        // The checks run from missing object to missing rectangle, so error names the first reason
        // that applies. The null test has to stay first because the later ones dereference go.
        if (!go) {
            error = fmt::format("no object at \"{}\"", shown);
            return std::nullopt;
        }
        if (!go->GetComponent<platform::Selectable>()) {
            error = fmt::format("\"{}\" is not a UI button", shown);
            return std::nullopt;
        }
        if (!go->activeInHierarchy()) {
            error = fmt::format("\"{}\" is not shown", shown);
            return std::nullopt;
        }
        // Starts uninitialised and is read only once ScreenCenter has returned true.
        glm::vec2 at;
        if (!platform::EventSystem::ScreenCenter(*go, at)) {
            error = fmt::format("\"{}\" has no rectangle on screen", shown);
            return std::nullopt;
        }
        return at;
    };
    return true;
}
// The variable exists for its initialiser, which assigns the resolver during static initialisation
// without anyone calling it.
[[maybe_unused]] const bool g_installed = InstallClickResolver();

// The path is ignored, since these sprites come from code.
void ProvideSprites(const std::filesystem::path&) {
    platform::RegisterBuiltinSprites();
}

}  // namespace

MAKIRUN_ASSET_PROVIDER(ProvideSprites)
