#pragma once
// A main window on real widgets with scripted ports, started from a program
// folder of its own: the "executable" is <root>/bin/kobaru (its settings file
// <root>/bin/kobaru.ini), so each test decides what lies beside it.
#include <QApplication>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TForm1.h"
#include "dialogs/Choosers.h"
#include "platform/ProgramStarter.h"
#include "platform/ToolRunner.h"
#include "support/TempDir.h"
#include "support/gui/GuiScriptedPorts.h"

namespace kobaru::testing {

// Font and colour dialogs answered from a script; nullopt is a cancel.
class ScriptedChoosers final : public IFontColorChoosers {
public:
    std::optional<TextFont> ChooseResultFont(const TextFont&) override { return resultFont; }
    std::optional<QColor> ChooseColor(const QColor&) override { return color; }
    std::optional<int> ChooseFontSize(const QFont&) override { return fontSize; }
    std::optional<TextFont> resultFont;
    std::optional<QColor> color;
    std::optional<int> fontSize;
};

// Records every program start instead of starting anything.
class RecordingStarter final : public IProgramStarter {
public:
    struct Start {
        std::string program;
        std::vector<std::string> args;
        std::string workDir;
    };
    bool StartDetached(const std::string& program, const std::vector<std::string>& args,
                       const std::string& workDir) override {
        starts.push_back({program, args, workDir});
        return true;
    }
    std::vector<Start> starts;
};

class WindowFixture {
public:
    // `settings`: the settings file's text, or nullopt for no file.
    explicit WindowFixture(const std::optional<std::string>& settings = std::nullopt);
    ~WindowFixture();

    // Builds the window (FormCreate runs: settings read, project restored).
    TForm1& Create();
    // Shows it on the offscreen screen and waits until it is exposed.
    void Show();

    std::string BinFolder() const { return root.file("bin"); }
    std::string ExecutablePath() const { return root.file("bin/kobaru"); }
    std::string SettingsFile() const { return root.file("bin/kobaru.ini"); }
    // Writes prj/prj1.prj: an SH-2 project of these sources (paths under
    // the root), machine code; gives its path.
    std::string WriteSh2Project(const std::vector<std::string>& sources) const;

    template <class W>
    W* Child(const char* name) const {
        auto* widget = form->findChild<W*>(QString::fromLatin1(name));
        if (!widget) qFatal("no control named %s", name);
        return widget;
    }

    TempDir root;
    GuiScriptedUserPort user;
    QtScriptedFileDialogs files;
    ProcessToolRunner tools;
    // The runner the window is given; nullptr: `tools`.
    IToolRunner* runner = nullptr;
    // How the window starts its debugger; nullptr: the real sh-elf-gdb.
    IDebuggerLauncher* debugger = nullptr;
    // The project named on the command line; nullopt: none.
    std::optional<std::string> namedProject;
    RecordingStarter starter;
    ScriptedChoosers choosers;
    std::unique_ptr<TForm1> form;

private:
    std::string savedCwd_;
};

}  // namespace kobaru::testing
