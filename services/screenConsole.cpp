/*
 * Records log messages and draws them in an immediate-mode window. Enabling the component
 * subscribes HandleLog to the engine's log event and disabling it unsubscribes, so messages logged
 * in between are not collected. The drawing code asks VisibleLogs for the lines to show and writes
 * the window's position, scroll offset and collapse switch back into the component for the next
 * frame.
 */
#include "services/screenConsole.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"

MAKIRUN_COMPONENT(screenConsole, "screenConsole")

const std::map<engine::LogType, engine::Color>& screenConsole::logTypeColors() {
    // OnGUI looks colours up with at(), which throws on a missing key, so a new log type needs an
    // entry here.
    static const std::map<engine::LogType, engine::Color> colors = {
        {engine::LogType::Assert, engine::Color::white()},
        {engine::LogType::Error, engine::Color(1, 0, 0, 1)},
        {engine::LogType::Exception, engine::Color(1, 0, 0, 1)},
        {engine::LogType::Log, engine::Color::white()},
        {engine::LogType::Warning, engine::Color(1, 0.92f, 0.016f, 1)},
    };
    return colors;
}

// Leaves the margin on every side: a 1080 by 1920 screen gives a 1040 by 1880 window at (20, 20).
// The size is taken once, at construction.
screenConsole::screenConsole()
    : windowRect{static_cast<float>(margin), static_cast<float>(margin),
                 static_cast<float>(engine::Screen::width - margin * 2),
                 static_cast<float>(engine::Screen::height - margin * 2)} {}

void screenConsole::Describe(engine::TypeBuilder<screenConsole>& t) {
    t.Field("toggleKey", &screenConsole::toggleKey)
        .Field("scrollPosition", &screenConsole::scrollPosition);
    t.Field("show", &screenConsole::show).Field("collapse", &screenConsole::collapse);
    t.DumpOnly("logs", [](const screenConsole& c) {
        std::vector<std::string> out;
        for (auto& l : c.logs) out.push_back(l.message);
        return out;
    });
    t.Method("ToggleConsole", &screenConsole::ToggleConsole);
}

void screenConsole::OnEnable() {
    // The token is what OnDisable needs to remove exactly this subscription.
    token_ = engine::Debug::logMessageReceived().Add(
        this, [this](const std::string& m, const std::string& s, engine::LogType t) {
            HandleLog(m, s, t);
        });
}

void screenConsole::OnDisable() {
    engine::Debug::logMessageReceived().Remove(token_);
}

void screenConsole::HandleLog(const std::string& message, const std::string& stackTrace,
                              engine::LogType type) {
    logs.push_back({message, stackTrace, type});
}

void screenConsole::Update() {
    // Only hides the window; messages are still collected, unlike with ToggleConsole, which
    // disables the component.
    if (engine::Input::GetKeyDown(toggleKey)) show = !show;
}

void screenConsole::ToggleConsole() {
    SetEnabled(!isActiveAndEnabled());
}

std::vector<const screenConsole::Log*> screenConsole::VisibleLogs() const {
    std::vector<const Log*> out;
    for (size_t i = 0; i < logs.size(); ++i) {
        // Compares neighbours only, so A, A, B, A shows as A, B, A. The first message of a run is
        // the one kept.
        if (collapse && i > 0 && logs[i].message == logs[i - 1].message) continue;
        // Points into `logs`, so the result is valid only until that list changes.
        out.push_back(&logs[i]);
    }
    return out;
}

void screenConsole::OnGUI(engine::ImmediateGui& gui) {
    if (!show) return;
    windowRect = gui.Window(123456, windowRect, "Console", titleBarRect, [&] {
        scrollPosition = gui.BeginScrollView(scrollPosition);
        for (const Log* log : VisibleLogs()) {
            gui.SetContentColor(logTypeColors().at(log->type));
            gui.Label(log->message);
        }
        gui.EndScrollView();
        gui.SetContentColor(engine::Color::white());
        gui.BeginHorizontal();
        // Clearing comes after the loop above, which still uses pointers into the list.
        if (gui.Button(clearLabel, clearTooltip)) logs.clear();
        collapse = gui.Toggle(collapse, collapseLabel, collapseTooltip);
        gui.EndHorizontal();
    });
}
