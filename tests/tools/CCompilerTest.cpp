// Which compiler SHC.exe and lnk use, the options that choose its code, the
// refusals, and the libgcc each kind of compiler has for a program.
#include "common/CCompiler.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "support/ScopedVariable.h"
#include "support/TempDir.h"

namespace kobaru::tools {
namespace {

using Options = std::vector<std::string>;

// The upper-case SH4 shows that the type is matched without regard to case. The lists are compared
// in order, CPU option before byte order, and a refused type gives nullopt rather than an empty
// list.
TEST(CompilerTargetOptionsTest, FullCompilerServesTheDialogsTypesInBothByteOrders) {
    const struct {
        const char* cpu;
        const char* option;
    } cases[] = {{"sh1", "-m1"}, {"sh2", "-m2"},   {"sh2e", "-m2e"},
                 {"sh3", "-m3"}, {"sh3e", "-m3e"}, {"SH4", "-m4"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CompilerTargetOptions(CompilerKind::SuperHElf, c.cpu, ByteOrder::Big),
                  (Options{c.option, "-mb"}))
            << c.cpu;
        EXPECT_EQ(CompilerTargetOptions(CompilerKind::SuperHElf, c.cpu, ByteOrder::Little),
                  (Options{c.option, "-ml"}))
            << c.cpu;
    }
    // Types only the assembler knows, and unknown ones.
    for (const char* refused : {"sh2a", "sh4a", "sh2dsp", "sh9", ""})
        EXPECT_EQ(CompilerTargetOptions(CompilerKind::SuperHElf, refused, ByteOrder::Big),
                  std::nullopt)
            << refused;
}

// Sh4Linux also gets -fleading-underscore, which makes GCC put an underscore before C symbol
// names; SuperHElf gets no such option. Types such as sh2 are refused here although SuperHElf
// takes them.
TEST(CompilerTargetOptionsTest, DebianCompilerServesSh4OnlyAndPrefixesCNames) {
    EXPECT_EQ(CompilerTargetOptions(CompilerKind::Sh4Linux, "sh4", ByteOrder::Big),
              (Options{"-m4", "-mb", "-fleading-underscore"}));
    EXPECT_EQ(CompilerTargetOptions(CompilerKind::Sh4Linux, "sh4", ByteOrder::Little),
              (Options{"-m4", "-ml", "-fleading-underscore"}));
    for (const char* refused : {"sh1", "sh2", "sh2e", "sh3", "sh3e", "sh4a", "sh9"})
        EXPECT_EQ(CompilerTargetOptions(CompilerKind::Sh4Linux, refused, ByteOrder::Big),
                  std::nullopt)
            << refused;
}

TEST(CompilerTargetOptionsTest, RefusalsSayWhatServesAndNameTheBuildScriptWhereItHelps) {
    EXPECT_EQ(
        UnsupportedCpuMessage(CompilerKind::Sh4Linux, "sh2"),
        "CPU type \"sh2\" is not supported: this compiler generates SH-4 code only (-cpu=sh4); "
        "the compiler that scripts/build-sh-gcc.sh builds serves -cpu=sh1, sh2, sh2e, sh3, sh3e or "
        "sh4");
    // The full compiler would not serve these either, so the script is not offered.
    EXPECT_EQ(
        UnsupportedCpuMessage(CompilerKind::Sh4Linux, "sh2a"),
        "CPU type \"sh2a\" is not supported: this compiler generates SH-4 code only (-cpu=sh4)");
    EXPECT_EQ(UnsupportedCpuMessage(CompilerKind::SuperHElf, "sh4a"),
              "CPU type \"sh4a\" is not supported (-cpu=sh1, sh2, sh2e, sh3, sh3e or sh4)");
}

// Unlike CompilerTargetOptions, this query accepts sh4a and sh2dsp and asks for the library of a
// related type: sh4a becomes -m4 and sh2dsp becomes -m2.
TEST(LibgccQueryTest, FullCompilerHasOneForEveryTypeAndByteOrder) {
    const struct {
        const char* program;
        ByteOrder order;
        Options args;
    } cases[] = {
        {"sh1", ByteOrder::Big, {"-m1", "-mb", "-print-libgcc-file-name"}},
        {"sh2", ByteOrder::Little, {"-m2", "-ml", "-print-libgcc-file-name"}},
        {"sh3e", ByteOrder::Big, {"-m3e", "-mb", "-print-libgcc-file-name"}},
        {"sh4a", ByteOrder::Little, {"-m4", "-ml", "-print-libgcc-file-name"}},
        {"sh2dsp", ByteOrder::Big, {"-m2", "-mb", "-print-libgcc-file-name"}},
    };
    for (const auto& c : cases) {
        const auto query =
            LibgccQueryFor(CompilerKind::SuperHElf, *FindCpuType(c.program), c.order);
        ASSERT_TRUE(query.has_value()) << c.program;
        EXPECT_EQ(query->args, c.args) << c.program;
        EXPECT_FALSE(query->prefixNames);
    }
}

TEST(LibgccQueryTest, DebianCompilerHasOnlyLittleEndianSh4WithNamesToPrefix) {
    const auto query =
        LibgccQueryFor(CompilerKind::Sh4Linux, *FindCpuType("sh4"), ByteOrder::Little);
    ASSERT_TRUE(query.has_value());
    EXPECT_EQ(query->args, (Options{"-m4", "-ml", "-print-libgcc-file-name"}));
    // Code compiled for this kind uses -fleading-underscore, but the library's own names lack that
    // underscore, so they must be prefixed before they match.
    EXPECT_TRUE(query->prefixNames);
    EXPECT_EQ(LibgccQueryFor(CompilerKind::Sh4Linux, *FindCpuType("sh4"), ByteOrder::Big),
              std::nullopt);
    EXPECT_EQ(LibgccQueryFor(CompilerKind::Sh4Linux, *FindCpuType("sh2"), ByteOrder::Little),
              std::nullopt);
}

// The line break at the end of a printed machine name is tolerated. An empty answer still gives a
// kind, Sh4Linux, the one that serves fewer CPU types.
TEST(CompilerKindTest, ElfTargetsAreTheFullKind) {
    EXPECT_EQ(CompilerKindOfMachine("sh-elf\n"), CompilerKind::SuperHElf);
    EXPECT_EQ(CompilerKindOfMachine("sh-unknown-elf"), CompilerKind::SuperHElf);
    EXPECT_EQ(CompilerKindOfMachine("sh4-linux-gnu\n"), CompilerKind::Sh4Linux);
    EXPECT_EQ(CompilerKindOfMachine(""), CompilerKind::Sh4Linux);
}

using kobaru::testing::ScopedVariable;

// Real folders: a cache as the build script leaves it, and a PATH folder
// holding a stand-in for Debian's compiler. Stand-ins answer -dumpmachine.
class CompilerLookupTest : public ::testing::Test {
protected:
    // Order matters: cache and bin are built from dir, and the variables from them, so dir must
    // stay first.
    testing::TempDir dir;
    std::string cache = dir.file("cache");
    std::string bin = dir.file("bin");
    ScopedVariable cacheVariable{"KOBARU_CACHE_DIR", cache};
    // PATH holds only this folder, so a compiler installed on the machine cannot be found by a
    // bare name.
    ScopedVariable pathVariable{"PATH", bin};
    // An empty value counts as no named compiler, and the lookup goes on to the cache and PATH.
    ScopedVariable namedVariable{"KOBARU_SH_CC", ""};

