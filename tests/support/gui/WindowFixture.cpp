#include "support/gui/WindowFixture.h"

#include <filesystem>

namespace kobaru::testing {

WindowFixture::WindowFixture(const std::optional<std::string>& settings)
    : savedCwd_(std::filesystem::current_path().string()) {
    std::filesystem::create_directories(root.file("bin"));
    if (settings) root.write("bin/kobaru.ini", *settings);
}

WindowFixture::~WindowFixture() {
    form.reset();
    // The start-up restore and the project commands move the current folder.
    std::error_code ignored;
    std::filesystem::current_path(savedCwd_, ignored);
}

TForm1& WindowFixture::Create() {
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
