// The main window's debugger: the menu デバッグ, the debug view docked beside
// the result pane while a session lives, and the commands, each forwarded to
// the core's session (debug/DebugSession.h) and followed by a fresh view.
#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>

#include "app/ResultPaneEdit.h"
#include "app/StatusBarPanels.h"
#include "app/TForm1.h"
#include "debug/DebugStart.h"
#include "debugview/DebugView.h"
#include "diag/EditorLauncher.h"

namespace kobaru {

// Builds the debug menu and the docked view, creates the session, and turns menu items and view
// signals into calls on it. Commands that drive the session go through DebugCommand, after which
// ShowDebugState redraws everything from the session's Snapshot. Pause and end go straight to
// debug_, because they must get through while a command still waits for the program.
// BuildDebugMenu has to run before BuildDebugView, which ends in ShowDebugState and so needs the
// menu items and the stop controls.
void TForm1::BuildDebugMenu() {
    // The keys of common IDEs: F5 starts, and continues once stopped; F10,
    // F11 and Shift+F11 step; F9 sets a breakpoint; Shift+F5 ends. Ctrl+F5
    // (run without the debugger) and F4 stay the make menu's.
    QMenu* debug = menuBar()->addMenu(QStringLiteral("デバッグ (&D)"));
    debug->setObjectName(QStringLiteral("DebugMenu"));
    DebugStartItem =
        MenuItem(debug, "DebugStartItem", "デバッグ開始 (&S)", &TForm1::DebugStartClick);
    DebugStartItem->setShortcut(QKeySequence(Qt::Key_F5));
    // F5 as well: only one of the two is enabled at a time.
    DebugContinueItem =
        MenuItem(debug, "DebugContinueItem", "続行 (&C)", &TForm1::DebugContinueClick);
    // Qt treats a key shared by two enabled actions as ambiguous and triggers neither.
    // ShowDebugActions keeps them apart: this item needs a live session, DebugStartItem needs
    // none.
    DebugContinueItem->setShortcut(QKeySequence(Qt::Key_F5));
    StepOverItem = MenuItem(debug, "StepOverItem", "ステップオーバー (&O)", &TForm1::StepOverClick);
    StepOverItem->setShortcut(QKeySequence(Qt::Key_F10));
    StepIntoItem = MenuItem(debug, "StepIntoItem", "ステップイン (&I)", &TForm1::StepIntoClick);
    StepIntoItem->setShortcut(QKeySequence(Qt::Key_F11));
    StepOutItem = MenuItem(debug, "StepOutItem", "ステップアウト (&U)", &TForm1::StepOutClick);
    StepOutItem->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F11));
    RunToLineItem =
        MenuItem(debug, "RunToLineItem", "カーソル行まで実行 (&R)", &TForm1::RunToLineClick);
    RunToLineItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F10));
    DebugPauseItem = MenuItem(debug, "DebugPauseItem", "一時停止 (&P)", &TForm1::DebugPauseClick);
    DebugPauseItem->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Pause));
    debug->addSeparator();
    BreakpointItem = MenuItem(debug, "BreakpointItem", "ブレークポイントの設定／解除 (&B)",
                              &TForm1::ToggleBreakpointClick);
    BreakpointItem->setShortcut(QKeySequence(Qt::Key_F9));
    DebugOpenEditorItem = MenuItem(debug, "DebugOpenEditorItem", "エディタで開く (&E)",
                                   &TForm1::DebugOpenEditorClick);
    debug->addSeparator();
    DebugEndItem = MenuItem(debug, "DebugEndItem", "デバッグの終了 (&X)", &TForm1::DebugEndClick);
    DebugEndItem->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
}

