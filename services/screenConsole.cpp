/*
 * Collects log messages while enabled and draws them in an immediate-mode window. OnEnable
 * subscribes HandleLog and OnDisable unsubscribes it; OnGUI rebuilds the list from the stored logs
 * through VisibleLogs on each call. Hiding the window with the key leaves collection running,
 * whereas ToggleConsole switches the whole component.
 */
#include "services/screenConsole.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Screen.h"

MAKIRUN_COMPONENT(screenConsole, "screenConsole")

const std::map<platform::LogType, platform::Color>& screenConsole::logTypeColors() {
    // OnGUI looks colours up with at(), which throws on a missing key, so a new log type needs an
    // entry here.
    static const std::map<platform::LogType, platform::Color> colors = {
        {platform::LogType::Assert, platform::Color::white()},
        {platform::LogType::Error, platform::Color(1, 0, 0, 1)},
        {platform::LogType::Exception, platform::Color(1, 0, 0, 1)},
        {platform::LogType::Log, platform::Color::white()},
        {platform::LogType::Warning, platform::Color(1, 0.92f, 0.016f, 1)},
    };
    return colors;
}

// Sized once, at construction: a 1920 by 1080 screen gives a window at (20, 20) of 1880 by 1040. A
// later change of screen size doesn't refit it.
screenConsole::screenConsole()
    : windowRect{static_cast<float>(margin), static_cast<float>(margin),
                 static_cast<float>(platform::Screen::width - margin * 2),
                 static_cast<float>(platform::Screen::height - margin * 2)} {}

void screenConsole::Describe(platform::TypeBuilder<screenConsole>& t) {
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
    // The token is kept because OnDisable needs it to remove this very subscription.
    token_ = platform::Debug::logMessageReceived().Add(
        this, [this](const std::string& m, const std::string& s, platform::LogType t) {
            HandleLog(m, s, t);
        });
}

void screenConsole::OnDisable() {
    platform::Debug::logMessageReceived().Remove(token_);
}

void screenConsole::HandleLog(const std::string& message, const std::string& stackTrace,
                              platform::LogType type) {
    logs.push_back({message, stackTrace, type});
}

void screenConsole::Update() {
    if (platform::Input::GetKeyDown(toggleKey)) show = !show;
}

void screenConsole::ToggleConsole() {
    SetEnabled(!isActiveAndEnabled());
}

std::vector<const screenConsole::Log*> screenConsole::VisibleLogs() const {
    std::vector<const Log*> out;
    for (size_t i = 0; i < logs.size(); ++i) {
        // Compares with the direct neighbour in the full list, so only runs fold: A, A, B, A shows
        // as A, B, A. Severity and stack trace play no part.
        if (collapse && i > 0 && logs[i].message == logs[i - 1].message) continue;
        // Points into logs, so the result is valid only until that vector changes; use it at once
        // and don't store it.
        out.push_back(&logs[i]);
    }
    return out;
}

void screenConsole::OnGUI(platform::ImmediateGui& gui) {
    if (!show) return;
    // The window's new position comes back as the result; without storing it, a drag would not
    // last.
    windowRect = gui.Window(123456, windowRect, "Console", titleBarRect, [&] {
        scrollPosition = gui.BeginScrollView(scrollPosition);
        for (const Log* log : VisibleLogs()) {
            gui.SetContentColor(logTypeColors().at(log->type));
            gui.Label(log->message);
        }
        gui.EndScrollView();
        // Undoes the tint of the last message, which would otherwise colour the controls below.
        gui.SetContentColor(platform::Color::white());
        gui.BeginHorizontal();
        // Clearing comes after the message loop, when no pointer from VisibleLogs is in use any
        // more.
        if (gui.Button(clearLabel, clearTooltip)) logs.clear();
        collapse = gui.Toggle(collapse, collapseLabel, collapseTooltip);
        gui.EndHorizontal();
    });
}
