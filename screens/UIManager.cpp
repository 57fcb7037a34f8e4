/*
 * Start-up has two parts: Init subscribes to state changes and fills the list of screens, then
 * EndInit walks that list, checks each screen's references and initialises it. EndInit depends on
 * Init having run, as the list is what it works on. Later state changes walk the same list twice,
 * first to hide and then to show.
 */
#include "screens/UIManager.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/StartupHooks.h"
#include "engine/app/Debug.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "screens/AuthoredReferences.h"

MAKIRUN_COMPONENT(Zanfor::UIManager, "UIManager")

namespace {
void InitScreens() {
    Zanfor::UIManager::Instance().Init();
}
void EndInitScreens() {
    Zanfor::UIManager::Instance().EndInit();
}
}  // namespace
MAKIRUN_STARTUP_STEP(Zanfor::StartupHooks::Step::Screens, InitScreens)
MAKIRUN_STARTUP_STEP(Zanfor::StartupHooks::Step::ScreensEndInit, EndInitScreens)

namespace Zanfor {

namespace {
// The file a live object was built from, as far as the scene knows it.
std::string SceneFile(const engine::GameObject& go) {
    // Scenes are matched by handle and the path is put together from the scene's name. An object
    // that belongs to no loaded scene is reported as plain "scene".
    for (const auto& s : engine::SceneManager::Instance().LoadedScenes())
        if (s.handle == go.SceneHandle()) return "scenes/" + s.name + ".json";
    return "scene";
}
}  // namespace

void UIManager::Describe(engine::TypeBuilder<UIManager>& t) {
    t.Field("MainMenuUI", &UIManager::MainMenuUI)
        .Field("GameUI", &UIManager::GameUI)
        .Field("FailEndUI", &UIManager::FailEndUI)
        .Field("LevelCompleteEndUI", &UIManager::LevelCompleteEndUI)
        .Field("ALLUIArray", &UIManager::ALLUIArray);
}

void UIManager::Init() {
    GameManager::Instance().OnStateChanged.Add(this, &UIManager::ChangeUIState);
    // Replaces any list the scene supplied. The order must stay the same as in kFields in EndInit,
    // which names the fields by index.
    ALLUIArray = {MainMenuUI, GameUI, FailEndUI, LevelCompleteEndUI};
}

void UIManager::EndInit() {
    // Index i here names entry i of ALLUIArray, so an empty entry 2 is reported as
    // UIManager.FailEndUI.
    static const char* const kFields[] = {"MainMenuUI", "GameUI", "FailEndUI",
                                          "LevelCompleteEndUI"};
    for (size_t i = 0; i < ALLUIArray.size(); ++i) {
        BaseUI* ui = ALLUIArray[i].Get();
        if (!ui) {
            // Not every screen exists in every build of the scene; the others still work.
            engine::Debug::LogWarning(fmt::format(
                "screens: {}: {}: UIManager.{}: no screen set; that state shows nothing",
                SceneFile(gameObject()), gameObject().Path(), i < 4 ? kFields[i] : "ALLUIArray"));
            continue;
        }
        std::vector<std::string> faults;
        // Faults are only logged. The screen is still initialised below and still takes part in
        // state changes.
        AuthoredReferences::Check(ui->gameObject(), SceneFile(ui->gameObject()), faults);
        for (const auto& f : faults) engine::Debug::LogError("screens: " + f);
        ui->Init();
    }
}

void UIManager::ChangeUIState(GameState state) {
    engine::DumpContext ctx;
    // The codec turns the state into the form used in content, so the log can show a name; dump()
    // covers a value that is not written as a string.
    const engine::Json name = engine::FieldCodec<GameState>::Write(state, ctx);
    engine::Debug::Log(name.is_string() ? name.get<std::string>() : name.dump());
    DeactivateAllUIs();
    ActivateUI(state);
}

void UIManager::DeactivateAllUIs() {
    // The IsActive test keeps Deactivate from being called on a screen that is already hidden.
    for (auto& ref : ALLUIArray)
        if (BaseUI* ui = ref.Get(); ui && ui->IsActive) ui->Deactivate();
}

void UIManager::ActivateUI(GameState state) {
    // The loop does not stop at the first match: two screens bound to one state both open, and a
    // state bound to none leaves all of them hidden.
    for (auto& ref : ALLUIArray)
        if (BaseUI* ui = ref.Get(); ui && ui->instanceState == state) ui->Activate();
}

}  // namespace Zanfor
