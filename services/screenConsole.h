// screenConsole: collects every log message while enabled and shows them in a draggable
// window, coloured by severity, with "Clear" and a "Collapse" switch for repeated messages.
// The back-quote key shows and hides it. Placing it in a scene is enough.
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/app/Debug.h"
#include "engine/content/TypeRegistry.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"

class screenConsole : public engine::Component, public engine::GuiDrawer {
public:
    struct Log {
        std::string message;
        std::string stackTrace;
        engine::LogType type;
    };

    engine::KeyCode toggleKey = engine::KeyCode::BackQuote;
    std::vector<Log> logs;
    glm::vec2 scrollPosition{0.0f};
    bool show = true;
    bool collapse = false;
    static const std::map<engine::LogType, engine::Color>& logTypeColors();
    static constexpr int margin = 20;
    engine::GuiRect windowRect;
    engine::GuiRect titleBarRect{0, 0, 10000, 20};
    static constexpr const char* clearLabel = "Clear";
    static constexpr const char* clearTooltip = "Clear the contents of the console.";
    static constexpr const char* collapseLabel = "Collapse";
    static constexpr const char* collapseTooltip = "Hide repeated messages.";

    screenConsole();
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGUI(engine::ImmediateGui& gui) override;

    void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);
    void ToggleConsole();
    // The messages the window shows, in order (repeats folded while collapse is on).
    std::vector<const Log*> VisibleLogs() const;

    static void Describe(engine::TypeBuilder<screenConsole>& t);

private:
    uint64_t token_ = 0;
};
