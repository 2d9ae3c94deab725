/*
 * Changes a caller's list of texts in place: appending, removing after a question, exchanging two
 * rows. Each function checks its input first, and a refused call leaves both the list and the
 * modified flag as they were. The flag is set to 1 here but never cleared, so it can gather the
 * changes of several calls.
 */
#include "lists/ListOperations.h"

#include <algorithm>
#include <utility>

#include "text/TextRules.h"

namespace kobaru {

namespace {
bool ValidRow(const std::vector<std::string>& list, int row) {
    return row >= 0 && static_cast<std::size_t>(row) < list.size();
}
}  // namespace

void RegisterEntry(std::vector<std::string>& list, const std::string& path, bool warn,
                   int& modified, IUserPort& user) {
    const bool listed = std::any_of(list.begin(), list.end(), [&](const std::string& entry) {
        return EqualsFoldingCase(entry, path);
    });
    if (!listed) {
        list.push_back(path);
        modified = 1;
        return;
    }
    if (warn) {
        user.Beep();
        user.Notice(path + " は登録済です");
    }
}

bool RemoveSelectedEntry(std::vector<std::string>& list, int selected, int& modified,
                         IUserPort& user) {
    if (!ValidRow(list, selected)) {
        user.Beep();
        user.Notice(" 削除するファイルを選択してください");
        return false;
    }
    // The row had to be checked before this point, since the question quotes the entry's text.
    const auto row = static_cast<std::size_t>(selected);
    if (!user.AskYesNo("[ " + list[row] + " ] をリストから削除しますか", " 削除確認！"))
        return false;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(row));
    modified = 1;
    return true;
}

bool ExchangeEntries(std::vector<std::string>& list, int source, int target, int& modified,
                     IUserPort& user) {
    // An entry dropped on itself must not mark the project as changed.
    if (!ValidRow(list, source) || !ValidRow(list, target) || source == target) return false;
    std::swap(list[static_cast<std::size_t>(source)], list[static_cast<std::size_t>(target)]);
    user.Beep();
    modified = 1;
    return true;
}

}  // namespace kobaru
