/*
 * Loads Qt's Japanese texts into the application and shows the modal notice that refuses a second
 * start; both need the QApplication to exist already.
 */
#include "app/StartupEnvironment.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

namespace kobaru {

bool InstallJapaneseTranslations() {
    // Kept for the whole run: the application only holds a pointer to it.
    static QTranslator* translator = nullptr;
    if (translator) return true;
    auto* candidate = new QTranslator(qApp);
    if (!candidate->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A failed load leaves translator null, so a later call tries again; after a success,
        // later calls return true at once.
        delete candidate;
        return false;
    }
    QCoreApplication::installTranslator(candidate);
    translator = candidate;
    return true;
}

QString SecondStartRefusalText() { return QStringLiteral("　Kobaru_Suite は２重起動禁止です！　"); }

void ShowSecondStartRefusal() {
    QApplication::beep();
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(),
                    SecondStartRefusalText(), QMessageBox::Ok);
    box.exec();
}

}  // namespace kobaru
