/*
 * Checks the conversion between TMakeOptions and the form that edits them, in both directions.
 * FormFromOptions turns stored numbers into list indexes and gathers the used library slots into a
 * list; StoreFormToOptions writes the form back. Further tests cover the text and index lookups on
 * the entry lists and the step that passes the form's change flag on to the project.
 */
#include "project/MakeOptionsForm.h"

#include <gtest/gtest.h>

namespace kobaru {
namespace {

TEST(MakeOptionsFormTest, IndexesOutsideTheirListSelectNothing) {
    // The first three numbers are stored values, the last three the expected indexes. The
    // optimization values are valid for 0 and 1 and the third one for 0 to 2, so 2, 7 and 3 all
    // become -1, meaning no selection.
    struct Case {
        int cmpOptim, asmOptim, asmRel;
        int cmpIndex, asmIndex, relIndex;
    };
    const Case cases[] = {
        {0, 1, 2, 0, 1, 2},  // every value in range passes through
        {1, 0, 0, 1, 0, 0},
        {-1, -1, -1, -1, -1, -1},  // typed over earlier
        {2, 7, 3, -1, -1, -1},     // one past the end and beyond
    };
    for (const auto& c : cases) {
        TMakeOptions options;
        options.CmpOptim = c.cmpOptim;
        options.AsmOptim = c.asmOptim;
        options.AsmRel = c.asmRel;
        const auto form = FormFromOptions(options);
        EXPECT_EQ(form.CmpOptimIndex, c.cmpIndex) << c.cmpOptim;
        EXPECT_EQ(form.AsmOptimIndex, c.asmIndex) << c.asmOptim;
        EXPECT_EQ(form.AsmRelIndex, c.relIndex) << c.asmRel;
    }
}

TEST(MakeOptionsFormTest, LibrarySlotsCloseUpAndComeBackFromTheFirstSlot) {
    TMakeOptions options;
    options.LibFiles[1] = "/lib/a.lib";  // slot 2
    options.LibFiles[4] = "/lib/b.lib";  // slot 5
    const auto form = FormFromOptions(options);
    // Empty slots are skipped, so the list holds two entries and no longer knows that they came
    // from slots 2 and 5.
    EXPECT_EQ(form.Libraries, (std::vector<std::string>{"/lib/a.lib", "/lib/b.lib"}));

    StoreFormToOptions(form, options);
    EXPECT_EQ(options.LibFiles[0], "/lib/a.lib");
    EXPECT_EQ(options.LibFiles[1], "/lib/b.lib");
    // Slot 5 held b.lib before the store. Unused slots must be emptied, or the library would now
    // be listed twice.
    for (std::size_t slot = 2; slot < options.LibFiles.size(); ++slot)
        EXPECT_EQ(options.LibFiles[slot], "") << slot;
}

TEST(MakeOptionsFormTest, StoringKeepsTheFirstTenLibrariesAndDropsTheRest) {
    TMakeOptionsForm form;
    // With 12 names, lib10.lib lands in the last slot, index 9, and lib11.lib and lib12.lib are
    // dropped without an error.
    for (int i = 1; i <= 12; ++i) form.Libraries.push_back("lib" + std::to_string(i) + ".lib");
    TMakeOptions options;
    StoreFormToOptions(form, options);
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(options.LibFiles[slot], "lib" + std::to_string(slot + 1) + ".lib");
    EXPECT_EQ(FormFromOptions(options).Libraries.size(), 10u);
}

TEST(MakeOptionsFormTest, FullRoundTripKeepsEveryOption) {
    TMakeOptions options;
    options.CpuType = "sh7";  // typed, not in the list
    options.ObjType = "asmcode";
    options.CmpOptim = 1;
    options.AsmOptim = 0;
    options.AsmRel = 2;
    options.LnkMapOut = true;
    options.LibFiles[0] = "C:\\SHC\\LIB\\SHCPICF.LIB";
    options.CmpSubCmd = "c.sub";
    options.AsmSubCmd = "a.sub";
    options.LnkSubCmd = "/prj/l.sub";
    const auto form = FormFromOptions(options);
    EXPECT_EQ(form.CpuTypeText, "sh7");
    EXPECT_TRUE(form.MapChecked);
    EXPECT_EQ(form.LnkSubCmd, "/prj/l.sub");

    // Storing into a fresh object instead of the source means that the compared values have to
    // come through the form.
    TMakeOptions stored;
    StoreFormToOptions(form, stored);
    EXPECT_EQ(stored.CpuType, options.CpuType);
    EXPECT_EQ(stored.ObjType, options.ObjType);
    EXPECT_EQ(stored.CmpOptim, options.CmpOptim);
    EXPECT_EQ(stored.AsmOptim, options.AsmOptim);
    EXPECT_EQ(stored.AsmRel, options.AsmRel);
    EXPECT_EQ(stored.LnkMapOut, options.LnkMapOut);
    EXPECT_EQ(stored.LibFiles, options.LibFiles);
    EXPECT_EQ(stored.CmpSubCmd, options.CmpSubCmd);
    EXPECT_EQ(stored.AsmSubCmd, options.AsmSubCmd);
    EXPECT_EQ(stored.LnkSubCmd, options.LnkSubCmd);
}

TEST(MakeOptionsFormTest, FieldTextSelectsOnlyAnEqualEntry) {
    struct Case {
        const std::vector<std::string>* entries;
        std::string text;
        int index;
    };
    const Case cases[] = {
        {&CpuTypeEntries(), "sh2e", 2},
        {&CpuTypeEntries(), "SH2E", -1},  // letter case counts
        {&CpuTypeEntries(), "sh7", -1},
        {&CpuTypeEntries(), "", -1},
        {&OptimEntries(), "する", 1},
        {&OptimEntries(), "しない", 0},
        {&OptimEntries(), "する ", -1},
        {&AsmRelEntries(), " -br_relative=16", 2},
        {&AsmRelEntries(), "-br_relative=16", -1},  // the entry begins with a blank
    };
    // The lookup compares whole strings without trimming or folding case, so one trailing blank is
    // enough to give -1.
    for (const auto& c : cases) EXPECT_EQ(EntryIndexOfText(*c.entries, c.text), c.index) << c.text;
    EXPECT_EQ(EntryTextOfIndex(OptimEntries(), 1), "する");
    // An index outside the list, below or above, gives empty text, so -1 from the lookup can be
    // passed straight back in.
    EXPECT_EQ(EntryTextOfIndex(OptimEntries(), -1), "");
    EXPECT_EQ(EntryTextOfIndex(AsmRelEntries(), 3), "");
}

TEST(MakeOptionsFormTest, OnlyASetChangeFlagMarksTheProject) {
    struct Case {
        bool optChanged;
        int modified;
        int modifiedAfter;
    };
    const Case cases[] = {{false, 0, 0}, {false, 1, 1}, {true, 0, 1}, {true, 1, 1}};
    for (const auto& c : cases) {
        bool optChanged = c.optChanged;
        int modified = c.modified;
        // The call consumes the flag: it is false afterwards in all four cases. A modified project
        // stays modified when the flag was not set, as {false, 1, 1} shows.
        PassOnOptChanged(optChanged, modified);
        EXPECT_FALSE(optChanged);
        EXPECT_EQ(modified, c.modifiedAfter) << c.optChanged << c.modified;
    }
}

}  // namespace
}  // namespace kobaru
