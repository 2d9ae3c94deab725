// bench_gui_startup [ROUNDS]
//
// Start to first paint: how long after its start a process has painted its
// main window, for Kobaru's start-up (the single-instance mark, the Japanese
// translations, the font substitutions, the main window with its settings
// and project; the dialogs wait for the first paint) against a bare Qt main window. Each round
// starts both as child processes of this one, in alternating order, and times each from the start
// until it reports its first paint; the medians and the median of the per-round ratios are printed
// with the load average (goal: at most 1.3). Offscreen unless QT_QPA_PLATFORM says otherwise.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMainWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/MainDialogs.h"
#include "app/StartupEnvironment.h"
#include "app/TForm1.h"
#include "common/BenchFigures.h"
#include "platform/ProgramStarter.h"
#include "platform/SingleInstance.h"
#include "platform/ToolRunner.h"
#include "project/ProjectFile.h"
#include "widgets/QtFileDialogs.h"
#include "widgets/QtUserPort.h"
#include "widgets/WindowFonts.h"

extern char** environ;

namespace {

using namespace kobaru;
namespace fs = std::filesystem;
using namespace kobaru::bench;

// Tells the parent of the first paint of the watched window, then ends.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            // After the paint itself has been done.
            QMetaObject::invokeMethod(
                this,
                [] {
                    const char line[] = "painted\n";
                    [[maybe_unused]] const ssize_t n = ::write(1, line, sizeof line - 1);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool reported_ = false;
};

int BareChild(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(600, 380);
    FirstPaint watch(&window);
    window.show();
    return app.exec();
}

// As the program's own main does it, in a program folder of its own.
int KobaruChild(int argc, char** argv, const std::string& folder) {
    const SingleInstanceMark mark("Kobaru_Mark_Bench");
    QApplication app(argc, argv);
    InstallJapaneseTranslations();
    QCoreApplication::setApplicationName(QStringLiteral("Kobaru"));
    UseWindowFonts();
    QtUserPort user;
    QtFileDialogs files;
    ProcessToolRunner tools;
    DetachedProgramStarter starter;
    TForm1 form1({user, files, tools, starter}, folder + "/bin/kobaru");
    user.SetParentWidget(&form1);
    files.SetParentWidget(&form1);
    const MainDialogs dialogs(form1, user, files);
    FirstPaint watch(&form1);
    form1.show();
    return app.exec();
}

// Starts this program as a child of the given kind and times it from the
// start to its report.
double TimeChild(const std::string& self, const std::string& kind, const std::string& folder) {
    int out[2];
    if (::pipe(out) != 0) std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args{self, "--child", kind, folder};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto t0 = Clock::now();
    pid_t pid;
    if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ) != 0) std::exit(1);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char line[16];
    const ssize_t n = ::read(out[0], line, sizeof line);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    ::close(out[0]);
    int status;
    ::waitpid(pid, &status, 0);
    if (n <= 0) {
        std::fprintf(stderr, "the %s child did not report its first paint\n", kind.c_str());
        std::exit(1);
    }
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 4 && std::string(argv[1]) == "--child") {
        int qtArgc = 1;
        return std::string(argv[2]) == "bare" ? BareChild(qtArgc, argv)
                                              : KobaruChild(qtArgc, argv, argv[3]);
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    QApplication app(argc, argv);
    std::string pattern = (fs::temp_directory_path() / "kobaru-startup-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const std::string folder = pattern;
    // A program folder whose settings name a project, as after a first close.
    fs::create_directories(folder + "/bin");
    fs::create_directories(folder + "/prj");
    std::ofstream(folder + "/prj/main.c") << "int main(void) { return 0; }\n";
    TProjectData project;
    project.SrcFiles = {folder + "/prj/main.c"};
    project.Options.CpuType = "sh2";
    project.Options.ObjType = "machinecode";
    QtUserPort quiet;  // writing reports nothing when it succeeds
    WriteProjectFile(folder + "/prj/bench.prj", project, quiet);
    std::ofstream(folder + "/bin/kobaru.ini", std::ios::binary)
        << "[Setting]\r\nProjectFile=" << folder << "/prj/bench.prj\r\n";
    const std::string self = fs::canonical("/proc/self/exe").string();

    TimeChild(self, "bare", folder);
    TimeChild(self, "kobaru", folder);
    std::vector<double> bare, kobaru, ratios;
    for (int r = 0; r < rounds; ++r) {
        double t[2];
        for (int arm = 0; arm < 2; ++arm) {
            const bool kobaruArm = (arm == 0) == (r % 2 == 0);
            t[kobaruArm ? 1 : 0] = TimeChild(self, kobaruArm ? "kobaru" : "bare", folder);
        }
        bare.push_back(t[0]);
        kobaru.push_back(t[1]);
        ratios.push_back(t[1] / t[0]);
    }
    fs::remove_all(folder);
    std::printf("start to first paint: %d rounds, load %s\n", rounds, LoadAverage().c_str());
    std::printf("  bare Qt main window  median %.1f ms\n", Median(bare) * 1e3);
    std::printf("  Kobaru               median %.1f ms\n", Median(kobaru) * 1e3);
    std::printf("  ratio                %.3f median of per-round ratios (goal <= 1.3)\n",
                Median(ratios));
    return 0;
}
