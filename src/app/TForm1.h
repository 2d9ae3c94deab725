#pragma once
// The main window: the make strip and the two file lists on the left, the
// result pane on the right, the menus and the status bar. It owns the live
// settings and the open project for the whole run and forwards every command
// to the rule that carries it out.
#include <QMainWindow>
#include <QRect>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "debug/DebugCommands.h"
#include "debug/DebugSession.h"
#include "debug/MiTransport.h"
#include "make/MakeBusyGuard.h"
#include "make/MakeSequence.h"
#include "make/MakeState.h"
#include "ports/ErrorGuard.h"
#include "ports/EventPump.h"
#include "ports/FileDialogs.h"
#include "ports/ProgramStarter.h"
#include "ports/ToolRunner.h"
#include "ports/UserPort.h"
#include "project/ProjectData.h"
#include "settings/AppSettings.h"

class QAction;
class QDockWidget;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

namespace kobaru {

class DebugView;
class FileListBox;
class FileListDelegate;
class FileListModel;
class FindDialog;
class IFontColorChoosers;
class ResultPaneEdit;
class ResultPaneTools;
class StatusBarPanels;
class TForm2;
class TForm3;

// What the window reaches the user and the system through. main() passes the
// real ones; window tests pass scripted doubles.
struct TForm1Ports {
    IUserPort& user;
    IFileDialogs& files;
    IToolRunner& tools;
    // The editor and the file browser.
    IProgramStarter& starter;
    // The result font, background and list font dialogs; nullptr: the real ones.
    IFontColorChoosers* choosers = nullptr;
    // How the debugger is started; nullptr: sh-elf-gdb as a real process.
    IDebuggerLauncher* debugger = nullptr;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Builds the controls and runs FormCreate: caption, SettingsPath from
    // `executablePath`, LoadSettings (which restores the project; its
    // messages appear now, before the window is shown) and the compiler
    // detection.
    TForm1(TForm1Ports ports, std::string executablePath, QWidget* parent = nullptr);
    // The same, opening `namedProject` (ProjectNamedOnCommandLine) instead of
    // the last project when it is given.
    TForm1(TForm1Ports ports, std::string executablePath, std::optional<std::string> namedProject,
           QWidget* parent = nullptr);
    ~TForm1() override;

    // The state the other windows share, as plain records.
    TAppSettings AppSettings;
    TProjectData ProjectData;
    std::string SettingsPath;
    MakeState Make;

    // The two dialogs, created after this window; the menu commands open them.
    void AttachDialogs(TForm2* form2, TForm3* form3);
    // Or `make` creates and attaches them: once the window has been painted
    // for the first time (the window appears sooner without them), or earlier
    // when a command opens one.
    void MakeDialogsWhenNeeded(std::function<void()> make);

    void LoadSettings(const std::string& path);
    void SaveSettings(const std::string& path);
    // Font size of both lists in points, and the entry height that follows.
    void ApplyListFontSize(int size);
    // The close sequence: true when the window may close. A failed write
    // raises its error (the close does not happen).
    bool FormCloseQuery();

public slots:
    void Button1Click();             // make
    void RunClick();                 // make what changed, then run the program
    void StopClick();                // stop the running make (the button beside "メイク", Esc)
    void DebugStartClick();          // F5: make what changed, then debug, stopped at main
    void DebugContinueClick();       // F5 while stopped
    void StepOverClick();            // F10
    void StepIntoClick();            // F11
    void StepOutClick();             // Shift+F11
    void RunToLineClick();           // Ctrl+F10: to the source view's caret line
    void DebugPauseClick();          // Ctrl+Alt+Pause: stops the running program
    void ToggleBreakpointClick();    // F9: at the source view's caret line
    void DebugOpenEditorClick();     // the editor at the source view's line
    void DebugEndClick();            // Shift+F5 (Esc too)
    void NextDiagnosticClick();      // F4
    void PreviousDiagnosticClick();  // Shift+F4
    void Button2Click();             // register a source file
    void Button3Click();             // remove from the source list
    void Button4Click();             // register an edit file
    void Button5Click();             // remove from the edit list
    void ListBox1DragDrop(int targetRow);
    void ListBox2DragDrop(int targetRow);
    void ListBox1DblClick();
    void ListBox2DblClick();

    void N1Click();         // new project
    void O1Click();         // open project
    void N3Click();         // save project
    void M1Click();         // make options
    void P1Click();         // open the project folder
    void D1Click();         // clean up the project folder
    void syuuryou1Click();  // exit
    void E1Click();         // editor settings
    void C1Click();         // compiler path
    void N5Click();         // other settings
    void N4Click();         // result pane font
    void B1Click();         // result pane background
    void N6Click();         // list font
    void H1Click();         // help
    void Find1Click();
    void CopyClick();
    void SelectAllClick();

