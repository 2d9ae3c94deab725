#pragma once
// The make options as the make options dialog shows them, and the rules that
// move them between the project's TMakeOptions and the dialog's controls. The
// dialog only mirrors these values on its widgets.
#include <string>
#include <string_view>
#include <vector>

#include "project/ProjectData.h"

namespace kobaru {

// The list entries of the dialog's drop-down fields, in list order.
const std::vector<std::string>& CpuTypeEntries();  // "sh1" ... "sh4"
const std::vector<std::string>& ObjTypeEntries();  // "machinecode", "asmcode"
const std::vector<std::string>& OptimEntries();    // "しない", "する"
const std::vector<std::string>&
AsmRelEntries();  // "指定しない", " -br_relative=8", " -br_relative=16"

// What the dialog's controls hold.
struct TMakeOptionsForm {
    std::string CpuTypeText;             // CB_CPU_TYPE's field, free text
    std::string ObjTypeText;             // CB_OBJ_TYPE's field, free text
    int CmpOptimIndex = -1;              // CB_CMP_OPTIM's selected entry, -1 for none
    int AsmOptimIndex = -1;              // CB_ASM_OPTIM
    int AsmRelIndex = -1;                // CB_ASM_REL (hidden, but filled and stored)
    bool MapChecked = false;             // CB_MAP
    std::vector<std::string> Libraries;  // LB_LIB_OBJ, any number of entries
    std::string CmpSubCmd;               // ED_CSUB_NAM
    std::string AsmSubCmd;               // ED_ASUB_NAM
    std::string LnkSubCmd;               // ED_LSUB_NAM
    bool operator==(const TMakeOptionsForm&) const = default;
};

// FillFromProject's values: an index outside its list selects nothing; the
// filled library slots close up in slot order.
TMakeOptionsForm FormFromOptions(const TMakeOptions& options);

// StoreToProject's values: library entries 1 to 10 go to slots 1 to 10, the
// remaining slots become "", entries after the tenth are dropped.
void StoreFormToOptions(const TMakeOptionsForm& form, TMakeOptions& options);

// The selected index of a drop-down field whose text is `text`: the entry
// equal to it, or -1 when the text matches no entry (typed over).
int EntryIndexOfText(const std::vector<std::string>& entries, std::string_view text);

// The entry an index selects, or "" (an empty field) outside the list.
std::string EntryTextOfIndex(const std::vector<std::string>& entries, int index);

// The last step of storing: a set change flag is cleared and marks the
// project changed; a clear one leaves Modified as it is.
void PassOnOptChanged(bool& optChanged, int& modified);

}  // namespace kobaru
