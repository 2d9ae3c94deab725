// The make that leaves out what is up to date, over stand-in tools that
// leave dependency files the way ours do.
#include <filesystem>

#include "StandinMake.h"
#include "make/ChangeJudge.h"

using namespace kobaru;
using kobaru::testing::StandinMake;
using kobaru::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// A project of two C sources and one assembler source, set to make only what changed. A test
// usually calls MadeEarlier, changes one thing, calls Make and compares Ran with the tools that
// should have run. Anything the first make has to know, such as a subcommand file, must be in
// place before MadeEarlier.
class ChangedMake : public StandinMake {
public:
    ChangedMake() {
        Sources({"a.c", "b.src", "c.c"});
        settings.MakeChangedOnly = true;
        // Only these two tools leave dependency files. Without the depend step a source would be
        // made every time, and no test could find it up to date.
        for (const char* tool : {"SHC", "asmsh"})
            tools.Script(tool, "record\noutargs\noutput\ndepend\n");
        for (const char* tool : {"lnk", "cnvs"}) tools.Script(tool, "record\noutput\n");
    }

    // The tools that ran, by name, in order.
    std::vector<std::string> Ran() {
        // TakeCalls also clears what was recorded, so a later Ran lists only newer calls. The
        // names come from argv[0], which is why the tool scripted as SHC appears as SHC.exe.
        std::vector<std::string> names;
        for (const auto& argv : TakeCalls()) names.push_back(fs::path(argv[0]).filename().string());
        return names;
    }

    // A first make, then everything dated back in the order it was made
    // (sources, objects, the .abs, the .mot), so that the test's own changes
    // are newer whatever the clock's resolution.
    void MadeEarlier() {
        ASSERT_TRUE(Make());
        for (const auto& entry : fs::directory_iterator(prj)) {
            const std::string name = entry.path().filename().string();
            // A larger age is older. Sources, libraries and subcommand files keep 100, so a test
            // that sets one to 10 makes it newer than the objects at 60 and the .abs at 50.
            int age = 100;
            // b.src is a source of the project and keeps its age of 100; another .src file is
            // dated like the objects.
            if (name.ends_with(".obj") || name.ends_with(".d") ||
                (name.ends_with(".src") && name != "b.src"))
                age = 60;
            else if (name.ends_with(".abs") || name.ends_with(".map"))
                age = 50;
            else if (name.ends_with(".mot"))
                age = 40;
            Age(name, age);
        }
        // Drops the first make's calls, so that Ran shows only what the test's own make started.
        TakeCalls();
    }

    // A linker subcommand file that names a further object (without
    // extension, as the linker takes it) and a library.
    void LinkerSubcommandNaming(const std::string& object, const std::string& library) {
        // For extra.obj and sub.lib the file reads "input extra" and "library sub.lib". Both are
        // created empty, so that they exist at the first make and only the later change counts.
        project.Options.LnkSubCmd = File("l.sub");
        Put("l.sub", "input " + fs::path(object).stem().string() + "\nlibrary " + library + "\n");
        Put(object, "");
        Put(library, "");
    }
};

TEST_F(ChangedMake, ANewMakeWithNothingChangedRunsNoToolAndSaysWhatIsUpToDate) {
    MadeEarlier();
    ASSERT_TRUE(Make());
    EXPECT_TRUE(Ran().empty());
    EXPECT_EQ(pane.Text(), File("a.c") + " は最新です\n\n" + File("b.src") + " は最新です\n\n" +
                               File("c.c") + " は最新です\n\n" + File("prj.abs") +
                               " は最新です\n\n" + File("prj.mot") + " は最新です\n");
    // None of these lines is a diagnostic.
    EXPECT_TRUE(pane.underlined.empty());
    EXPECT_TRUE(pane.caretAtEnd);
    EXPECT_EQ(user.Beeps(), 1);
}

// A record that already says what this make used is left as it is; one that
// differs is written anew.
TEST_F(ChangedMake, TheRecordIsWrittenOnlyWhenItChanges) {
    MadeEarlier();
    const std::string record = MakeRecordPath(project.ProjectFile);
    // Dated well back, so that a rewrite would show as a newer time. The time is then read back
    // from the file, which keeps the file system's rounding out of the comparison.
    ASSERT_TRUE(kobaru::testing::SetModifiedTime(record, kobaru::testing::SecondsNow() - 300));
    const auto before = fs::last_write_time(record);
    ASSERT_TRUE(Make());
    EXPECT_EQ(fs::last_write_time(record), before);

    // The options are part of what the record holds, so this one no longer matches and has to be
    // replaced.
    project.Options.CmpOptim = 1;
    ASSERT_TRUE(Make());
    ASSERT_TRUE(fs::exists(record));
    EXPECT_GT(fs::last_write_time(record), before);
}

