// The parts of the preview's reading that only POSIX systems have: named
// pipes and permission bits.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "text/Errors.h"
#include "text/PreviewText.h"

namespace kobaru {
namespace {

TEST(PreviewTextTest, WhatIsNoReadableFileRaisesTheReadError) {
    testing::TempDir dir;
    const auto fifo = dir.file("pipe.sub");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto unreadable = dir.write("locked.sub", "x");
    ::chmod(unreadable.c_str(), 0);
    const bool rootReadsAnyway = ::access(unreadable.c_str(), R_OK) == 0;

    std::vector<std::string> paths{dir.file("missing.sub"), dir.str(), fifo};
    if (!rootReadsAnyway) paths.push_back(unreadable);
    for (const auto& path : paths) {
        try {
            LoadPreviewText(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const KobaruError& e) {
            EXPECT_EQ(std::string(e.what()), path + " を読み込めません");
        }
    }
}

}  // namespace
}  // namespace kobaru
