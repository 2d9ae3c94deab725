// The status bar's third panel after a make: the program's size joins the
// summary when the link left a program, and only then; the pane is the same
// either way.
#include <filesystem>

#include "StandinMake.h"
#include "make/MakeSequence.h"

using namespace kobaru;
using kobaru::testing::StandinMake;
using kobaru::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// fixtures/program.s: .text 36 and .rodata 20 bytes, .data 12 and .bss 24.
const std::string kSizeText = "ROM 56 バイト　RAM 36 バイト";

class MakePanel : public StandinMake {
public:
    MakePanel() {
        Sources({"a.c"});
        tools.Script("SHC", "record\noutput\ndepend\n");
        // The linker that links: its ".abs" is a real SuperH program.
        fs::copy_file(std::string(KOBARU_ELF_FIXTURES) + "/program-little.abs",
                      tools.Folder() / "linked.abs");
        tools.Script("lnk", "record\nprogram linked.abs\n");
    }

    std::string Panel() const { return status.summary.empty() ? "" : status.summary.back(); }
};

TEST_F(MakePanel, ALinkedProgramAddsItsSizeAndLeavesThePaneAlone) {
    ASSERT_TRUE(Make());
    ASSERT_TRUE(outcome->programSize);
    EXPECT_EQ(*outcome->programSize, (ProgramSize{56, 36}));
    EXPECT_EQ(Panel().rfind("エラー 0　警告 0　", 0), 0u) << Panel();
    EXPECT_TRUE(Panel().ends_with(" 秒　" + kSizeText)) << Panel();
    EXPECT_EQ(status.summary.size(), 1u);

    // The same make with a linker whose ".abs" is no program: the same pane.
    const std::string withProgram = pane.Text();
    tools.Script("lnk", "record\noutput\n");
    ASSERT_TRUE(Make());
    EXPECT_EQ(pane.Text(), withProgram);
}

TEST_F(MakePanel, ALinkLeftOutAsUpToDateStillShowsTheProgram) {
    settings.MakeChangedOnly = true;
    ASSERT_TRUE(Make());
    Age("a.obj", 60);
    Age("a.obj.d", 60);
    Age("prj.abs", 50);
    TakeCalls();
    ASSERT_TRUE(Make());
    EXPECT_TRUE(TakeCalls().empty()) << pane.Text();
    ASSERT_TRUE(outcome->programSize);
    EXPECT_TRUE(Panel().ends_with(" 秒　" + kSizeText)) << Panel();
}

TEST_F(MakePanel, WithoutAProgramThePanelIsTheSummaryAlone) {
    const std::string program = TempDir::read(tools.Path("linked.abs"));
    const struct {
        const char* what;
        std::function<void(MakePanel&)> prepare;
        bool absThere;  // a ".abs" file is there all the same
    } cases[] = {
        {"the linker leaves no file", [](MakePanel& t) { t.tools.Script("lnk", "record\n"); },
         false},
        {"the linker's file is no program",
         [](MakePanel& t) { t.tools.Script("lnk", "record\noutput\n"); }, true},
        {"stopped before the link, a program of an earlier make left",
         [&](MakePanel& t) {
             t.Put("prj.abs", program);
             t.state.Stop.Request();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(File("prj.abs"));
        tools.Script("lnk", "record\nprogram linked.abs\n");
        c.prepare(*this);
        ASSERT_TRUE(Make());
        EXPECT_FALSE(outcome->programSize);
        EXPECT_TRUE(Panel().ends_with(" 秒")) << Panel();
        EXPECT_EQ(Panel().find("ROM"), std::string::npos) << Panel();
        EXPECT_EQ(Exists("prj.abs"), c.absThere);
    }
}

}  // namespace
