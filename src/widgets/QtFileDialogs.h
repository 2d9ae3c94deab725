#pragma once
// The file dialogs on Qt's own (non-native) file dialog, so they look and
// behave the same everywhere and speak Japanese with the loaded translations.
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "ports/FileDialogs.h"

namespace kobaru {

// "desc|pattern|desc|pattern" (patterns joined by ";") into Qt name filters
// "desc (p1 p2)". A description without its pattern is left out. The pattern
// "*.*" becomes "*": it means every file, names without a dot included.
QStringList ToNameFilters(const std::string& filter);

class QtFileDialogs final : public IFileDialogs {
public:
    void SetParentWidget(QWidget* parent) { parent_ = parent; }

    // The typed name of a file that does not exist comes back as well.
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    // An existing file is chosen without an overwrite question.
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;

private:
    std::optional<std::string> Run(const FileDialogRequest& request, bool save);
    QPointer<QWidget> parent_;
};

}  // namespace kobaru