    void FormResize();
    void Splitter1Moved();
    void Splitter2Moved();
    // After the user has moved or resized the window: at least 400 pixels
    // wide, a result pane of at least 150, room for the source pane.
    void EnforceMinimumSize();

protected:
    void showEvent(QShowEvent* event) override;    // FormShow
    void closeEvent(QCloseEvent* event) override;  // FormCloseQuery
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // ResultPaneHook, on the result pane's viewport from the first show on.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    QFrame* BuildLeftPane();
    void ConnectControls();
    void BuildMenus();
    QAction* MenuItem(QMenu* menu, const char* name, const char* caption,
                      void (TForm1::*handler)());
    void BuildDebugMenu();
    void BuildDebugView();
    // One debugger command, run as every command is, then the views and the
    // menu brought up to date with the session.
    void DebugCommand(const std::function<void(DebugSession&)>& command);
    // The debug view shown while a session lives, hidden otherwise; the
    // debugger's menu items enabled as the session's state allows.
    void ShowDebugState();
    // The menu items and stop controls alone, also while the program runs.
    void ShowDebugActions();
    void ToggleBreakpointAt(const std::string& file, int line);
    // The editor at a line of a source the debug view shows.
    void OpenEditorAtLine(const std::string& file, int line);
    void FormCreate();
    void FormShow();
    // What waits for the first paint: Memo2's built-in help text, the dialogs.
    void AfterFirstPaint();
    void FillMemo2();
    void MakeDialogsNow();
    void JumpToDiagnostic();
    // The next (1) or previous (-1) diagnostic line: selected, and the editor
    // started there as a double-click does.
    void StepToDiagnostic(int step);
    void ShowMakeRunning(bool running);
    // The make button's and the run command's common frame: the stop
    // controls, the busy rule, the first diagnostic, a pending close.
    void MakeOrRun(WindowCommand command, const std::function<void(const MakePorts&)>& work);
    void DrawEntries(FileListBox* list);
    void SyncLists();
    // Geometry set by the program itself, so that the confirmation of such a
    // change is not taken for the end of a user's move or resize.
    void SetOwnGeometry(const QRect& frame);
    // The size alone, by the program; the position stays where it is.
    void ResizeOwn(const QSize& size);
    bool SaveProjectAs();
    // Every command runs here: only when a running make allows it (else the
    // user is told why nothing happens), inside the error guard, and
    // afterwards the list panes show the project's lists as the command (or
    // anything that ran during it, such as a make's pauses between tools)
    // left them.
    template <class Command>
    void RunCommand(WindowCommand kind, Command&& command) {
        RunGuarded(ports_.user, [&] {
            if (CommandMayRunWhileDebugging(kind, debug_ && debug_->Live(), ports_.user) &&
                CommandMayRun(kind, Make, ports_.user))
                command();
        });
        SyncLists();
    }

    TForm1Ports ports_;
    std::string executablePath_;
    std::optional<std::string> namedProject_;
    std::unique_ptr<IFontColorChoosers> ownChoosers_;
    std::unique_ptr<IEventPump> pump_;
    std::unique_ptr<IDebuggerLauncher> ownDebugger_;
    std::unique_ptr<DebugSession> debug_;

    QFrame* Panel1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QSplitter* Splitter2 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel5 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* StopButton = nullptr;
    QAction* StopItem = nullptr;
    QAction* DebugStartItem = nullptr;
    QAction* DebugContinueItem = nullptr;
    QAction* StepOverItem = nullptr;
    QAction* StepIntoItem = nullptr;
    QAction* StepOutItem = nullptr;
    QAction* RunToLineItem = nullptr;
    QAction* DebugPauseItem = nullptr;
    QAction* BreakpointItem = nullptr;
    QAction* DebugOpenEditorItem = nullptr;
    QAction* DebugEndItem = nullptr;
    QDockWidget* DebugDock = nullptr;
    DebugView* DebugView1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QFrame* Panel3 = nullptr;
    QLabel* StaticText2 = nullptr;
    QFrame* Panel6 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    FileListBox* ListBox1 = nullptr;
    QFrame* Panel4 = nullptr;
    QLabel* StaticText1 = nullptr;
    QFrame* Panel7 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    FileListBox* ListBox2 = nullptr;
    ResultPaneEdit* RichEdit1 = nullptr;
    StatusBarPanels* StatusBar1 = nullptr;
    QMenu* PopupMenu1 = nullptr;

    FileListModel* srcModel_ = nullptr;
    FileListModel* editModel_ = nullptr;
    FileListDelegate* srcDelegate_ = nullptr;
    FileListDelegate* editDelegate_ = nullptr;
    std::unique_ptr<ResultPaneTools> paneTools_;
    FindDialog* findDialog_ = nullptr;
    TForm2* form2_ = nullptr;
    TForm3* form3_ = nullptr;
    std::function<void()> makeDialogs_;

    // The source pane's own height. The splitter squeezes the pane when the
    // window gets too low for it; it takes this height back when there is
    // room again, and this is the height the settings and the minimum size
    // rule go by.
    int sourcePaneHeight_ = 0;
    // The left pane's own width, kept the same way: the splitter squeezes
    // the pane when the window leaves no room beside the result pane, and
    // only a drag of the bar or the minimum size rule changes this width.
    int leftPaneWidth_ = 0;
    bool shown_ = false;
    bool centreOnFirstShow_ = false;
    // The fonts as LoadSettings applied them: while the user has chosen no
    // other, the stored sizes are written back as read, also those (0 or
    // below) that a font cannot take.
    QFont loadedResultFont_;
    int loadedListPointSize_ = 0;
    // A close confirmed while a make runs: the window closes when it ends.
    bool closeConfirmed_ = false;
    // The last make's scan selected its first diagnostic, and no key or
    // click has moved the caret since: F4 visits that one first.
    bool firstDiagnosticPending_ = false;
    QRect ownGeometry_;
    QTimer* sizeMoveQuiet_ = nullptr;
};

}  // namespace kobaru
