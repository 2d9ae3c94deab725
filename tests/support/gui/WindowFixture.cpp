/*
 * Builds a main window over scripted ports in a temporary program folder. The constructor lays out
 * that folder, Create builds the form and Show needs that form. Set runner, debugger and
 * namedProject before Create, which reads them.
 */
#include "support/gui/WindowFixture.h"

#include <filesystem>

#include "project/ProjectFile.h"

namespace kobaru::testing {

WindowFixture::WindowFixture(const std::optional<std::string>& settings)
    : savedCwd_(std::filesystem::current_path().string()) {
    std::filesystem::create_directories(root.file("bin"));
    if (settings) root.write("bin/kobaru.ini", *settings);
}

WindowFixture::~WindowFixture() {
    // Destroyed before the folder is restored, so nothing the window does while closing can move
    // it again.
    form.reset();
    // The start-up restore and the project commands move the current folder.
    std::error_code ignored;
    // The error_code overload keeps a failed restore from throwing out of the destructor.
    std::filesystem::current_path(savedCwd_, ignored);
}

std::string WindowFixture::WriteSh2Project(const std::vector<std::string>& sources) const {
    std::filesystem::create_directories(root.file("prj"));
    TProjectData data;
    for (const std::string& source : sources) data.SrcFiles.push_back(root.file(source));
    data.Options.CpuType = "sh2";
    data.Options.ObjType = "machinecode";
    const std::string project = root.file("prj/prj1.prj");
    ScriptedUserPort quiet;
    WriteProjectFile(project, data, quiet);
    return project;
}

TForm1& WindowFixture::Create() {
    // On a second call the new window is built before the old one is destroyed.
    form = std::make_unique<TForm1>(
        TForm1Ports{user, files, runner ? *runner : tools, starter, &choosers, debugger},
        ExecutablePath(), namedProject);
    return *form;
}

void WindowFixture::Show() {
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) qFatal("main window not exposed");
}

}  // namespace kobaru::testing
