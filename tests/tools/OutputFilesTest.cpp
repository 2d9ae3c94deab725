// How our tools put their outputs in place: under a temporary name first,
// renamed once complete, removed when the step fails or a signal stops the
// tool; and the names inside outputs that the GNU programs took from the
// temporary name, given back their final one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "common/Converter.h"
#include "common/DependencyFile.h"
#include "common/PendingOutput.h"
#include "common/TempFile.h"
#include "platform/RemovedOnStop.h"
#include "support/TempDir.h"

namespace kobaru::tools {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const testing::TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PendingOutputTest, WrittenBesideItsFinalNameAndPutInPlaceOnlyWhenCommitted) {
    testing::TempDir dir;
    const std::string final = dir.write("main.obj", "old");
    {
        PendingOutput output(final);
        EXPECT_EQ(fs::path(output.path()).parent_path(), dir.path());
        const std::string name = fs::path(output.path()).filename().string();
        EXPECT_EQ(name.rfind(".main.obj.tmp-" + std::to_string(::getpid()) + "-", 0), 0u) << name;
        dir.write(name, "half");
        // Not committed: the old file stays, the temporary one goes.
    }
    EXPECT_EQ(Names(dir), std::vector<std::string>{"main.obj"});
    EXPECT_EQ(testing::TempDir::read(final), "old");

    {
        PendingOutput output(final);
        dir.write(fs::path(output.path()).filename().string(), "new");
        EXPECT_TRUE(output.Commit());
    }
    EXPECT_EQ(Names(dir), std::vector<std::string>{"main.obj"});
    EXPECT_EQ(testing::TempDir::read(final), "new");

    // Nothing written: nothing to put in place, the final name untouched.
    PendingOutput nothing(final);
    EXPECT_FALSE(nothing.Commit());
    EXPECT_EQ(testing::TempDir::read(final), "new");

    // A bare name stays in the current folder.
    EXPECT_EQ(PendingOutputPath("p.abs").rfind(".p.abs.tmp-", 0), 0u);
}

// A tool's pending outputs and its temporary files are removed by the same
// handler: whichever the tool made first, a signal takes both, and the
// signal still ends the tool.
TEST(StoppedToolFiles, ASignalRemovesPendingOutputsAndTemporaryFilesAlike) {
    testing::TempDir dir;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        for (const bool outputFirst : {true, false}) {
            const std::string kept = dir.write("kept", "done");
            int pipeEnds[2];
            ASSERT_EQ(::pipe(pipeEnds), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                std::unique_ptr<PendingOutput> output;
                std::unique_ptr<TempFile> temp;
                if (outputFirst) output = std::make_unique<PendingOutput>(dir.file("main.obj"));
                temp = std::make_unique<TempFile>(dir.path(), ".s");
                if (!output) output = std::make_unique<PendingOutput>(dir.file("main.obj"));
                std::ofstream(output->path()) << "half";
                { RemovedOnStop released(kept); }
                const char ready = 'r';
                (void)!::write(pipeEnds[1], &ready, 1);
                ::raise(signal);
                ::_exit(0);  // not reached
            }
            ::close(pipeEnds[1]);
            char ready = 0;
            EXPECT_EQ(::read(pipeEnds[0], &ready, 1), 1);
            ::close(pipeEnds[0]);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
            EXPECT_EQ(Names(dir), std::vector<std::string>{"kept"})
                << signal << (outputFirst ? " output first" : " temporary file first");
        }
    }
}

// What the GNU object copier writes for "out.mot": the name as data after
// the address 0000, the count and checksum around it; at most 40 bytes of
// the name.
TEST(SRecordHeaderTest, IsTheObjectCopiersHeaderForTheName) {
    EXPECT_EQ(SRecordHeader("out.mot"), "S00A00006F75742E6D6F741F");
    const std::string longName(50, 'a');
    const std::string header = SRecordHeader(longName);
    EXPECT_EQ(header.substr(0, 8), "S02B0000");
    EXPECT_EQ(header.size(), 8 + 80 + 2u);
}

TEST(QuotedForMakeTest, EscapesAsTheGnuAssemblerDoes) {
    EXPECT_EQ(QuotedForMake("/w/SH - test/a.obj"), "/w/SH\\ -\\ test/a.obj");
    EXPECT_EQ(QuotedForMake("x$y #z"), "x$$y\\ #z");
    EXPECT_EQ(QuotedForMake("a\\ b"), "a\\\\\\ b");
    EXPECT_EQ(QuotedForMake("a\\b"), "a\\b");
}

}  // namespace
}  // namespace kobaru::tools
