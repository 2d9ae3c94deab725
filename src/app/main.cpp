// Kobaru's entry: the single-instance guard, then the three windows, created
// once each in their order (the dialogs after the main window's first
// paint), and the event loop. A project named on the command line is opened
// instead of the last one.
#include "app/MainDialogs.h"
#include "app/StartupEnvironment.h"
#include "app/TForm1.h"
#include "platform/FileSystem.h"
#include "platform/ProgramArguments.h"
#include "platform/ProgramStarter.h"
#include "platform/SingleInstance.h"
#include "platform/ToolRunner.h"
#include "ports/ErrorGuard.h"
#include "project/StartupProject.h"
#include "widgets/ErrorGuard.h"
#include "widgets/QtFileDialogs.h"
#include "widgets/QtUserPort.h"
#include "widgets/WindowFonts.h"

using namespace kobaru;

int main(int argc, char** argv) {
    // Held until the process ends, however it ends.
    const SingleInstanceMark mark("Kobaru_Mark");

    // The program reads one argument at most, a project to open, and Qt is
    // given none: its own options (-reverse, -platform, -style, ...) must not
    // act. The count must outlive the application object.
    static int qtArgc = 1;
    static char* qtArgv[] = {argv[0], nullptr};
    GuardedApplication app(qtArgc, qtArgv);
    InstallJapaneseTranslations();
    if (mark.state() == SingleInstanceMark::State::HeldByAnother) {
        ShowSecondStartRefusal();
        return 0;
    }

    QCoreApplication::setApplicationName(QStringLiteral("Kobaru"));
    // The desktop entry an installation adds (the task bar's icon and name).
    QGuiApplication::setDesktopFileName(QStringLiteral("kobaru"));
    // Taken from the starting folder, before the project moves away from it.
    const std::optional<std::string> namedProject =
        ProjectNamedOnCommandLine(ProgramArguments(argc, argv));
    UseWindowFonts();
    // An error that escapes the windows' own guards still reaches the box.
    QtUserPort user;
    RunGuarded(user, [&] {
        QtFileDialogs files;
        ProcessToolRunner tools;
        DetachedProgramStarter starter;
        TForm1 form1({user, files, tools, starter}, ExecutablePath(), namedProject);
        user.SetParentWidget(&form1);
        files.SetParentWidget(&form1);
        const MainDialogs dialogs(form1, user, files);
        form1.show();
        app.exec();
    });
    return 0;
}
