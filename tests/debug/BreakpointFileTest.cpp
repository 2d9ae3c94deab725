// The breakpoint file beside the project: paths inside the project folder
// kept relative, others whole, lines that do not read passed over, and no
// file left when no breakpoint is.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "debug/BreakpointFile.h"
#include "support/NativePath.h"
#include "support/TempDir.h"

namespace kobaru {
namespace {

using testing::TempDir;

// An existing extension is replaced and a missing one added. An empty project path stays empty
// instead of becoming a bare ".brk".
TEST(BreakpointFile, ItsNameFollowsTheProject) {
    EXPECT_EQ(BreakpointFileOf("/p/sample.prj"), "/p/sample.brk");
    EXPECT_EQ(BreakpointFileOf("/p/noext"), "/p/noext.brk");
    EXPECT_EQ(BreakpointFileOf(""), "");
}

TEST(BreakpointFile, WrittenAndReadBackWithPathsOfTheProjectFolderRelative) {
    TempDir dir;
    const std::string folder = testing::Native(dir.file("my prj"));
    const std::string path = testing::Native(dir.file("my prj/sample.brk"));
    // Only the project folder is made. Neither source file is created here, so both paths go
    // through as text that need not name a real file.
    std::filesystem::create_directories(folder);
    // Japanese not through the test folder's own path type, which on Windows
    // reads a narrow name in the system's code page.
    const std::string inside = folder + testing::Native("/sub/プログラム.c");
    const std::string outside = testing::Native(dir.file("other/lib.c"));
    WriteBreakpointFile(path, folder,
                        {Breakpoint{inside, 12, Breakpoint::State::Set},
                         Breakpoint{outside, 3, Breakpoint::State::NoCode}});
    const std::string text = TempDir::read(path);
    // The newline in the searched text shows that nothing follows the path on its line.
    EXPECT_NE(text.find("12\t" + testing::Native("sub/プログラム.c") + "\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("3\t" + outside + "\n"), std::string::npos) << text;

    const std::vector<Breakpoint> read = ReadBreakpointFile(path, folder);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].file, inside);
    EXPECT_EQ(read[0].line, 12);
    // Written as Set, read back as Kept: the state a breakpoint had in a session does not survive
    // the file.
    EXPECT_EQ(read[0].state, Breakpoint::State::Kept);
    EXPECT_EQ(read[1].file, outside);
    EXPECT_EQ(read[1].line, 3);

    // The file from the first write is still there, so an empty list has to remove it, not merely
    // skip writing.
    WriteBreakpointFile(path, folder, {});
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Paths next to the project folder that a plain prefix cut would change.
TEST(BreakpointFile, PathsReadBackAsThemselves) {
#ifdef _WIN32
    // On Windows a path without a drive is not absolute, so the drive makes these whole paths
    // there too.
    const std::string root = "C:";
#else
    const std::string root;
#endif
    const auto path = [&](const char* rest) { return testing::Native(root + rest); };
    const std::string folder = path("/p/my prj");
    // Cutting the folder off would leave nothing of the first path and "/r.c" of the second, which
    // looks absolute. Tidying would turn a/../b.c into b.c. The folder my prjx only shares its
    // first letters with my prj. In the last, the name holds the tab that also ends the line
    // number, so only the first tab may split.
    for (const std::string& file :
         {path("/p/my prj/"), path("/p/my prj//r.c"), path("/p/my prj/a/../b.c"),
          path("/p/my prjx/c.c"), path("/p/my prj/t\tab.c")}) {
        SCOPED_TRACE(file);
        const std::vector<Breakpoint> read =
            ReadBreakpointText(BreakpointFileText(folder, {Breakpoint{file, 5, {}}}), folder);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].file, file);
        EXPECT_EQ(read[0].line, 5);
    }
}

TEST(BreakpointFile, LinesThatDoNotReadArePassedOver) {
    TempDir dir;
    const std::string path = dir.file("p.brk");
    // Binary mode keeps the mixed line ends as written. The byte order mark must not hide the
    // comment line, and the carriage return must not end up in the name a.c. 12345678901 is too
    // large for a 32-bit int. The last line has no newline and still counts.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF; Kobaru breakpoints\r\n"
                                             "7\ta.c\r\n"
                                             "\n"
                                             "x7\tb.c\n"
                                             "0\tc.c\n"
                                             "-3\td.c\n"
                                             "8\n"
                                             "9\t\n"
                                             "12345678901\te.c\n"
                                             "\tf.c\n"
                                             "11\tg h.c";
    const std::vector<Breakpoint> read = ReadBreakpointFile(path, testing::Native("/p"));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].file, testing::Native("/p/a.c"));
    EXPECT_EQ(read[0].line, 7);
    EXPECT_EQ(read[1].file, testing::Native("/p/g h.c"));
    EXPECT_EQ(read[1].line, 11);
    // A file that is not there reads as no breakpoints, not as a failure.
    EXPECT_TRUE(ReadBreakpointFile(dir.file("none.brk"), testing::Native("/p")).empty());
}

}  // namespace
}  // namespace kobaru