TEST_F(ChangedMake, OnlyAChangedSourceIsMadeAgainAndTheLinkFollows) {
    MadeEarlier();
    // c.c is now newer than its object at 60. Its new object makes the link run, and the new .abs
    // makes the conversion run.
    Age("c.c", 10);
    ASSERT_TRUE(Make());
    EXPECT_EQ(Ran(), (std::vector<std::string>{"SHC.exe", "lnk", "cnvs"}));
    EXPECT_NE(pane.Text().find(File("a.c") + " は最新です\n"), std::string::npos);
    EXPECT_NE(pane.Text().find(File("c.c") + "\n"), std::string::npos);
}

TEST_F(ChangedMake, AnEntryThatIsNoSourceStillHasItsObjectDeletedAndLinked) {
    Put("h.txt", "notes");
    project.SrcFiles.push_back(File("h.txt"));
    MadeEarlier();
    // At 60 the object is older than the .abs at 50, so its date gives no reason to link; that it
    // gets deleted does.
    Put("h.obj", "stale", 60);
    ASSERT_TRUE(Make());
    EXPECT_FALSE(Exists("h.obj"));
    // The linker is given its object, which is missing: the link runs, so
    // that the linker can say so.
    EXPECT_EQ(Ran(), (std::vector<std::string>{"lnk", "cnvs"}));
}

TEST_F(ChangedMake, WhatMakesAStepRunAgain) {
    using Change = void (*)(ChangedMake&);
    // Change is a plain function pointer, so the lambdas cannot capture anything and get the
    // fixture as their argument.
    const Change nothing = [](ChangedMake&) {};
    const struct {
        const char* what;
        Change prepare;  // before the first make
        Change change;   // between the two
        // The expected calls in order. A changed compiler option runs asmsh too, while a changed
        // compiler subcommand file runs only the two C compiles.
        std::vector<std::string> ran;
    } cases[] = {
        {"a file named in a dependency file changed",
         nothing,
         [](ChangedMake& t) {
             // The header at 10 is newer than a.obj at 60. The dependency file is put at 40, still
             // newer than the object, so that the header alone is the reason to compile.
             t.Put("a.h", "", 10);
             t.Put("a.obj.d", "a.obj: a.c a.h\n", 40);
         },
         {"SHC.exe", "lnk", "cnvs"}},
        {"a file named in a dependency file is gone",
         nothing,
         [](ChangedMake& t) { t.Put("b.obj.d", "b.obj: b.src gone.inc\n", 40); },
         {"asmsh", "lnk", "cnvs"}},
        {"a corrupt dependency file",
         nothing,
         [](ChangedMake& t) { t.Put("c.obj.d", "\x01\x02", 40); },
         {"SHC.exe", "lnk", "cnvs"}},
        {"an object newer than its dependency file (left by a killed tool)",
         nothing,
         [](ChangedMake& t) { t.Age("a.obj", 45); },
         {"SHC.exe", "lnk", "cnvs"}},
        {"the compiler's subcommand file changed",
         [](ChangedMake& t) {
             // The option is set before the first make and stays the same for both, so only the
             // file's date differs in the second.
             t.project.Options.CmpSubCmd = t.File("c.sub");
             t.Put("c.sub", "");
         },
         [](ChangedMake& t) { t.Age("c.sub", 10); },
         {"SHC.exe", "SHC.exe", "lnk", "cnvs"}},
        {"a make option changed",
         nothing,
         [](ChangedMake& t) { t.project.Options.CmpOptim = 1; },
         {"SHC.exe", "asmsh", "SHC.exe", "lnk", "cnvs"}},
        {"a library changed after the link",
         [](ChangedMake& t) {
             t.project.Options.LibFiles[0] = t.File("x.lib");
             t.Put("x.lib", "");
         },
         [](ChangedMake& t) { t.Age("x.lib", 10); },
         {"lnk", "cnvs"}},
        {"an object named in the linker's subcommand file changed",
         [](ChangedMake& t) { t.LinkerSubcommandNaming("extra.obj", "sub.lib"); },
         [](ChangedMake& t) { t.Age("extra.obj", 10); },
         {"lnk", "cnvs"}},
        {"a library named in the linker's subcommand file changed",
         [](ChangedMake& t) { t.LinkerSubcommandNaming("extra.obj", "sub.lib"); },
         [](ChangedMake& t) { t.Age("sub.lib", 10); },
         {"lnk", "cnvs"}},
        {"a file named in the linker's subcommand file is gone",
         [](ChangedMake& t) { t.LinkerSubcommandNaming("extra.obj", "sub.lib"); },
         [](ChangedMake& t) { fs::remove(t.File("sub.lib")); },
         {"lnk", "cnvs"}},
        {"the .abs is gone",
         nothing,
         [](ChangedMake& t) { fs::remove(t.File("prj.abs")); },
         {"lnk", "cnvs"}},
        {"only the .mot is gone",
         nothing,
         [](ChangedMake& t) { fs::remove(t.File("prj.mot")); },
         {"cnvs"}},
        {"the source list changed its order",
         nothing,
         [](ChangedMake& t) { std::swap(t.project.SrcFiles[0], t.project.SrcFiles[2]); },
         {"lnk", "cnvs"}},
    };
    for (const auto& c : cases) {
        // All cases share one fixture and folder. Fresh options drop the subcommand files and
        // libraries of the case before, and the source list undoes the swapped order; MadeEarlier
        // then brings everything up to date again.
        project.Options = TMakeOptions{};
        project.Options.CpuType = "sh4";
        project.Options.ObjType = "machinecode";
        project.SrcFiles = {File("a.c"), File("b.src"), File("c.c")};
        c.prepare(*this);
        MadeEarlier();
        c.change(*this);
        ASSERT_TRUE(Make());
        EXPECT_EQ(Ran(), c.ran) << c.what << "\n" << pane.Text();
    }
}

