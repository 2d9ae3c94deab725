/*
 * Copies make options into a form value and back again. Drop-down indexes are checked against
 * their entry lists on the way in and stored unchecked on the way out, while the CPU and object
 * types travel as free text in both directions. The entry lists are built once and handed out by
 * reference.
 */
#include "project/MakeOptionsForm.h"

namespace kobaru {

const std::vector<std::string>& CpuTypeEntries() {
    static const std::vector<std::string> entries{"sh1", "sh2", "sh2e", "sh3", "sh3e", "sh4"};
    return entries;
}

const std::vector<std::string>& ObjTypeEntries() {
    static const std::vector<std::string> entries{"machinecode", "asmcode"};
    return entries;
}

const std::vector<std::string>& OptimEntries() {
    static const std::vector<std::string> entries{"しない", "する"};
    return entries;
}

const std::vector<std::string>& AsmRelEntries() {
    static const std::vector<std::string> entries{"指定しない", " -br_relative=8",
                                                  " -br_relative=16"};
    return entries;
}

namespace {

// Valid indexes pass through and all others become -1: with the two entries of OptimEntries(), 1
// stays 1, while 2 and -5 both give -1.
int IndexInRange(const std::vector<std::string>& entries, int index) {
    return index >= 0 && index < static_cast<int>(entries.size()) ? index : -1;
}

}  // namespace

TMakeOptionsForm FormFromOptions(const TMakeOptions& options) {
    TMakeOptionsForm form;
    form.CpuTypeText = options.CpuType;
    form.ObjTypeText = options.ObjType;
    form.CmpOptimIndex = IndexInRange(OptimEntries(), options.CmpOptim);
    form.AsmOptimIndex = IndexInRange(OptimEntries(), options.AsmOptim);
    form.AsmRelIndex = IndexInRange(AsmRelEntries(), options.AsmRel);
    form.MapChecked = options.LnkMapOut;
    // Gaps are lost here: slots "a", "", "b" become the entries "a", "b", and storing the form
    // again puts "b" in the second slot.
    for (const auto& lib : options.LibFiles)
        if (!lib.empty()) form.Libraries.push_back(lib);
    form.CmpSubCmd = options.CmpSubCmd;
    form.AsmSubCmd = options.AsmSubCmd;
    form.LnkSubCmd = options.LnkSubCmd;
    return form;
}

void StoreFormToOptions(const TMakeOptionsForm& form, TMakeOptions& options) {
    options.CpuType = form.CpuTypeText;
    options.ObjType = form.ObjTypeText;
    // A -1 is stored as it stands, so an out-of-range option that went through FormFromOptions
    // comes back as -1 and not as its former number.
    options.CmpOptim = form.CmpOptimIndex;
    options.AsmOptim = form.AsmOptimIndex;
    options.AsmRel = form.AsmRelIndex;
    options.LnkMapOut = form.MapChecked;
    for (std::size_t slot = 0; slot < options.LibFiles.size(); ++slot)
        options.LibFiles[slot] = slot < form.Libraries.size() ? form.Libraries[slot] : "";
    options.CmpSubCmd = form.CmpSubCmd;
    options.AsmSubCmd = form.AsmSubCmd;
    options.LnkSubCmd = form.LnkSubCmd;
}

int EntryIndexOfText(const std::vector<std::string>& entries, std::string_view text) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == text) return static_cast<int>(i);
    return -1;
}

std::string EntryTextOfIndex(const std::vector<std::string>& entries, int index) {
    // The range check comes first because operator[] on a vector checks nothing.
    return IndexInRange(entries, index) < 0 ? std::string() : entries[index];
}

void PassOnOptChanged(bool& optChanged, int& modified) {
    if (!optChanged) return;
    // Clearing the flag means one change marks the project once; a second call leaves modified
    // alone until the flag is set again.
    optChanged = false;
    modified = 1;
}

}  // namespace kobaru
