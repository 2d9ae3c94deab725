/*
 * Checks how paths are split into folder, name and extension, how extensions are changed and how
 * folder and name are joined, under Windows and POSIX rules. Two tables of paths with their
 * expected parts go through one checking helper, each with its own style. The path functions take
 * the style as an argument, so both rule sets are checked on whatever system runs the tests. The
 * last test compares texts without regard to ASCII case.
 */
#include <gtest/gtest.h>

#include "text/PathRules.h"
#include "text/TextRules.h"

using namespace kobaru;

namespace {

// ext includes its dot and is also part of name; an absent part is an empty string.
struct PathCase {
    const char* path;
    const char* folder;
    const char* name;
    const char* ext;
};

// Windows-style cases and their POSIX twins.
const PathCase kWindowsCases[] = {
    {"C:\\SH\\BIN\\SHC.exe", "C:\\SH\\BIN", "SHC.exe", ".exe"},
    {"C:\\SHC.exe", "C:\\", "SHC.exe", ".exe"},
    {"C:\\", "C:\\", "", ""},
    {"C:\\\\asmsh", "C:\\", "asmsh", ""},
    {"C:name.c", "C:", "name.c", ".c"},
    {"\\LIB", "\\", "LIB", ""},
    {"main.c", "", "main.c", ".c"},
    {"", "", "", ""},
    {"C:\\work\\prj1\\a.b.c", "C:\\work\\prj1", "a.b.c", ".c"},
    {"dir.old\\file", "dir.old", "file", ""},
    {"C:\\work\\prj", "C:\\work", "prj", ""},
    {"C:\\作業\\表示.c", "C:\\作業", "表示.c", ".c"},
};

// A backslash and a drive colon are ordinary characters here, so C:\x.c has no folder and is all
// name. A root keeps its separator: //asmsh gives / and asmsh.
const PathCase kPosixCases[] = {
    {"/opt/sh/bin/SHC.exe", "/opt/sh/bin", "SHC.exe", ".exe"},
    {"/SHC.exe", "/", "SHC.exe", ".exe"},
    {"/", "/", "", ""},
    {"//asmsh", "/", "asmsh", ""},
    {"main.c", "", "main.c", ".c"},
    {"", "", "", ""},
    {"/work/prj1/a.b.c", "/work/prj1", "a.b.c", ".c"},
    {"dir.old/file", "dir.old", "file", ""},
    {"/work/prj", "/work", "prj", ""},
    {"C:\\x.c", "", "C:\\x.c", ".c"},
    {"/作業/表示.c", "/作業", "表示.c", ".c"},
};

void CheckCases(PathStyle style, const PathCase* begin, const PathCase* end) {
    for (const PathCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->path);
        EXPECT_EQ(FolderPart(c->path, style), c->folder);
        EXPECT_EQ(FileNamePart(c->path, style), c->name);
        EXPECT_EQ(ExtensionPart(c->path, style), c->ext);
    }
}

}  // namespace

TEST(PathRules, PartsWindowsStyle) {
    CheckCases(PathStyle::Windows, std::begin(kWindowsCases), std::end(kWindowsCases));
}

TEST(PathRules, PartsPosixStyle) {
    CheckCases(PathStyle::Posix, std::begin(kPosixCases), std::end(kPosixCases));
}

TEST(PathRules, ChangeAndRemoveExtension) {
    const auto W = PathStyle::Windows;
    const auto P = PathStyle::Posix;
    EXPECT_EQ(ChangeExtension("C:\\work\\prj1\\main.c", ".src", W), "C:\\work\\prj1\\main.src");
    EXPECT_EQ(ChangeExtension("C:\\work\\startup", ".src", W), "C:\\work\\startup.src");
    // The dot in dir.old belongs to the folder, so file counts as having no extension and .obj is
    // appended.
    EXPECT_EQ(ChangeExtension("C:\\dir.old\\file", ".obj", W), "C:\\dir.old\\file.obj");
    EXPECT_EQ(ChangeExtension("/work/prj1/main.c", ".src", P), "/work/prj1/main.src");
    EXPECT_EQ(ChangeExtension("/dir.old/file", ".obj", P), "/dir.old/file.obj");
    EXPECT_EQ(RemoveExtension("C:\\work\\prj1\\prj1.prj", W), "C:\\work\\prj1\\prj1");
    EXPECT_EQ(RemoveExtension("C:\\work\\prj", W), "C:\\work\\prj");
    EXPECT_EQ(RemoveExtension("/work/prj1/prj1.prj", P), "/work/prj1/prj1");
    EXPECT_EQ(RemoveExtension("/work.d/prj", P), "/work.d/prj");
}

TEST(PathRules, JoinKeepsDoubledSeparatorOfARoot) {
    // Joining as texts: the tool names after a root folder double the separator.
    EXPECT_EQ(FolderPart("C:\\SHC.exe", PathStyle::Windows) + "\\asmsh", "C:\\\\asmsh");
    // The root's folder part already ends in its separator, so the sum is //asmsh, which the POSIX
    // table splits back into / and asmsh.
    EXPECT_EQ(FolderPart("/SHC.exe", PathStyle::Posix) + "/asmsh", "//asmsh");
    EXPECT_EQ(JoinWithSeparatorIfNeeded("C:\\SH\\BIN", "SHC.exe", PathStyle::Windows),
              "C:\\SH\\BIN\\SHC.exe");
    // A separator is added only where the folder does not end in one. An empty folder gets none
    // either, or the name would turn into a path from the root.
    EXPECT_EQ(JoinWithSeparatorIfNeeded("C:\\", "SHC.exe", PathStyle::Windows), "C:\\SHC.exe");
    EXPECT_EQ(JoinWithSeparatorIfNeeded("", "SHC.exe", PathStyle::Windows), "SHC.exe");
    EXPECT_EQ(JoinWithSeparatorIfNeeded("/opt/bin", "SHC.exe", PathStyle::Posix),
              "/opt/bin/SHC.exe");
    EXPECT_EQ(JoinWithSeparatorIfNeeded("/", "SHC.exe", PathStyle::Posix), "/SHC.exe");
}

TEST(TextRules, EqualsNoCaseFoldsAsciiOnly) {
    EXPECT_TRUE(EqualsNoCase("C:\\Work\\MAIN.C", "c:\\work\\main.c"));
    EXPECT_FALSE(EqualsNoCase("main.c", "main.cc"));
    EXPECT_FALSE(EqualsNoCase("a", "b"));
    // The multi-byte characters are equal byte for byte; only the ASCII C after them needs
    // folding.
    EXPECT_TRUE(EqualsNoCase("表示.C", "表示.c"));
    EXPECT_FALSE(EqualsNoCase("Ａ", "ａ"));  // full-width letters are not folded
}
