/*
 * Pins the exact command lines built for the compiler, assembler, linker and converter, and the
 * rule that sorts a source by its extension. Where a whole line is tested, a fixture of settings
 * plus project supplies the input, a test may change fields in it, and the result is compared byte
 * for byte, so a moved blank or a changed option order fails. Each call names its path style, so
 * Windows and POSIX results are both checked on whichever system runs the tests. The files named
 * here need not exist; their paths serve as text only.
 */
#include <gtest/gtest.h>

#include "make/CommandLines.h"
#include "make/SourceKind.h"

using namespace kobaru;

namespace {

constexpr auto W = PathStyle::Windows;
constexpr auto P = PathStyle::Posix;

struct Fixture {
    TAppSettings settings;
    TProjectData project;
};

// The worked example: three sources, one library, link subcommand, map on.
Fixture WindowsExample() {
    Fixture f;
    f.settings.CompilerPath = "C:\\SH\\BIN\\SHC.exe";
    f.project.ProjectFile = "C:\\work\\prj1\\prj1.prj";
    // The header belongs to the expected linker line: an object name is taken from every entry, so
    // prj1.h contributes "prj1" although its kind is neither C nor assembler source.
    f.project.SrcFiles = {"C:\\work\\prj1\\main.c", "C:\\work\\prj1\\start.src",
                          "C:\\work\\prj1\\prj1.h"};
    TMakeOptions& o = f.project.Options;
    o.CpuType = "sh2";
    o.ObjType = "machinecode";
    o.CmpOptim = 1;
    o.LnkSubCmd = "C:\\work\\prj1\\link.sub";
    o.LibFiles[0] = "C:\\SH\\LIB\\sh2lib.lib";
    o.LnkMapOut = true;
    return f;
}

// The same project with POSIX paths. Options must stay equal to those of the Windows example,
// since the two worked examples expect lines that differ in their paths alone.
Fixture PosixExample() {
    Fixture f;
    f.settings.CompilerPath = "/opt/sh/bin/SHC.exe";
    f.project.ProjectFile = "/work/prj1/prj1.prj";
    f.project.SrcFiles = {"/work/prj1/main.c", "/work/prj1/start.src", "/work/prj1/prj1.h"};
    TMakeOptions& o = f.project.Options;
    o.CpuType = "sh2";
    o.ObjType = "machinecode";
    o.CmpOptim = 1;
    o.LnkSubCmd = "/work/prj1/link.sub";
    o.LibFiles[0] = "/opt/sh/lib/sh2lib.lib";
    o.LnkMapOut = true;
    return f;
}

// The asmcode variant of the example.
void MakeAsmcode(Fixture& f, const std::string& cSub, const std::string& aSub) {
    // Changes the fixture in place, so lines for the machinecode form have to be compared before
    // this is called.
    f.project.Options.ObjType = "asmcode";
    f.project.Options.CmpOptim = 0;
    f.project.Options.CmpSubCmd = cSub;
    f.project.Options.AsmSubCmd = aSub;
}

}  // namespace

TEST(SourceKind, ByExtensionWithoutRegardToCase) {
    struct Case {
        const char* entry;
        SourceKind kind;
    };
    // Only what follows the last dot counts: "x.c.bak" ends in ".bak" and is Other. An entry with
    // no dot, or an empty one, is Other too.
    const Case cases[] = {
        {"main.c", SourceKind::CSource},
        {"MAIN.C", SourceKind::CSource},
        {"x.CPP", SourceKind::CSource},
        {"x.cc", SourceKind::CSource},
        {"y.Asm", SourceKind::AssemblerSource},
        {"start.src", SourceKind::AssemblerSource},
        {"boot.MAR", SourceKind::AssemblerSource},
        {"x.h", SourceKind::Other},
        {"Makefile", SourceKind::Other},
        {"x.c.bak", SourceKind::Other},
        {"x.cxx", SourceKind::Other},
        {"", SourceKind::Other},
    };
    // These entries hold no folder, so both path styles must agree on each of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(SourceKindOf(c.entry, W), c.kind);
        EXPECT_EQ(SourceKindOf(c.entry, P), c.kind);
    }
    // A dot in a folder name is no extension.
    EXPECT_EQ(SourceKindOf("dir.old\\file", W), SourceKind::Other);
    EXPECT_EQ(SourceKindOf("C:\\a.c\\file", W), SourceKind::Other);
    EXPECT_EQ(SourceKindOf("/src/a.c/file", P), SourceKind::Other);
    // "\" is no folder mark in the POSIX style, so the extension is ".c".
    EXPECT_EQ(SourceKindOf("dir.old\\file.c", P), SourceKind::CSource);
}