void TForm1::BuildDebugView() {
    // A launcher passed in by the caller wins. Otherwise ownDebugger_ owns the fallback and
    // ports_.debugger merely points to it, so the pointer is set by the time the session is built
    // from it.
    if (!ports_.debugger) {
        ownDebugger_ = std::make_unique<ProcessDebuggerLauncher>();
        ports_.debugger = ownDebugger_.get();
    }
    debug_ = std::make_unique<DebugSession>(
        DebugPorts{*RichEdit1, *StatusBar1, *pump_, *ports_.debugger}, Make);
    // DebugCommand refreshes the menu only once its command has returned. Without this hook the
    // pause item would stay disabled while the program runs.
    debug_->programRuns = [this] { ShowDebugActions(); };
    DebugView::Requests requests;
    // A session may end while the view asks (Esc, or gdb's death): the view
    // goes once the asking is over.
    const auto afterAsking = [this] {
        if (!debug_->Live())
            QMetaObject::invokeMethod(
                this, [this] { ShowDebugState(); }, Qt::QueuedConnection);
    };
    requests.children = [this, afterAsking](const std::string& handle) {
        // The answer is fetched before the check, because asking may itself end the session. The
        // view gets its result either way.
        std::vector<VariableValue> children = debug_->Children(handle);
        afterAsking();
        return children;
    };
    requests.readMemory = [this, afterAsking](const std::string& expression, int bytes) {
        MemoryBlock block = debug_->ReadMemory(expression, bytes);
        afterAsking();
        return block;
    };
    DebugView1 = new DebugView(std::move(requests));
    DebugView1->setObjectName(QStringLiteral("DebugView1"));
    DebugDock = new QDockWidget(QStringLiteral("デバッグ"), this);
    DebugDock->setObjectName(QStringLiteral("DebugDock"));
    // The session's end closes it; the user does not.
    DebugDock->setFeatures(QDockWidget::DockWidgetMovable);
    DebugDock->setWidget(DebugView1);
    addDockWidget(Qt::RightDockWidgetArea, DebugDock);
    // Hidden from the start, so the isHidden test in ShowDebugState holds for the first live
    // session and the dock gets its width then.
    DebugDock->hide();

    connect(DebugView1, &DebugView::breakpointToggled, this, [this](const QString& file, int line) {
        ToggleBreakpointAt(file.toStdString(), line);
    });
    connect(DebugView1, &DebugView::frameSelected, this, [this](int level) {
        DebugCommand([level](DebugSession& s) { s.SelectFrame(level); });
    });
    connect(DebugView1, &DebugView::watchAdded, this, [this](const QString& expression) {
        DebugCommand([text = expression.toStdString()](DebugSession& s) { s.AddWatch(text); });
    });
    connect(DebugView1, &DebugView::watchRemoved, this, [this](int index) {
        DebugCommand([index](DebugSession& s) { s.RemoveWatch(static_cast<std::size_t>(index)); });
    });
    connect(DebugView1, &DebugView::openInEditor, this,
            [this](const QString& file, int line) { OpenEditorAtLine(file.toStdString(), line); });
    ShowDebugState();
}

void TForm1::DebugStartClick() {
    // A live session is continued, so this command never starts a second one beside it.
    if (debug_->Live()) {
        DebugContinueClick();
        return;
    }
    // MakeOrRun brings the view and the menu up to date afterwards.
    MakeOrRun(WindowCommand::Run, [this](const MakePorts& ports) {
        StartDebugging(ports, Make, AppSettings, ProjectData, *debug_);
    });
}

// The session is tested inside the lambda, after RunCommand's own checks. If it is gone or busy
// the command is dropped without a message, while the list sync and the refresh still take place.
// A second F10 that arrives while the first step is waiting ends here.
void TForm1::DebugCommand(const std::function<void(DebugSession&)>& command) {
    RunCommand(WindowCommand::Debug, [&] {
        // A session that waits for its program hears only the pause and the end.
        if (!debug_->Live() || debug_->Busy()) return;
        command(*debug_);
    });
    // Outside RunCommand, so the view and the menu are also refreshed after a command that failed
    // with an error.
    ShowDebugState();
    // A close confirmed while the command was waiting is carried out now that it has returned.
    if (closeConfirmed_ && !Make.Running) close();
}

void TForm1::DebugContinueClick() {
    DebugCommand([](DebugSession& s) { s.Continue(); });
}

void TForm1::StepOverClick() {
    DebugCommand([](DebugSession& s) { s.StepOver(); });
}

