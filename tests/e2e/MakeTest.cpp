// The make sequence, as the "メイク" button runs it, over the tool folder's
// real tools: what the user sees in the result pane and finds on disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "MakeFixture.h"
#include "SRecords.h"
#include "SizeTool.h"
#include "diag/DiagnosticParser.h"
#include "diag/EditorLauncher.h"
#include "platform/ProgramStarter.h"
#include "project/ProjectFile.h"
#include "standin/StandinCalls.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"

namespace kobaru {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

int LineOf(const std::string& path, const std::string& marker) {
    std::istringstream in(TempDir::read(path));
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.find(marker) != std::string::npos) return number;
    }
    return -1;
}

TEST_F(MakeThroughToolFolder, SampleMakesCleanlyWithNothingUnderlined) {
    LoadAsAtStart(KOBARU_SAMPLE_DIR, "sample.prj");
    Make();
    EXPECT_TRUE(pane.underlined.empty()) << pane.Text();
    EXPECT_TRUE(pane.caretAtEnd);
    EXPECT_FALSE(pane.selectedLine.has_value());
    EXPECT_EQ(user.Beeps(), 1);
    EXPECT_TRUE(user.Notices().empty());
    for (const char* made : {"start.obj", "main.obj", "led.obj", "sample.abs", "sample.map"})
        EXPECT_TRUE(fs::is_regular_file(File(made))) << made;
    const testing::SRecordImage image = testing::ReadSRecords(TempDir::read(File("sample.mot")));
    EXPECT_EQ(image.error, "");
    EXPECT_TRUE(image.hasHeader && image.hasTermination);
    EXPECT_EQ(image.entry, 0x8C010000u);
    // Every tool had its say: the summary lines are in the pane.
    for (const char* summary :
         {"asmsh: 0 errors", "SHC.exe: 0 errors", "lnk: 0 errors", "cnvs: 0 errors"})
        EXPECT_NE(pane.Text().find(summary), std::string::npos) << summary;
    // The status bar ends with the program's size as sh-elf-size reports it.
    ASSERT_EQ(status.summary.size(), 1u);
    const std::string size = " 秒　" + testing::SizeToolText(File("sample.abs"), "　");
    EXPECT_TRUE(status.summary[0].ends_with(size)) << status.summary[0] << " / " << size;
}

TEST_F(MakeThroughToolFolder, BrokenProjectSelectsTheCompilerErrorFirst) {
    LoadAsAtStart(std::string(KOBARU_E2E_FIXTURES) + "/broken", "broken.prj");
    Make();
    ASSERT_FALSE(pane.underlined.empty()) << pane.Text();
    ASSERT_TRUE(pane.selectedLine.has_value());
    EXPECT_EQ(*pane.selectedLine, *pane.underlined.begin());
    const ParsedDiagnostic first = ParseDiagnosticLine(pane.LineText(*pane.selectedLine));
    EXPECT_EQ(first.fileName, "bad.c");
    EXPECT_EQ(first.result, LineOf(File("bad.c"), "compiler error"));
    // Every marked line with a place names a file the editor can open from
    // the working folder; the missing object is marked too.
    bool missingObjectMarked = false;
    for (int line : pane.underlined) {
        const std::string text = pane.LineText(line);
        const ParsedDiagnostic parsed = ParseDiagnosticLine(text);
        ASSERT_NE(parsed.result, kNoDiagnostic) << text;
        if (parsed.HasPlace()) {
            EXPECT_TRUE(fs::exists(parsed.fileName)) << text;
        }
        if (text.find("bad.obj") != std::string::npos) missingObjectMarked = true;
    }
    EXPECT_TRUE(missingObjectMarked) << pane.Text();
    EXPECT_FALSE(fs::exists(File("broken.abs")));
    EXPECT_FALSE(fs::exists(File("broken.mot")));
}

TEST_F(MakeThroughToolFolder, UndefinedSymbolIsUnderlinedAtItsSourceLine) {
    LoadAsAtStart(std::string(KOBARU_E2E_FIXTURES) + "/broken", "undefined.prj");
    Make();
    ASSERT_TRUE(pane.selectedLine.has_value()) << pane.Text();
    const ParsedDiagnostic first = ParseDiagnosticLine(pane.LineText(*pane.selectedLine));
    ASSERT_TRUE(first.HasPlace());
    EXPECT_TRUE(fs::equivalent(first.fileName, File("main.c")));
    EXPECT_EQ(first.result, LineOf(File("main.c"), "undefined symbol"));
    EXPECT_FALSE(fs::exists(File("undefined.abs")));
}

// The double-click on the selected line after a failed make: the editor (a
// stand-in that records its start) gets the compiler error's file and line.
TEST_F(MakeThroughToolFolder, DoubleClickOnTheFirstErrorOpensTheEditorThere) {
    LoadAsAtStart(std::string(KOBARU_E2E_FIXTURES) + "/broken", "broken.prj");
    Make();
    ASSERT_TRUE(pane.selectedLine.has_value()) << pane.Text();
    // Without a place no editor starts, and reading its record would wait for ever.
    ASSERT_TRUE(ParseDiagnosticLine(pane.LineText(*pane.selectedLine)).HasPlace()) << pane.Text();

    standin::ToolFolder editor(dir.path() / "editor", {"editor"});
    editor.Script("editor", "record\n");
    // Reading the record from a FIFO waits exactly until the editor wrote it.
    ASSERT_EQ(::mkfifo(editor.LogPath().c_str(), 0600), 0);
    settings.EditorPath = editor.Path("editor");
    settings.EditorArg = "-l%L %F";
    DetachedProgramStarter starter;
    pane.PutCaretOnLine(*pane.selectedLine);
    JumpToDiagnostic(settings, project, pane, user, starter);

    const int fd = ::open(editor.LogPath().c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    std::string text;
    char chunk[4096];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<std::size_t>(n));
    ::close(fd);
    const auto calls = standin::ParseCalls(text);
    ASSERT_EQ(calls.size(), 1u) << text;
    const int line = LineOf(File("bad.c"), "compiler error");
    EXPECT_EQ(calls[0].argv, (std::vector<std::string>{editor.Path("editor"),
                                                       "-l" + std::to_string(line), "bad.c"}));
    // Started in the working folder, where the bare name "bad.c" is found.
    EXPECT_EQ(calls[0]["cwd"], folder);
    standin::WaitUntilReaped(calls[0].Pid());
}

}  // namespace
}  // namespace kobaru