TEST(CommandLines, WorkedExampleWindowsStyle) {
    const Fixture f = WindowsExample();
    // The quote opens after the program name and closes after the source, so the options and the
    // source reach the compiler as one argument that begins with a blank. The source stands last.
    EXPECT_EQ(CompilerCommandLine(f.settings, f.project, f.project.SrcFiles[0], W),
              "C:\\SH\\BIN\\SHC.exe \" -cpu=sh2 -code=machinecode -optimize=1 -nolist "
              "C:\\work\\prj1\\main.c\"");
    // Unlike the compiler line, this one has no quotes and puts the source before the options.
    EXPECT_EQ(AssemblerCommandLine(f.settings, f.project, f.project.SrcFiles[1], W),
              "C:\\SH\\BIN\\asmsh C:\\work\\prj1\\start.src -cpu=sh2");
    // Object names lose folder and extension. Two blanks separate the last name from the first
    // option, while a single blank separates the options. Both -output and -print take the project
    // file's path without ".prj".
    EXPECT_EQ(LinkerCommandLine(f.settings, f.project, W),
              "C:\\SH\\BIN\\lnk main start prj1  -library=C:\\SH\\LIB\\sh2lib.lib "
              "-subcommand=C:\\work\\prj1\\link.sub -output=C:\\work\\prj1\\prj1 "
              "-print=C:\\work\\prj1\\prj1");
    EXPECT_EQ(ConverterCommandLine(f.settings, f.project, W),
              "C:\\SH\\BIN\\cnvs C:\\work\\prj1\\prj1");
}

TEST(CommandLines, WorkedExampleAsmcodeWindowsStyle) {
    Fixture f = WindowsExample();
    MakeAsmcode(f, "C:\\work\\prj1\\c.sub", "C:\\work\\prj1\\a.sub");
    const std::string& main = f.project.SrcFiles[0];
    // The subcommand file goes between -nolist and the source, still inside the quotes.
    EXPECT_EQ(CompilerCommandLine(f.settings, f.project, main, W),
              "C:\\SH\\BIN\\SHC.exe \" -cpu=sh2 -code=asmcode -optimize=0 -nolist "
              "-subcommand=C:\\work\\prj1\\c.sub C:\\work\\prj1\\main.c\"");
    EXPECT_EQ(AssemblerSourceFor(main, W), "C:\\work\\prj1\\main.src");
    // With asmcode a C source needs a second step: main.c is compiled, then main.src in the same
    // folder is assembled. The derived path is passed to the same function that serves listed
    // assembler sources.
    EXPECT_EQ(AssemblerCommandLine(f.settings, f.project, AssemblerSourceFor(main, W), W),
              "C:\\SH\\BIN\\asmsh C:\\work\\prj1\\main.src -cpu=sh2 "
              "-subcommand=C:\\work\\prj1\\a.sub");
    EXPECT_EQ(AssemblerCommandLine(f.settings, f.project, f.project.SrcFiles[1], W),
              "C:\\SH\\BIN\\asmsh C:\\work\\prj1\\start.src -cpu=sh2 "
              "-subcommand=C:\\work\\prj1\\a.sub");
}

TEST(CommandLines, WorkedExamplePosixStyle) {
    Fixture f = PosixExample();
    EXPECT_EQ(CompilerCommandLine(f.settings, f.project, f.project.SrcFiles[0], P),
              "/opt/sh/bin/SHC.exe \" -cpu=sh2 -code=machinecode -optimize=1 -nolist "
              "/work/prj1/main.c\"");
    EXPECT_EQ(AssemblerCommandLine(f.settings, f.project, f.project.SrcFiles[1], P),
              "/opt/sh/bin/asmsh /work/prj1/start.src -cpu=sh2");
    EXPECT_EQ(LinkerCommandLine(f.settings, f.project, P),
              "/opt/sh/bin/lnk main start prj1  -library=/opt/sh/lib/sh2lib.lib "
              "-subcommand=/work/prj1/link.sub -output=/work/prj1/prj1 -print=/work/prj1/prj1");
    EXPECT_EQ(ConverterCommandLine(f.settings, f.project, P), "/opt/sh/bin/cnvs /work/prj1/prj1");

    MakeAsmcode(f, "/work/prj1/c.sub", "/work/prj1/a.sub");
    EXPECT_EQ(CompilerCommandLine(f.settings, f.project, f.project.SrcFiles[0], P),
              "/opt/sh/bin/SHC.exe \" -cpu=sh2 -code=asmcode -optimize=0 -nolist "
              "-subcommand=/work/prj1/c.sub /work/prj1/main.c\"");
    EXPECT_EQ(AssemblerCommandLine(f.settings, f.project,
                                   AssemblerSourceFor(f.project.SrcFiles[0], P), P),
              "/opt/sh/bin/asmsh /work/prj1/main.src -cpu=sh2 -subcommand=/work/prj1/a.sub");
}

