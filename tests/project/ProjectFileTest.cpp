/*
 * Checks how a project is saved to an INI-style text file and read back, down to exact bytes, user
 * prompts and the Modified flag. The write tests save into a TempDir and compare the text; the
 * read tests pass hand-made text as a file or straight as an IniDocument, then compare the project
 * and the events the ScriptedUserPort recorded. ExampleProject and ExampleFile are two sides of
 * one fixture, so a change to one needs the matching change in the other. Expected text that holds
 * a date needs both the fixed kSaveTime and a UtcZone, because the file stores local time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ProjectTestSupport.h"
#include "project/ProjectFile.h"
#include "settings/IniDocument.h"
#include "support/NativePath.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"
#include "text/Errors.h"
#include "text/PathRules.h"

using namespace kobaru;
using namespace kobaru::testing;
namespace fs = std::filesystem;

namespace {

// 2006/02/19 21:05:33 in UTC.
constexpr std::time_t kSaveTime = 1140383133;

// Runs a test body with the local time zone set to UTC.
class UtcZone {
public:
    // The old value is copied into a string before Set runs, because the pointer from getenv may
    // no longer be valid once the environment changes.
    UtcZone() {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        Set("TZ", kUtc);
    }
    // An empty saved_ removes TZ again, so a process that started without the variable also ends
    // without it.
    ~UtcZone() { Set("TZ", saved_); }

private:
#ifdef _WIN32
    // The C runtime's own form: a name and the hours west of UTC.
    static constexpr const char* kUtc = "UTC0";
    // _putenv_s removes the variable when the value is empty, so restoring an unset TZ needs no
    // branch here. _tzset then makes the runtime read TZ again.
    static void Set(const char* name, const std::string& value) {
        ::_putenv_s(name, value.c_str());
        ::_tzset();
    }
#else
    static constexpr const char* kUtc = "UTC";
    // setenv with an empty value would leave TZ defined but empty, which is not the same as having
    // none, hence the separate unsetenv. Without tzset the C library could go on using the earlier
    // zone.
    static void Set(const char* name, const std::string& value) {
        if (value.empty())
            ::unsetenv(name);
        else
            ::setenv(name, value.c_str(), 1);
        ::tzset();
    }
#endif
    std::string saved_;
};

// Builds the lines of unused list slots, both ends included: EmptyKeys(2, 10) gives nine lines,
// from slot 2 to slot 10.
std::string EmptyKeys(int from, int to) {
    std::string text;
    for (int n = from; n <= to; ++n) text += ListKey(n) + "=\r\n";
    return text;
}

// The separator is a parameter so that a test can build Windows paths on any host. The folder must
// come without a trailing separator, as one is added before each name.
TProjectData ExampleProject(const std::string& folder, const std::string& lib, char sep) {
    TProjectData p;
    p.ProjectFile = folder + sep + "prj1.prj";
    p.WorkDir = folder;
    p.Options.CpuType = "sh2";
    p.Options.ObjType = "asmcode";
    p.Options.CmpOptim = 1;
    p.Options.AsmOptim = 1;
    // ExampleFile has no AsmRel line although the option is set here: a first save does not write
    // that key.
    p.Options.AsmRel = 1;
    p.Options.LnkMapOut = true;
    p.Options.LibFiles[0] = lib;
    p.Options.LnkSubCmd = folder + sep + "sh2.sub";
    p.SrcFiles = {folder + sep + "prj10.c", folder + sep + "prj11.c"};
    p.EditFiles = {folder + sep + "prj1.h"};
    // Starts as modified so that a test can see the save clear the flag.
    p.Modified = 1;
    return p;
}

// Spells out the whole expected file, with CRLF line ends and sections and keys in the order they
// are written. Each list fills all its slots, 10 for libraries and 50 for sources and edit files,
// and an unused slot is a key with an empty value.
std::string ExampleFile(const std::string& lnkSub, const std::string& lib, const std::string& src1,
                        const std::string& src2, const std::string& edit) {
    return "[Kobaru_Prj]\r\nLastAccess=2006/02/19 21:05:33\r\n"
           "[Option]\r\nCpuType=sh2\r\nObjType=asmcode\r\nCmpOptim=1\r\nAsmOptim=1\r\nLnkMapOut="
           "1\r\n"
           "CmpSubCmd=\r\nAsmSubCmd=\r\nLnkSubCmd=" +
           lnkSub +
           "\r\n"
           "[LibFiles]\r\nNo.01=" +
           lib + "\r\n" + EmptyKeys(2, 10) + "[SrcFiles]\r\nNo.01=" + src1 + "\r\nNo.02=" + src2 +
           "\r\n" + EmptyKeys(3, 50) + "[EditFiles]\r\nNo.01=" + edit + "\r\n" + EmptyKeys(2, 50);
}

}  // namespace

// The paths in the project are fixed Windows ones on every platform, while the file itself goes to
// the temporary folder. They are only text to the writer here, so the expected bytes do not depend
// on the host.
TEST(ProjectFileWrite, FirstSaveLayoutIsExact) {
    UtcZone utc;
    TempDir dir;
    ScriptedUserPort user;
    TProjectData p = ExampleProject("C:\\SH\\PROJECT1", "C:\\SH\\LIB\\SHCPICF.LIB", '\\');
    const std::string path = dir.file("prj1.prj");
    WriteProjectFile(path, p, user, kSaveTime);

    EXPECT_EQ(TempDir::read(path),
              ExampleFile("C:\\SH\\PROJECT1\\sh2.sub", "C:\\SH\\LIB\\SHCPICF.LIB",
                          "C:\\SH\\PROJECT1\\prj10.c", "C:\\SH\\PROJECT1\\prj11.c",
                          "C:\\SH\\PROJECT1\\prj1.h"));
    EXPECT_EQ(p.Modified, 0);
    // The save does not take over the path it was given: ProjectFile still names the C: path
    // although the file was written elsewhere.
    EXPECT_EQ(p.ProjectFile, "C:\\SH\\PROJECT1\\prj1.prj");
    EXPECT_EQ(p.WorkDir, "C:\\SH\\PROJECT1");
    EXPECT_TRUE(user.events.empty());
}

TEST(ProjectFileWrite, ShiftAsksForNameOnlyAndOnlyYesReducesTheFile) {
    UtcZone utc;
    struct Case {
        bool shift;
        bool answer;
        bool nameOnly;
        bool asked;
    };
    // Without Shift no question comes up, so an answer has no part in that case. With Shift held,
    // No still saves full paths and Yes cuts every path to its file name.
    const Case cases[] = {
        {false, false, false, false}, {true, false, false, true}, {true, true, true, true}};
    for (const auto& c : cases) {
        // The trace shows the two flags as digits: "10" means Shift held and the answer No.
        SCOPED_TRACE(std::to_string(c.shift) + std::to_string(c.answer));
        TempDir dir;
        ScriptedUserPort user;
        user.shiftHeld = c.shift;
        if (c.asked) user.Answer(c.answer);
        TProjectData p =
            ExampleProject(Native("/sh/project1"), Native("/sh/lib/SHCPICF.LIB"), PathSeparator());
        // Copied before the save, so that the check at the end can show that shortening the names
        // touched the file and not the project in memory.
        const TProjectData before = p;
        const std::string path = dir.file("prj1.prj");
        WriteProjectFile(path, p, user, kSaveTime);

        const std::string expected =
            c.nameOnly ? ExampleFile("sh2.sub", "SHCPICF.LIB", "prj10.c", "prj11.c", "prj1.h")
                       : ExampleFile(Native("/sh/project1/sh2.sub"), Native("/sh/lib/SHCPICF.LIB"),
                                     Native("/sh/project1/prj10.c"), Native("/sh/project1/prj11.c"),
                                     Native("/sh/project1/prj1.h"));
        EXPECT_EQ(TempDir::read(path), expected);
        EXPECT_EQ(user.events.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(user.events[0], (UserEvent{UserEvent::Question,
                                                 "　ファイル名だけで保存しますか？", " Kobaru "}));
        }
        // The open project keeps its full paths.
        TProjectData saved = before;
        // Modified going from 1 to 0 is the one difference the save may leave in the project.
        saved.Modified = 0;
        EXPECT_TRUE(SameProject(p, saved));
    }
}

TEST(ProjectFileWrite, UpdatesAnExistingFileInPlace) {
    TempDir dir;
    ScriptedUserPort user;
    // A project with 10 sources, a hand-written AsmRel line and a foreign section.
    std::string original =
        "[Kobaru_Prj]\r\nLastAccess=old\r\n[Option]\r\nAsmRel=1\r\n[Mine]\r\nx=1\r\n[SrcFiles]\r\n";
    // Fills slots 1 to 10, more than the three sources saved below, so that slots 4 to 10 hold
    // stale names the save has to blank.
    for (int n = 1; n <= 10; ++n) original += ListKey(n) + "=/p/s" + std::to_string(n) + ".c\r\n";
    const std::string path = dir.write("p.prj", original);

    TProjectData p;
    p.SrcFiles = {"/p/a.c", "/p/b.c", "/p/c.c"};
    WriteProjectFile(path, p, user);
    const std::string text = TempDir::read(path);
    // The existing AsmRel line keeps its place and value, and the missing keys are added after it
    // inside the same section.
    EXPECT_NE(text.find("[Option]\r\nAsmRel=1\r\nCpuType="), std::string::npos);
    // The foreign section stays where it was, and the sources go into the existing [SrcFiles]
    // section instead of a second one.
    EXPECT_NE(text.find("[Mine]\r\nx=1\r\n[SrcFiles]\r\nNo.01=/p/a.c\r\n"), std::string::npos);
    // Slot 4 held /p/s4.c before the save. If it were not emptied, the next read would bring the
    // old source back into the project.
    EXPECT_NE(text.find("No.03=/p/c.c\r\nNo.04=\r\n"), std::string::npos);

    TProjectData back;
    ASSERT_TRUE(ReadProjectFile(path, back, "", user));
    EXPECT_EQ(back.SrcFiles, p.SrcFiles);
    EXPECT_EQ(back.Options.AsmRel, 1);
}

// Sixty sources go in and fifty reach the file. The reader hands back entries 1 to 50 in their
// order, and the list in memory is not shortened by the save.
TEST(ProjectFileWrite, OnlyTheFirstFiftyEntriesReachTheFile) {
    TempDir dir;
    ScriptedUserPort user;
    TProjectData p;
    for (int i = 1; i <= 60; ++i) p.SrcFiles.push_back("/p/s" + std::to_string(i) + ".c");
    p.EditFiles = {"/p/e.h"};
    const std::string path = dir.file("p.prj");
    WriteProjectFile(path, p, user);
    EXPECT_EQ(p.SrcFiles.size(), 60u);

    TProjectData back;
    ASSERT_TRUE(ReadProjectFile(path, back, "", user));
    EXPECT_EQ(back.SrcFiles, std::vector<std::string>(p.SrcFiles.begin(), p.SrcFiles.begin() + 50));
    EXPECT_EQ(back.EditFiles, p.EditFiles);
    // Searches the whole text, so an overflow key would be found in any section.
    EXPECT_EQ(TempDir::read(path).find("No.51"), std::string::npos);
}

// The target is a C file with plain LF line ends and no project sections. Its text must survive
// byte for byte, with the project added behind it, and the mixed result must still load as a
// project.
TEST(ProjectFileWrite, SavingOntoAForeignFileAppendsTheProject) {
    TempDir dir;
    ScriptedUserPort user;
    const std::string source = "int main(void)\n{\n    int a = 1;\n    return a;\n}\n";
    const std::string path = dir.write("main.c", source);
    TProjectData p;
    WriteProjectFile(path, p, user);
    const std::string text = TempDir::read(path);
    EXPECT_EQ(text.substr(0, source.size()), source);
    // Twelve characters of section name plus the carriage return: the added lines end in CRLF even
    // though the text before them uses LF.
    EXPECT_EQ(text.substr(source.size(), 13), "[Kobaru_Prj]\r");
    TProjectData back;
    EXPECT_TRUE(ReadProjectFile(path, back, "", user));
}

TEST(ProjectFileWrite, FailedWriteKeepsFileAndModified) {
    TempDir dir;
    ScriptedUserPort user;
    const std::string path = dir.write("ro.prj", "[Kobaru_Prj]\r\nLastAccess=x\r\n");
    // Takes away write permission so that the save fails on a file that exists and can still be
    // read.
    fs::permissions(path, fs::perms::owner_read);
    TProjectData p = FilledProject();
    try {
        WriteProjectFile(path, p, user);
        // Reached only if the write did not throw. ADD_FAILURE records the failure without leaving
        // the test, so the checks below still run.
        ADD_FAILURE() << "no WriteError";
    } catch (const WriteError& e) {
        EXPECT_EQ(std::string(e.what()), path + " に書き込めません");
    }
    // The flag is cleared only by a save that worked. Otherwise the program would treat unsaved
    // changes as stored.
    EXPECT_EQ(p.Modified, 1);
    EXPECT_EQ(TempDir::read(path), "[Kobaru_Prj]\r\nLastAccess=x\r\n");
}

TEST(ProjectFileWrite, LastAccessFormat) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 106 and 1 stand for February 2006. The
    // one-digit day, hour, minute and second show the padding with zeros.
    t.tm_year = 2006 - 1900;
    t.tm_mon = 1;
    t.tm_mday = 9;
    t.tm_hour = 1;
    t.tm_min = 5;
    t.tm_sec = 3;
    EXPECT_EQ(FormatLastAccess(t), "2006/02/09 01:05:03");
    // Needed only from here on: FormatLastAccess prints the fields it is given, while
    // LastAccessText first turns a time into local time.
    UtcZone utc;
    EXPECT_EQ(LastAccessText(kSaveTime), "2006/02/19 21:05:33");
}

TEST(ProjectFileRead, RejectedFilesChangeNothing) {
    TempDir dir;
    fs::create_directory(dir.file("folder.prj"));
    struct Case {
        const char* name;
        std::string path;
    };
    // A file counts as a project only if LastAccess stands in the project section and is not
    // "Undefined". Section and key names match in any case, and blanks and quotes around the value
    // are dropped before it is compared. The binary case passes its length because the text holds
    // zero bytes, at which a plain C string would end.
    const Case cases[] = {
        {"missing", dir.file("none.prj")},
        {"empty", dir.write("empty.prj", "")},
        {"folder", dir.file("folder.prj")},
        {"binary", dir.write("bin.prj", std::string("\0\xff[Kobaru_Prj\0]\x01=\n", 19))},
        {"no section", dir.write("nosec.prj", "LastAccess=2006/02/19\r\n")},
        {"key elsewhere", dir.write("other.prj", "[Option]\r\nLastAccess=x\r\n")},
        {"Undefined", dir.write("undef.prj", "[kobaru_prj]\r\nLASTACCESS=Undefined\r\n")},
        {"quoted Undefined",
         dir.write("quoted.prj", "[Kobaru_Prj]\r\nLastAccess= \"Undefined\" \r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUserPort user;
        // Starts with something in every field, so that a reader which clears the project before
        // it has checked the file is caught.
        TProjectData p = FilledProject();
        EXPECT_FALSE(ReadProjectFile(c.path, p, "", user));
        EXPECT_TRUE(SameProject(p, FilledProject()));
        EXPECT_EQ(user.events,
                  (std::vector<UserEvent>{
                      {UserEvent::Beep, {}, {}},
                      {UserEvent::Notice, " 有効なプロジェクトファイルではありません", {}}}));
    }
}

TEST(ProjectFileRead, AnyOtherLastAccessIsAcceptedWithDefaultsForMissingKeys) {
    // The test for "Undefined" is case-sensitive, so the other spellings pass. An empty value
    // passes too, as the key is there.
    for (const char* lastAccess : {"", "undefined", "UNDEFINED", "x"}) {
        SCOPED_TRACE(lastAccess);
        ScriptedUserPort user;
        TProjectData p = FilledProject();
        IniDocument doc("[Kobaru_Prj]\r\nLastAccess=" + std::string(lastAccess) + "\r\n");
        ASSERT_TRUE(ReadProjectDocument(doc, p, "", user));

        TProjectData expected = FilledProject();  // ProjectFile and WorkDir stay
        // Lists and options from the project that was open before must not leak into the new one:
        // keys missing from the file give empty lists and default options, not the old values.
        expected.SrcFiles.clear();
        expected.EditFiles.clear();
        expected.Options = TMakeOptions{};
        ApplyDefaultMakeOptions(expected.Options);
        expected.Modified = 0;
        EXPECT_TRUE(SameProject(p, expected));
        // The expected project gets its defaults from ApplyDefaultMakeOptions itself, so these two
        // fixed values catch a change in the defaults that the comparison above would miss.
        EXPECT_EQ(p.Options.CpuType, "sh2");
        EXPECT_EQ(p.Options.AsmRel, 2);
        EXPECT_TRUE(user.events.empty());
    }
}

TEST(ProjectFileRead, ValuesListsAndSlots) {
    // Uses LF line ends and section names in other cases, both of which the reader takes. The odd
    // values and slot numbers are each matched by a check below.
    const std::string text =
        "[KOBARU_PRJ]\nLastAccess=2006/02/19 21:05:33\n"
        "[option]\nCpuType=sh3e\nObjType=machinecode\nCmpOptim=0x1\nAsmOptim=yes\nAsmRel="
        "0\nLnkMapOut=2\n"
        "CmpSubCmd= \"c.sub\" \nLnkSubCmd=/p/l.sub\n"
        "[LibFiles]\nNo.05=/lib/five.lib\nNo.11=/lib/eleven.lib\n"
        "[SrcFiles]\nNo.01=/p/One.c\nNo.03=/p/two.c\nNo.07=/P/ONE.C\nNo.09=/p/three.c\nNo.51=/p/"
        "late.c\n"
        "[EditFiles]\nNo.1=/p/unpadded.h\nNo.02=/p/e.h\n";
    ScriptedUserPort user;
    TProjectData p;
    p.Modified = 1;
    ASSERT_TRUE(ReadProjectDocument(IniDocument(text), p, "", user));
    const TMakeOptions& o = p.Options;
    EXPECT_EQ(o.CpuType, "sh3e");
    EXPECT_EQ(o.ObjType, "machinecode");
    // Numbers may be hexadecimal, so 0x1 reads as 1. The word "yes" for AsmOptim ends up as 1, and
    // any nonzero LnkMapOut, here 2, counts as true.
    EXPECT_EQ(o.CmpOptim, 1);
    EXPECT_EQ(o.AsmOptim, 1);
    EXPECT_EQ(o.AsmRel, 0);
    EXPECT_TRUE(o.LnkMapOut);
    EXPECT_EQ(o.CmpSubCmd, "c.sub");
    EXPECT_EQ(o.AsmSubCmd, "");
    EXPECT_EQ(o.LnkSubCmd, "/p/l.sub");
    // Libraries keep their slot: No.05 lands at index 4 and the slots around it stay empty. No.11
    // lies past the ten slots and is ignored.
    std::array<std::string, 10> libs{};
    libs[4] = "/lib/five.lib";
    EXPECT_EQ(o.LibFiles, libs);
    // Sources close up instead: slots 1, 3 and 9 become entries 0, 1 and 2. Slot 7 is dropped
    // because it equals slot 1 when case is ignored, and slot 51 is past the limit of fifty.
    EXPECT_EQ(p.SrcFiles, (std::vector<std::string>{"/p/One.c", "/p/two.c", "/p/three.c"}));
    // Keys need two digits, so "No.1" is not read as slot 1.
    EXPECT_EQ(p.EditFiles, (std::vector<std::string>{"/p/e.h"}));
    // Reporting a missing library does not mark the project as changed.
    EXPECT_EQ(p.Modified, 0);
    // The missing library is reported by the repair that ends the read.
    EXPECT_EQ(user.Notices(),
              std::vector<std::string>{"指定ライブラリ [ /lib/five.lib ] は存在しません"});
}

// The stored library path no longer exists, but a file of the same name lies in the LIB folder
// beside the compiler's BIN folder. The read switches to that path and leaves Modified at 1, since
// the project now differs from its file.
TEST(ProjectFileRead, MovedLibraryLeavesTheProjectModified) {
    TempDir dir;
    const std::string compiler = dir.write("SH/BIN/SHC.exe", "");
    dir.write("SH/LIB/SHCPICF.LIB", "");
    ScriptedUserPort user;
    TProjectData p;
    const IniDocument doc("[Kobaru_Prj]\r\nLastAccess=x\r\n[LibFiles]\r\nNo.01=" +
                          Native("/gone/SHCPICF.LIB") + "\r\n");
    ASSERT_TRUE(ReadProjectDocument(doc, p, compiler, user));
    EXPECT_EQ(p.Options.LibFiles[0], dir.file("SH/LIB/SHCPICF.LIB"));
    EXPECT_EQ(p.Modified, 1);
    EXPECT_EQ(user.Beeps(), 1);
}

TEST(ProjectFileRead, NameOnlySaveReadsBackAsBareNames) {
    TempDir dir;
    ScriptedUserPort user;
    user.shiftHeld = true;
    user.Answer(true);
    // The library file really exists in this folder, so the bare name can be found again on
    // reading and no notice appears.
    TProjectData p = ExampleProject(dir.str(), dir.write("SHCPICF.LIB", ""), PathSeparator());
    const std::string path = dir.file("prj1.prj");
    WriteProjectFile(path, p, user);

    // Must be created before the folder changes, because it records the current one. Being
    // declared after dir, it is also destroyed first, so the process has left the temporary folder
    // by the time dir goes away.
    CurrentFolderGuard guard;
    ASSERT_TRUE(SetCurrentFolder(dir.str()));  // bare names resolve in the project's folder
    // A port of its own keeps the question asked during the save out of the final check for no
    // events.
    ScriptedUserPort reader;
    TProjectData back;
    ASSERT_TRUE(ReadProjectFile(path, back, "", reader));
    EXPECT_EQ(back.SrcFiles, (std::vector<std::string>{"prj10.c", "prj11.c"}));
    EXPECT_EQ(back.EditFiles, (std::vector<std::string>{"prj1.h"}));
    EXPECT_EQ(back.Options.LnkSubCmd, "sh2.sub");
    EXPECT_EQ(back.Options.LibFiles[0], "SHCPICF.LIB");
    EXPECT_TRUE(reader.events.empty());
}

TEST(ProjectFileRead, EnormousFileAndEnormousValuesAreReadSafely) {
    TempDir dir;
    std::string text = "[Kobaru_Prj]\nLastAccess=" + std::string(100000, 'L') + "\n[SrcFiles]\n";
    for (int i = 0; i < 200000; ++i) text += "junk line " + std::to_string(i) + "\n";
    // Comes after 200000 lines without a key, so the reader has to get past all of them to find
    // this entry.
    text += "No.01=" + std::string(1 << 20, 's') + "\n";
    ScriptedUserPort user;
    TProjectData p;
    ASSERT_TRUE(ReadProjectFile(dir.write("big.prj", text), p, "", user));
    ASSERT_EQ(p.SrcFiles.size(), 1u);
    // A value of 1048576 characters is cut to its first 2047 and not rejected.
    EXPECT_EQ(p.SrcFiles[0], std::string(2047, 's'));
}

// A UTF-8 byte order mark before "[Kobaru_Prj]" does not hide the section;
// a save keeps it at the start.
TEST(ProjectFileRead, AByteOrderMarkDoesNotHideTheFirstSection) {
    UtcZone utc;
    TempDir dir;
    const std::string bom = "\xEF\xBB\xBF";
    const std::string path =
        dir.write("bom.prj", bom + "[Kobaru_Prj]\r\nLastAccess=x\r\n[SrcFiles]\r\nNo.01=a.c\r\n");
    ScriptedUserPort user;
    TProjectData p;
    ASSERT_TRUE(ReadProjectFile(path, p, "", user, CodePage::Utf8));
    EXPECT_EQ(p.SrcFiles, std::vector<std::string>{"a.c"});
    WriteProjectFile(path, p, user, kSaveTime, CodePage::Utf8);
    // Compares three bytes of the mark and twelve of the section name, so nothing may slip in
    // between them and the mark must not be doubled.
    EXPECT_EQ(TempDir::read(path).substr(0, bom.size() + 12), bom + "[Kobaru_Prj]");
    TProjectData back;
    ASSERT_TRUE(ReadProjectFile(path, back, "", user, CodePage::Utf8));
    EXPECT_EQ(back.SrcFiles, std::vector<std::string>{"a.c"});
}
