// The main window's commands: the make, the list panes, the project menu,
// the settings dialogs and the result pane tools. Each runs through
// RunCommand: inside the error guard, so an error ends the command and the
// window goes on, and with the list panes brought up to date afterwards.
#include <QAction>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/FileListBox.h"
#include "app/FileListModel.h"
#include "app/ResultPaneEdit.h"
#include "app/StatusBarPanels.h"
#include "app/TForm1.h"
#include "cleanup/Cleanup.h"
#include "diag/EditorLauncher.h"
#include "diag/ResultScan.h"
#include "dialogs/FindDialog.h"
#include "dialogs/HelpDisplay.h"
#include "dialogs/ResultPaneTools.h"
#include "dialogs/TForm2.h"
#include "dialogs/TForm3.h"
#include "lists/ListOperations.h"
#include "make/MakeSequence.h"
#include "project/ProjectCommands.h"
#include "project/ProjectFolderOpen.h"
#include "project/RegisterCommands.h"
#include "run/RunSequence.h"
#include "text/PathRules.h"

namespace kobaru {
// Turns each menu item, button and list gesture into a call of a core function, handing over the
// shared records ProjectData, AppSettings and Make together with the ports. Handlers change the
// records rather than the list widgets; SyncLists, called by RunCommand after the command, brings
// both panes into line. Makes, runs and debug starts pass through MakeOrRun, which puts the stop
// controls, the first-diagnostic flag and a pending close around RunCommand. Stop, exit, find,
// copy and select all call their target directly, so the busy rule cannot refuse them here.
void TForm1::SyncLists() {
    srcModel_->Sync();
    editModel_->Sync();
}

bool TForm1::SaveProjectAs() {
    // The qualifier picks the free function. Without it the name would find this member, which
    // takes no arguments, and the call would not compile.
    return kobaru::SaveProjectAs(ProjectData, ports_.user, ports_.files, *StatusBar1);
}

// ---- make ---------------------------------------------------------------

void TForm1::Button1Click() {
    MakeOrRun(WindowCommand::Make, [this](const MakePorts& ports) {
        MakeSequence(ports, Make).Run(AppSettings, ProjectData);
    });
}

void TForm1::RunClick() {
    MakeOrRun(WindowCommand::Run, [this](const MakePorts& ports) {
        // The run remakes only what is out of date, whatever the make's
        // own setting.
        TAppSettings settings = AppSettings;
        // Set on a copy, because AppSettings holds the user's own choice. With
        // AppSettings.MakeChangedOnly false, this run gets true and the next Button1Click passes
        // false again.
        settings.MakeChangedOnly = true;
        RunSequence(ports, Make).Run(settings, ProjectData);
    });
}

// Frames the work of Button1Click, RunClick and DebugStartClick. The work runs to its end inside
// this call, so the stop controls go on before it and everything after it reads the state it left.
// A nested call, made while Make.Running is set, still goes through RunCommand so that the busy
// rule can answer the user, but skips the rest.
void TForm1::MakeOrRun(WindowCommand command, const std::function<void(const MakePorts&)>& work) {
    // A press while a make runs (its events are handled meanwhile) starts
    // nothing and leaves the running make's controls alone.
    const bool outer = !Make.Running;
    if (outer) ShowMakeRunning(true);
    RunCommand(command, [&] {
        work({ports_.user, *RichEdit1, *StatusBar1, *pump_, ports_.tools,
              [this] { return SaveProjectAs(); }});
    });
    if (!outer) return;
    // The stop controls stay enabled for a debug session that started.
    ShowDebugState();
    // A selection in the pane is taken as the diagnostic the make's scan found. StepToDiagnostic
    // then visits that line first instead of moving past it.
    firstDiagnosticPending_ = RichEdit1->textCursor().hasSelection();
    if (closeConfirmed_ && !Make.Running) close();
}

// MakeOrRun uses this only to switch the controls on. They go off through ShowDebugActions, which
// also counts a live debug session.
void TForm1::ShowMakeRunning(bool running) {
    StopButton->setEnabled(running);
    StopItem->setEnabled(running);
}

void TForm1::StopClick() {
    // The make is tested first: while Make.Running is set the stop becomes a request to the
    // running work, and the session is ended directly only when no make runs.
    if (Make.Running) {
        // A debug session that waits for its program ends with it.
        Make.Stop.Request();
    } else if (debug_->Live()) {
        DebugEndClick();
    }
}

void TForm1::NextDiagnosticClick() { StepToDiagnostic(1); }

void TForm1::PreviousDiagnosticClick() { StepToDiagnostic(-1); }

void TForm1::StepToDiagnostic(int step) {
    RunCommand(WindowCommand::JumpToDiagnostic, [&] {
        // Read and cleared at once, so the flag serves a single step. After a make that selected a
        // diagnostic, the first F4 passes true and visits that line; the second passes false and
        // moves on by 1.
        const bool caretLineFirst = firstDiagnosticPending_;
        firstDiagnosticPending_ = false;
        // Selecting comes before the jump, since JumpToDiagnostic is given only the pane and works
        // from what is selected there. When nothing is found, the return leaves just the lambda:
        // no editor starts, but RunCommand still syncs the lists.
        if (!SelectNextDiagnostic(*RichEdit1, step, caretLineFirst)) {
            ports_.user.Beep();
            return;
        }
        JumpToDiagnostic();
    });
}

// ---- list panes -----------------------------------------------------------

void TForm1::Button2Click() {
    RunCommand(WindowCommand::RegisterSource,
               [this] { RegisterSourceFile(ProjectData, ports_.files, ports_.user); });
}

void TForm1::Button4Click() {
    RunCommand(WindowCommand::RegisterEdit,
               [this] { RegisterEditFile(ProjectData, ports_.files, ports_.user); });
}

void TForm1::Button3Click() {
    RunCommand(WindowCommand::RemoveSource, [this] {
        // The pane's row serves directly as the index into SrcFiles, so the pane must show the
        // entries in the list's own order.
        RemoveSelectedEntry(ProjectData.SrcFiles, ListBox1->SelectedRow(), ProjectData.Modified,
                            ports_.user);
    });
}

void TForm1::Button5Click() {
    RunCommand(WindowCommand::RemoveEdit, [this] {
        RemoveSelectedEntry(ProjectData.EditFiles, ListBox2->SelectedRow(), ProjectData.Modified,
                            ports_.user);
    });
}

void TForm1::ListBox1DragDrop(int targetRow) {
    RunCommand(WindowCommand::ReorderEntries, [&] {
        // Only the drop target arrives as an argument. The dragged entry is taken to be the
        // selected row, so the selection must still be on it when the drop is handled.
        ExchangeEntries(ProjectData.SrcFiles, ListBox1->SelectedRow(), targetRow,
                        ProjectData.Modified, ports_.user);
    });
}

void TForm1::ListBox2DragDrop(int targetRow) {
    RunCommand(WindowCommand::ReorderEntries, [&] {
        ExchangeEntries(ProjectData.EditFiles, ListBox2->SelectedRow(), targetRow,
                        ProjectData.Modified, ports_.user);
    });
}

void TForm1::ListBox1DblClick() {
    RunCommand(WindowCommand::OpenListEntry, [this] {
        const int row = ListBox1->SelectedRow();
        // SelectedRow is negative when no row is selected, and at() would turn -1 into a huge
        // index and throw, so an empty string goes on instead. The entry is a copy and stays valid
        // even if the list changes while it is being opened.
        const std::string entry = row < 0 ? std::string() : ProjectData.SrcFiles.at(row);
        OpenListEntry(entry, AppSettings, ProjectData, ports_.user, ports_.starter);
    });
}

void TForm1::ListBox2DblClick() {
    RunCommand(WindowCommand::OpenListEntry, [this] {
        const int row = ListBox2->SelectedRow();
        const std::string entry = row < 0 ? std::string() : ProjectData.EditFiles.at(row);
        OpenListEntry(entry, AppSettings, ProjectData, ports_.user, ports_.starter);
    });
}

void TForm1::JumpToDiagnostic() {
    kobaru::JumpToDiagnostic(AppSettings, ProjectData, *RichEdit1, ports_.user, ports_.starter);
}

// ---- project menu -------------------------------------------------------

void TForm1::N1Click() {
    RunCommand(WindowCommand::NewProject, [this] {
        // The callback calls the member SaveProjectAs and not N3Click, so a save within this
        // command does not start a second RunCommand.
        NewProject(ProjectData, ports_.user, *StatusBar1, [this] { return SaveProjectAs(); });
    });
}

void TForm1::O1Click() {
    RunCommand(WindowCommand::OpenProject, [this] {
        OpenProject(ProjectData, AppSettings.CompilerPath, ports_.user, ports_.files, *StatusBar1,
                    *RichEdit1, [this] { return SaveProjectAs(); });
    });
}

void TForm1::N3Click() {
    RunCommand(WindowCommand::SaveProject, [this] { SaveProjectAs(); });
}

void TForm1::M1Click() {
    RunCommand(WindowCommand::MakeOptions, [this] {
        // Before the first paint the dialogs may not exist yet, so they are made here. If none get
        // attached, form3_ stays null and the command does nothing.
        MakeDialogsNow();
        if (form3_) form3_->OpenDialog();
    });
}

void TForm1::P1Click() {
    RunCommand(WindowCommand::OpenProjectFolder, [this] {
        OpenProjectFolder(ProjectData.ProjectFile, QDir::homePath().toStdString(), ports_.starter,
                          ports_.user);
    });
}

void TForm1::D1Click() {
    RunCommand(WindowCommand::CleanUpFolder, [this] {
        // The project's own files are never deleted, whatever their extension.
        std::vector<std::string> registered = ProjectData.SrcFiles;
        // Both lists go into one copy, so a file registered in just one of them is covered too: 2
        // sources and 3 edit files give 5 entries. The project's own lists stay unchanged.
        registered.insert(registered.end(), ProjectData.EditFiles.begin(),
                          ProjectData.EditFiles.end());
        CleanUpProjectFolder(ProjectData.ProjectFile, ports_.user, registered);
    });
}

// close() sends a close event, so leaving by the menu passes the same query in closeEvent as the
// title bar's button.
void TForm1::syuuryou1Click() { close(); }

// ---- settings menu --------------------------------------------------------

void TForm1::E1Click() {
    RunCommand(WindowCommand::CommonSettings, [this] {
        MakeDialogsNow();
        if (form2_) form2_->OpenOnPage(TForm2::EditorPage);
    });
}

void TForm1::C1Click() {
    RunCommand(WindowCommand::CommonSettings, [this] {
        MakeDialogsNow();
        if (form2_) form2_->OpenOnPage(TForm2::CompilerPage);
    });
}

void TForm1::N5Click() {
    RunCommand(WindowCommand::CommonSettings, [this] {
        MakeDialogsNow();
        if (form2_) form2_->OpenOnPage(TForm2::OtherPage);
    });
}

void TForm1::N4Click() {
    RunCommand(WindowCommand::ResultPaneLook, [this] { paneTools_->N4Click(); });
}

void TForm1::B1Click() {
    RunCommand(WindowCommand::ResultPaneLook, [this] { paneTools_->B1Click(); });
}

void TForm1::N6Click() {
    RunCommand(WindowCommand::ListFont, [this] {
        // The dialog starts from ListBox1's font, but the callback applies the chosen size to both
        // lists.
        paneTools_->N6Click(ListBox1->font(), [this](int size) { ApplyListFontSize(size); });
    });
}

// ---- help and result pane -----------------------------------------------

void TForm1::H1Click() {
    RunCommand(WindowCommand::ShowHelp,
               [this] { ShowHelp(RichEdit1, executablePath_, ports_.user); });
}

void TForm1::Find1Click() { findDialog_->Find1Click(); }

void TForm1::CopyClick() { paneTools_->CopyClick(); }

void TForm1::SelectAllClick() { paneTools_->SelectAllClick(); }

}  // namespace kobaru
