/*
 * Checks the decision whether a tool's output can be kept or must be made again, which rests on
 * modification times and on the dependency rule beside the object. The fixture writes files with
 * chosen times, and Compiled lays out a state that counts as up to date. The tests start from such
 * a state and then change a time, a file or the folder to see the answer turn to false.
 */
#include <gtest/gtest.h>

#include "make/UpToDate.h"
#include "support/FileTimes.h"
#include "support/TempDir.h"

using namespace kobaru;
using kobaru::testing::TempDir;

namespace {

// Files with modification times set one second apart, so the order of
// events never depends on the clock's resolution.
class FilesAtTimes : public ::testing::Test {
public:
    // Public because the lambdas in the table below reach it through a FilesAtTimes reference,
    // which protected access would not allow.
    TempDir dir;

    // The time is set after the write, because writing stamps the file with the current time.
    std::string Put(const std::string& name, const std::string& bytes, int second) const {
        const std::string path = dir.write(name, bytes);
        SetTime(path, second);
        return path;
    }
    // Static, so lambdas without a capture can call it. A failed ASSERT leaves only this function,
    // not the test that called it.
    static void SetTime(const std::string& path, int second) {
        ASSERT_TRUE(kobaru::testing::SetModifiedTime(path, 1700000000 + second)) << path;
    }
    // main.c including sample.h, compiled at second 10 with its rule
    // written at second 11.
    std::string Compiled() const {
        // The object at second 10 is newer than both inputs (1 and 2), and the rule at 11 is not
        // older than the object.
        Put("main.c", "int main;\n", 1);
        Put("sample.h", "#define X\n", 2);
        Put("main.obj.d", "main.obj: main.c sample.h\n", 11);
        return Put("main.obj", "object", 10);
    }
};

TEST_F(FilesAtTimes, AnObjectNewerThanItsSourceAndHeadersIsUpToDate) {
    const std::string object = Compiled();
    EXPECT_TRUE(OutputUpToDate(object, {}, dir.str()));
    // Names in the rule are taken from the tool's folder, not ours.
    EXPECT_FALSE(OutputUpToDate(object, {}, dir.file("elsewhere")));
}

TEST_F(FilesAtTimes, AnyDoubtMeansMakeItAgain) {
    // Each case spoils one thing. Times at the border count as doubt: a header at 10 equals the
    // object's 10 and is not older, and a rule at 9 is older than the object.
    const struct {
        const char* what;
        void (*spoil)(FilesAtTimes&);
    } cases[] = {
        {"the source changed", [](FilesAtTimes& t) { t.Put("main.c", "int main2;\n", 20); }},
        {"a header changed", [](FilesAtTimes& t) { SetTime(t.dir.file("sample.h"), 20); }},
        {"changed in the same second the object was made",
         [](FilesAtTimes& t) { SetTime(t.dir.file("sample.h"), 10); }},
        {"a header is gone", [](FilesAtTimes& t) { std::remove(t.dir.file("sample.h").c_str()); }},
        {"no dependency file",
         [](FilesAtTimes& t) { std::remove(t.dir.file("main.obj.d").c_str()); }},
        {"dependency file older than the object (a tool killed while writing it)",
         [](FilesAtTimes& t) { SetTime(t.dir.file("main.obj.d"), 9); }},
        {"corrupt dependency file",
         [](FilesAtTimes& t) {
             // The length of 6 keeps the two NUL bytes. The literal is in two parts because E is a
             // hex digit and would otherwise join the \x7f escape.
             t.Put("main.obj.d",
                   std::string("\x7f"
                               "ELF\0\0",
                               6),
                   11);
         }},
        {"dependency file naming nothing",
         [](FilesAtTimes& t) { t.Put("main.obj.d", "main.obj:\n", 11); }},
        {"no object", [](FilesAtTimes& t) { std::remove(t.dir.file("main.obj").c_str()); }},
    };
    for (const auto& c : cases) {
        // Writes all four files anew, which undoes the damage of the case before.
        const std::string object = Compiled();
        c.spoil(*this);
        EXPECT_FALSE(OutputUpToDate(object, {}, dir.str())) << c.what;
    }
}

TEST_F(FilesAtTimes, ExtraInputsCountLikeIncludedFiles) {
    const std::string object = Compiled();
    Put("c.sub", "define X\n", 5);
    // The extra name is looked up in the given folder, as the rule's names are, and the empty name
    // is passed over instead of counting as a missing file.
    EXPECT_TRUE(OutputUpToDate(object, {"c.sub", ""}, dir.str()));
    SetTime(dir.file("c.sub"), 30);
    EXPECT_FALSE(OutputUpToDate(object, {"c.sub"}, dir.str()));
    EXPECT_FALSE(OutputUpToDate(object, {"missing.sub"}, dir.str()));
}

TEST_F(FilesAtTimes, NewerThanAllNeedsEveryInputAndTheOutput) {
    const std::string a = Put("a.obj", "", 1);
    const std::string b = Put("b.obj", "", 2);
    const std::string abs = Put("p.abs", "", 5);
    // Second 5 is later than 1 and 2. Once b moves to 6, a single newer input is enough to turn
    // the answer.
    EXPECT_TRUE(NewerThanAll(abs, {a, b}));
    SetTime(b, 6);
    EXPECT_FALSE(NewerThanAll(abs, {a, b}));
    EXPECT_FALSE(NewerThanAll(abs, {a, dir.file("gone.obj")}));
    EXPECT_FALSE(NewerThanAll(dir.file("none.abs"), {a}));
}

}  // namespace
