#pragma once
// The operations on a file list (the source list, the edit list and the
// make options dialog's library list): entries are texts, compared as whole
// texts without regard to letter case. Each sets the open project's change
// flag when it changes the list, also for the library list.
#include <string>
#include <vector>

#include "ports/UserPort.h"

namespace kobaru {

// Appends path unless the list holds an entry equal to it without regard to
// case; on append, modified becomes 1. A refused duplicate is reported
// (beep, then "<path> は登録済です") only when warn is set.
void RegisterEntry(std::vector<std::string>& list, const std::string& path, bool warn,
                   int& modified, IUserPort& user);

// Removes the entry at selected (-1 or out of range: nothing selected) after
// the question; modified becomes 1 on removal. Returns whether it removed.
// Nothing selected gives a beep and " 削除するファイルを選択してください".
bool RemoveSelectedEntry(std::vector<std::string>& list, int selected, int& modified,
                         IUserPort& user);

// The drop of a drag within one list: the entries at source (the selected,
// dragged one) and target exchange places, everything else stays. Two
// different valid rows: beep, modified becomes 1, true. The same row or a row
// outside the list: nothing, false.
bool ExchangeEntries(std::vector<std::string>& list, int source, int target, int& modified,
                     IUserPort& user);

}  // namespace kobaru