TEST_F(ChangedMake, AMakeOfEverythingForgetsTheRecordSoTheNextJudgingMakeDoesItAll) {
    MadeEarlier();
    ASSERT_TRUE(fs::exists(MakeRecordPath(project.ProjectFile)));
    settings.MakeChangedOnly = false;
    project.Options.CmpOptim = 1;
    ASSERT_TRUE(Make());
    // A record left here would match the options set back below, and objects made with CmpOptim 1
    // would pass as up to date.
    EXPECT_FALSE(fs::exists(MakeRecordPath(project.ProjectFile)));
    TakeCalls();
    // Back to the options the record held: the objects were made otherwise.
    settings.MakeChangedOnly = true;
    project.Options.CmpOptim = 0;
    ASSERT_TRUE(Make());
    EXPECT_EQ(Ran(), (std::vector<std::string>{"SHC.exe", "asmsh", "SHC.exe", "lnk", "cnvs"}));
}

TEST_F(ChangedMake, ASourceWithoutDependencyFileIsAlwaysMade) {
    // Replaces the fixture's script before the first make, so a.c and c.c never get a dependency
    // file. b.src still has one, so asmsh does not run.
    tools.Script("SHC", "record\noutput\n");
    MadeEarlier();
    ASSERT_TRUE(Make());
    EXPECT_EQ(Ran(), (std::vector<std::string>{"SHC.exe", "SHC.exe", "lnk", "cnvs"}));
}

TEST_F(ChangedMake, SeveralAtOnceShowTheSameLinesInListOrder) {
    MadeEarlier();
    Age("b.src", 10);
    ASSERT_TRUE(Make());
    const std::string serial = pane.Text();
    TakeCalls();
    // Brings all files back to the same ages, so that both makes start alike and only the number
    // of jobs differs.
    MadeEarlier();
    Age("b.src", 10);
    settings.MakeJobs = 3;
    ASSERT_TRUE(Make());
    EXPECT_EQ(pane.Text(), serial);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"asmsh", "lnk", "cnvs"}));
}

TEST_F(ChangedMake, AStoppedMakeLeavesNoRecordBehind) {
    MadeEarlier();
    project.Options.CmpOptim = 1;
    // Set after the first make, which needs a compiler that finishes. This one waits for a file
    // that the test never creates, so only the stop can end the make.
    tools.Script("SHC", "record\nwaitfile never\n");
    pump.onTurn = [&] {
        // MadeEarlier has cleared the calls, so the first one seen here is the waiting compiler:
        // the stop arrives while a tool is running.
        if (!tools.Calls().empty()) state.Stop.Request();
    };
    // A stopped make still returns true; the stop shows only in the outcome.
    ASSERT_TRUE(Make());
    EXPECT_TRUE(outcome->stopped);
    EXPECT_FALSE(fs::exists(MakeRecordPath(project.ProjectFile)));
    EXPECT_EQ(Ran(), std::vector<std::string>{"SHC.exe"});
}

TEST(MakeRecord, RoundTripAndDamage) {
    TempDir dir;
    const std::string path = dir.file("p.lastmake");
    EXPECT_EQ(MakeRecordPath("/w/p.prj"), "/w/p.lastmake");
    EXPECT_FALSE(ReadMakeRecord(path).has_value());
    // Quotes, a tab, double spaces and further equals signs must all come back unchanged.
    const MakeRecord record{"SHC.exe \" -cpu=sh4 \"\tasmsh  -cpu=sh4", "lnk a b  -output=/w/p"};
    WriteMakeRecord(path, record);
    EXPECT_EQ(ReadMakeRecord(path), record);
    // In turn: an empty file, a missing link line, a last line without its newline, the two lines
    // swapped, and a line too many. Each gives no record at all rather than a partial one.
    for (const char* damaged : {"", "compile=x\n", "compile=x\nlink=y", "link=y\ncompile=x\n",
                                "compile=x\nlink=y\nmore\n"}) {
        dir.write("p.lastmake", damaged);
        EXPECT_FALSE(ReadMakeRecord(path).has_value()) << damaged;
    }
}

}  // namespace
