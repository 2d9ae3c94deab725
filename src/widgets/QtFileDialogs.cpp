/*
 * Turns a file dialog request into a modal Qt dialog and its outcome into an optional path.
 * Opening and saving share one routine and differ only in the accept mode.
 */
#include "widgets/QtFileDialogs.h"

#include <QFileDialog>

namespace kobaru {

QStringList ToNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList result;
    // Takes the parts in pairs: "a|*.a|b" gives one filter and drops "b", and an empty filter text
    // gives none.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // On Windows "*.*" is every file; here it would hide the names without
        // a dot (Makefile, startup, programs), so it is given as "*".
        for (QString& pattern : patterns)
            if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
        // "Text|*.txt;*.md" becomes "Text (*.txt *.md)".
        result << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                      QLatin1Char(')');
    }
    return result;
}

std::optional<std::string> QtFileDialogs::OpenFile(const FileDialogRequest& request) {
    return Run(request, false);
}

std::optional<std::string> QtFileDialogs::SaveFile(const FileDialogRequest& request) {
    return Run(request, true);
}

std::optional<std::string> QtFileDialogs::Run(const FileDialogRequest& request, bool save) {
    // The QPointer turns null when its widget is destroyed, and the dialog then simply has no
    // parent.
    QFileDialog dialog(parent_, QString::fromStdString(request.title));
    // The descriptions already name their patterns; Qt's appended copy of the
    // patterns is hidden.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails |
                      QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Also set for opening, since ExistingFile would refuse a typed name that is not on disk.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(ToNameFilters(request.filter));
    if (!request.initialDir.empty())
        dialog.setDirectory(QString::fromStdString(request.initialDir));
    if (!request.defaultExt.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));
    // Comes after the directory is set, because a bare name is taken relative to the dialog's
    // directory.
    if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.front().toStdString();
}

}  // namespace kobaru
