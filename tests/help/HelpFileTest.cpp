/*
 * Runs DisplayHelp on temporary folders and checks what reaches the pane and the user port. The
 * help file is looked for beside the program path with the extension .txt; without one the
 * built-in text is shown, and otherwise the content decides between plain and rich display. The
 * pane is cleared before anything is shown and the beep comes last, so an error on reading leaves
 * an empty pane and no beep.
 */
#include "help/HelpFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "help/HelpText.h"
#include "support/NativePath.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"
#include "text/Errors.h"

namespace kobaru {
namespace {

using kobaru::testing::Native;
using testing::ScriptedUserPort;
using testing::TempDir;

// Records what the help put into the pane, in order.
class RecordingPane : public IHelpPane {
public:
    // Only logs the call. The fields plain and rich keep their last values, so whether the pane is
    // empty has to be read from calls.
    void Clear() override { calls.push_back("clear"); }
    void ShowPlainText(const std::string& text) override {
        calls.push_back("plain");
        plain = text;
    }
    void ShowRichText(const RtfDocument& document) override {
        calls.push_back("rich");
        rich = document;
    }
    std::vector<std::string> calls;
    std::string plain;
    RtfDocument rich;
};

TEST(HelpFilePath, ChangesOrAppendsTheExtension) {
    EXPECT_EQ(HelpFilePath(Native("/opt/shc/bin/kobaru")), Native("/opt/shc/bin/kobaru.txt"));
    EXPECT_EQ(HelpFilePath(Native("/opt/shc/bin/name.exe")), Native("/opt/shc/bin/name.txt"));
    // The dot in the folder name must not be taken for the start of an extension; only the last
    // path component counts.
    EXPECT_EQ(HelpFilePath(Native("/opt/v1.2/bin/kobaru")), Native("/opt/v1.2/bin/kobaru.txt"));
}

TEST(DisplayHelp, WithoutAHelpFileShowsTheBuiltInTextAndBeeps) {
    TempDir dir;
    RecordingPane pane;
    ScriptedUserPort user;
    DisplayHelp(dir.file("kobaru"), pane, user);
    EXPECT_EQ(pane.calls, (std::vector<std::string>{"clear", "plain"}));
    EXPECT_EQ(pane.plain, BuiltInHelpText());
    EXPECT_EQ(user.Beeps(), 1);
    EXPECT_TRUE(user.Notices().empty());
}

TEST(DisplayHelp, APlainHelpFileReplacesTheBuiltInTextWhileItIsThere) {
    TempDir dir;
    // Holds all three kinds of line break; CR LF must become one line feed, not two.
    const std::string helpFile = dir.write("kobaru.txt", "first\r\nsecond\rthird\n");
    RecordingPane pane;
    ScriptedUserPort user;
    DisplayHelp(dir.file("kobaru"), pane, user);
    EXPECT_EQ(pane.calls, (std::vector<std::string>{"clear", "plain"}));
    EXPECT_EQ(pane.plain, "first\nsecond\nthird\n");
    EXPECT_EQ(user.Beeps(), 1);

    // Removing the file between two calls shows that it is looked up anew each time. The port is
    // reused, so its beeps add up to 2.
    std::filesystem::remove(helpFile);
    DisplayHelp(dir.file("kobaru"), pane, user);
    EXPECT_EQ(pane.plain, BuiltInHelpText());
    EXPECT_EQ(user.Beeps(), 2);
}

TEST(DisplayHelp, ARichTextHelpFileIsShownFormatted) {
    TempDir dir;
    // The extension is .txt here as well, so only the leading RTF signature can select the rich
    // display.
    dir.write("name.txt", R"({\rtf1\ansi Plain {\b Bold}\par next})");
    RecordingPane pane;
    ScriptedUserPort user;
    DisplayHelp(dir.file("name.exe"), pane, user);
    EXPECT_EQ(pane.calls, (std::vector<std::string>{"clear", "rich"}));
    ASSERT_EQ(pane.rich.paragraphs.size(), 2u);
    ASSERT_EQ(pane.rich.paragraphs[0].runs.size(), 2u);
    EXPECT_EQ(pane.rich.paragraphs[0].runs[1].text, "Bold");
    EXPECT_TRUE(pane.rich.paragraphs[0].runs[1].format.bold);
    EXPECT_EQ(pane.rich.PlainText(), "Plain Bold\nnext");
    EXPECT_EQ(user.Beeps(), 1);
}

TEST(DisplayHelp, AFolderInThePlaceOfTheHelpFileIsNoHelpFile) {
    TempDir dir;
    // The name exists but is no regular file, so a mere test for existence would not be enough.
    std::filesystem::create_directory(dir.file("kobaru.txt"));
    RecordingPane pane;
    ScriptedUserPort user;
    DisplayHelp(dir.file("kobaru"), pane, user);
    EXPECT_EQ(pane.plain, BuiltInHelpText());
}

TEST(DisplayHelp, AnUnreadableHelpFileIsReportedLeavesThePaneEmptyAndDoesNotBeep) {
    TempDir dir;
    // A file that exists and fails on reading, also for a privileged user:
    // this process's memory at address 0 gives an I/O error.
    std::filesystem::create_symlink("/proc/self/mem", dir.file("kobaru.txt"));
    RecordingPane pane;
    ScriptedUserPort user;
    try {
        DisplayHelp(dir.file("kobaru"), pane, user);
        // Reached only when DisplayHelp returns normally.
        FAIL() << "no error raised";
    } catch (const KobaruError& e) {
        EXPECT_NE(std::string(e.what()).find(dir.file("kobaru.txt") + " を読み込めません"),
                  std::string::npos)
            << e.what();
    }
    // The call order shows here: the clear was done before the failing read, and neither text call
    // followed.
    EXPECT_EQ(pane.calls, (std::vector<std::string>{"clear"}));
    EXPECT_EQ(user.Beeps(), 0);
}

}  // namespace
}  // namespace kobaru