void TForm1::StepIntoClick() {
    DebugCommand([](DebugSession& s) { s.StepInto(); });
}

void TForm1::StepOutClick() {
    DebugCommand([](DebugSession& s) { s.StepOut(); });
}

void TForm1::RunToLineClick() {
    const std::string file = DebugView1->ShownFile();
    const int line = DebugView1->CaretLine();
    if (file.empty() || line <= 0) {
        ports_.user.Beep();
        return;
    }
    // Capturing file and line by reference is sound only because DebugCommand runs the command
    // before it returns. A queued call would need copies.
    DebugCommand([&](DebugSession& s) { s.RunToLine(file, line); });
}

// Must not go through DebugCommand, which drops commands while the session is busy, just when a
// pause is wanted.
void TForm1::DebugPauseClick() { debug_->Pause(); }

void TForm1::ToggleBreakpointClick() {
    ToggleBreakpointAt(DebugView1->ShownFile(), DebugView1->CaretLine());
}

void TForm1::ToggleBreakpointAt(const std::string& file, int line) {
    // DebugCommand tests Busy as well, but drops the command silently; testing it here gives the
    // user a beep.
    if (file.empty() || line <= 0 || debug_->Busy()) {
        ports_.user.Beep();
        return;
    }
    DebugCommand([&](DebugSession& s) {
        s.ToggleBreakpoint(file, line);
        // The snapshot is taken after the toggle, so the project's record includes the change.
        // Taken before, it would lag one toggle behind.
        KeepBreakpoints(ProjectData, s.Snapshot().breakpoints);
    });
}

void TForm1::DebugOpenEditorClick() {
    const std::string file = DebugView1->ShownFile();
    const int line = DebugView1->CaretLine();
    if (file.empty()) {
        ports_.user.Beep();
        return;
    }
    OpenEditorAtLine(file, line);
}

void TForm1::OpenEditorAtLine(const std::string& file, int line) {
    // Runs under the same command kind as a double-click in a list and not through DebugCommand,
    // so a busy session does not drop it.
    RunCommand(WindowCommand::OpenListEntry, [&] {
        OpenEditorAt(file, line, AppSettings, ProjectData, ports_.user, ports_.starter);
    });
}

void TForm1::DebugEndClick() {
    // Called directly so that the end also reaches a session that is waiting for its program.
    debug_->End();
    ShowDebugState();
}

void TForm1::ShowDebugActions() {
    const bool live = debug_->Live();
    const bool busy = debug_->Busy();
    // Without a session only the start item is on, of the debug menu's items. A stopped session
    // enables continue, the steps, run to line and breakpoints; a running one enables pause
    // instead. Busy is tested besides the phase, so no second command is offered while one is
    // under way.
    const bool stopped = live && !busy && debug_->Snapshot().phase == DebugPhase::Stopped;
    DebugStartItem->setEnabled(!live);
    for (QAction* action : {DebugContinueItem, StepOverItem, StepIntoItem, StepOutItem,
                            RunToLineItem, BreakpointItem})
        action->setEnabled(stopped);
    DebugOpenEditorItem->setEnabled(live);
    DebugPauseItem->setEnabled(live && debug_->Snapshot().phase == DebugPhase::Running);
    DebugEndItem->setEnabled(live);
    // A make and a debug session share the stop controls, so they stay on until both have ended.
    StopItem->setEnabled(Make.Running || live);
    StopButton->setEnabled(Make.Running || live);
}

void TForm1::ShowDebugState() {
    ShowDebugActions();
    const bool live = debug_->Live();
    if (live) {
        DebugView1->Show(debug_->Snapshot());
        // isHidden tells whether the dock itself was hidden, whereas isVisible would also be false
        // while the main window is not shown. The width is therefore set only when the dock
        // appears, 600 in a window 1200 wide, and a width the user drags it to survives the later
        // steps.
        if (DebugDock->isHidden()) {
            DebugDock->show();
            // Half the window for the view when it first appears.
            resizeDocks({DebugDock}, {width() / 2}, Qt::Horizontal);
        }
    } else if (!DebugDock->isHidden()) {
        DebugDock->hide();
    }
}

}  // namespace kobaru