TEST(CommandLines, LinkerObjectNamesAndLibrarySlots) {
    Fixture f = WindowsExample();
    // Four shapes of entry: "main.c" in a folder gives "main", "startup" has no extension to lose,
    // "a.b.c" loses only its last one and gives "a.b", and "dir.old\file" keeps nothing of the
    // folder or its dot.
    f.project.SrcFiles = {"C:\\work\\prj1\\main.c", "startup", "a.b.c", "dir.old\\file"};
    f.project.Options.LibFiles = {};
    f.project.Options.LibFiles[0] = "L0.lib";
    // Slots may have gaps. With 0, 2 and 9 filled, three -library options appear in slot order and
    // the empty slots leave no trace.
    f.project.Options.LibFiles[2] = "L2.lib";
    f.project.Options.LibFiles[9] = "L9.lib";
    // An empty subcommand path drops -subcommand, and the map switch turned off drops -print;
    // -output stays.
    f.project.Options.LnkSubCmd.clear();
    f.project.Options.LnkMapOut = false;
    // A project file without an extension is used whole for -output.
    f.project.ProjectFile = "C:\\work\\prj";
    EXPECT_EQ(LinkerCommandLine(f.settings, f.project, W),
              "C:\\SH\\BIN\\lnk main startup a.b file  -library=L0.lib -library=L2.lib "
              "-library=L9.lib -output=C:\\work\\prj");

    Fixture p = PosixExample();
    p.project.SrcFiles = {"/work/prj1/main.c", "startup", "a.b.c", "dir.old/file"};
    p.project.Options.LibFiles = {};
    p.project.Options.LnkSubCmd.clear();
    p.project.Options.LnkMapOut = false;
    // The only dot is in the folder name. Cutting at the last dot of the whole path would give
    // "/work" instead of "/work.d/prj".
    p.project.ProjectFile = "/work.d/prj";
    EXPECT_EQ(LinkerCommandLine(p.settings, p.project, P),
              "/opt/sh/bin/lnk main startup a.b file  -output=/work.d/prj");
}

TEST(CommandLines, CompilerAtTheRootDoublesTheSeparator) {
    // The folder of "C:\SHC.exe" is the root and already ends in a separator. Joining adds
    // another, hence two before "asmsh"; the compiler's own path is taken over unchanged.
    const ToolNames w = ToolNamesFor("C:\\SHC.exe", W);
    EXPECT_EQ(w.compiler, "C:\\SHC.exe");
    EXPECT_EQ(w.assembler, "C:\\\\asmsh");
    EXPECT_EQ(w.linker, "C:\\\\lnk");
    EXPECT_EQ(w.converter, "C:\\\\cnvs");
    const ToolNames p = ToolNamesFor("/SHC.exe", P);
    EXPECT_EQ(p.assembler, "//asmsh");
    EXPECT_EQ(p.converter, "//cnvs");
    // No folder at all: the names are joined to an empty folder.
    EXPECT_EQ(ToolNamesFor("SHC.exe", W).linker, "\\lnk");
    EXPECT_EQ(ToolNamesFor("SHC.exe", P).linker, "/lnk");
}

TEST(CommandLines, NothingIsValidatedOrQuoted) {
    Fixture f;
    f.settings.CompilerPath = "C:\\Program Files\\SH\\SHC.exe";
    f.project.ProjectFile = "C:\\my work\\p.prj";
    f.project.SrcFiles = {"C:\\my work\\a b.c"};
    // Empty CpuType and ObjType, CmpOptim any non-zero value.
    f.project.Options.CmpOptim = -7;
    f.project.Options.CmpSubCmd = "C:\\my work\\c.sub";
    // Empty values still print their option, as "-cpu=". The optimize value is a switch: -7 comes
    // out as 1, not as the number stored.
    EXPECT_EQ(CompilerCommandLine(f.settings, f.project, f.project.SrcFiles[0], W),
              "C:\\Program Files\\SH\\SHC.exe \" -cpu= -code= -optimize=1 -nolist "
              "-subcommand=C:\\my work\\c.sub C:\\my work\\a b.c\"");
    EXPECT_EQ(AssemblerCommandLine(f.settings, f.project, "C:\\my work\\x.src", W),
              "C:\\Program Files\\SH\\asmsh C:\\my work\\x.src -cpu=");
    EXPECT_EQ(LinkerCommandLine(f.settings, f.project, W),
              "C:\\Program Files\\SH\\lnk a b  -output=C:\\my work\\p");
    // AsmOptim and AsmRel reach no line.
    Fixture g = f;
    g.project.Options.AsmOptim = 5;
    g.project.Options.AsmRel = 9;
    // The copy differs from f in these two fields alone, so equal lines show that neither field
    // has an effect.
    EXPECT_EQ(AssemblerCommandLine(g.settings, g.project, "x.src", W),
              AssemblerCommandLine(f.settings, f.project, "x.src", W));
    EXPECT_EQ(LinkerCommandLine(g.settings, g.project, W),
              LinkerCommandLine(f.settings, f.project, W));
}