    // Writes an executable script that prints machine whatever its arguments are, which is enough
    // to answer -dumpmachine. path is relative to dir, and the full path is returned. /bin/sh is
    // named absolutely, so the script runs although PATH holds only bin.
    std::string Program(const std::string& path, const std::string& machine) {
        dir.write(path, "#!/bin/sh\necho " + machine + "\n");
        std::filesystem::permissions(dir.file(path), std::filesystem::perms::owner_all);
        return dir.file(path);
    }

    // A finished build: the compiler in a versioned folder, the link to it.
    std::string FinishedCache() {
        const std::string gcc = Program("cache/sh-elf-gcc-v1/bin/sh-elf-gcc", "sh-elf");
        dir.write("cache/sh-elf-gcc-v1/.kobaru-complete", "");
        // The link target is relative, so it is resolved from the link's own folder, cache. The
        // returned path goes through the link, and the lookup tests expect it unresolved.
        std::filesystem::create_directory_symlink("sh-elf-gcc-v1", cache + "/sh-elf-gcc");
        return cache + "/sh-elf-gcc/bin/sh-elf-gcc";
    }
};

TEST_F(CompilerLookupTest, NamedCompilerFirstAndItsTargetDecidesTheKind) {
    FinishedCache();
    const std::string debian = Program("bin/sh4-linux-gnu-gcc", "sh4-linux-gnu");
    {
        // A bare name is looked up on PATH and comes back as a full path; the full path set
        // further down is taken as given.
        ScopedVariable named("KOBARU_SH_CC", "sh4-linux-gnu-gcc");
        const auto found = FindCCompiler();
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->path, debian);
        EXPECT_EQ(found->kind, CompilerKind::Sh4Linux);
    }
    const std::string mine = Program("mine/gcc", "sh-elf");
    ScopedVariable named("KOBARU_SH_CC", mine);
    const auto found = FindCCompiler();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->path, mine);
    EXPECT_EQ(found->kind, CompilerKind::SuperHElf);
}

TEST_F(CompilerLookupTest, ANamedCompilerThatIsMissingIsNotReplacedByAnother) {
    // Without this cache nullopt would prove little, as there would be no other compiler to find.
    FinishedCache();
    ScopedVariable named("KOBARU_SH_CC", dir.file("nothere/gcc"));
    EXPECT_EQ(FindCCompiler(), std::nullopt);
}

TEST_F(CompilerLookupTest, FinishedCacheBeforeDebiansCompiler) {
    Program("bin/sh4-linux-gnu-gcc", "sh4-linux-gnu");
    const std::string cached = FinishedCache();
    EXPECT_EQ(CachedCompilerPath(), cached);
    const auto found = FindCCompiler();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->path, cached);
    EXPECT_EQ(found->kind, CompilerKind::SuperHElf);
}

TEST_F(CompilerLookupTest, CacheWithoutTheCompletionMarkIsIgnored) {
    const std::string debian = Program("bin/sh4-linux-gnu-gcc", "sh4-linux-gnu");
    FinishedCache();
    // Only the mark goes; the compiler and the link to it stay, so the missing mark alone makes
    // the lookup skip them.
    std::filesystem::remove(cache + "/sh-elf-gcc-v1/.kobaru-complete");
    EXPECT_EQ(CachedCompilerPath(), "");
    const auto found = FindCCompiler();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->path, debian);
    EXPECT_EQ(found->kind, CompilerKind::Sh4Linux);

    std::filesystem::remove(debian);
    EXPECT_EQ(FindCCompiler(), std::nullopt);
}

TEST_F(CompilerLookupTest, ACompilerRunFindsItselfFirstOnPath) {
    EXPECT_EQ(CompilerRunEnvironment("/opt/sh/bin/sh-elf-gcc"),
              (Options{"PATH=/opt/sh/bin:" + bin}));
    // The folder of /gcc is the root itself and stays /. A bare name has no folder to put first,
    // so no variable is set.
    EXPECT_EQ(CompilerRunEnvironment("/gcc"), (Options{"PATH=/:" + bin}));
    EXPECT_EQ(CompilerRunEnvironment("gcc"), Options{});
    // With PATH empty no colon is added: a trailing one would make an empty entry, which POSIX
    // reads as the current folder.
    ScopedVariable noPath("PATH", "");
    EXPECT_EQ(CompilerRunEnvironment("/opt/sh/bin/sh-elf-gcc"), (Options{"PATH=/opt/sh/bin"}));
}

TEST_F(CompilerLookupTest, CacheFolderFollowsTheVariablesInOrder) {
    EXPECT_EQ(CompilerCacheFolder(), cache);
    // An empty variable counts as unset, so blanking one lets the next decide. KOBARU_CACHE_DIR is
    // used as it is, while XDG_CACHE_HOME gets /kobaru appended and HOME gets /.cache/kobaru.
    ScopedVariable noCache("KOBARU_CACHE_DIR", "");
    ScopedVariable xdg("XDG_CACHE_HOME", "/x/cache");
    EXPECT_EQ(CompilerCacheFolder(), "/x/cache/kobaru");
    ScopedVariable noXdg("XDG_CACHE_HOME", "");
    ScopedVariable home("HOME", "/home/u");
    EXPECT_EQ(CompilerCacheFolder(), "/home/u/.cache/kobaru");
}

}  // namespace
}  // namespace kobaru::tools
