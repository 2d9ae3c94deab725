// Every face the windows draw with comes from the project's font packages:
// the main window with its menus, both dialogs and the find dialog, for every
// text they show, the faces that stand in for a missing character included.
// No other installed font can take their place, so the windows look and
// measure alike on every machine with those packages, whatever else it has.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QTabBar>
#include <QTest>
#include <QTextLayout>

#include "app/MainDialogs.h"
#include "support/gui/WindowFixture.h"
#include "widgets/ErrorGuard.h"
#include "widgets/WindowFonts.h"

using namespace kobaru;
using namespace kobaru::testing;

namespace {

bool OfTheProject(const QString& family) {
    for (const QString& face : WindowFaces() + FixedPitchFaces())
        if (face.compare(family, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The texts a control shows.
QStringList TextsOf(QWidget* widget) {
    QStringList texts;
    if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
    if (auto* box = qobject_cast<QGroupBox*>(widget)) texts << box->title();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) texts << edit->text();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) texts << edit->toPlainText().left(2000);
    if (auto* bar = qobject_cast<QTabBar*>(widget))
        for (int i = 0; i < bar->count(); ++i) texts << bar->tabText(i);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        texts << menu->title();
        for (const QAction* action : menu->actions()) texts << action->text();
    }
    texts.removeAll(QString());
    return texts;
}

// The faces that draw `text` in `font`, stand-ins for missing characters
// included.
QStringList FacesDrawing(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns()) faces << run.rawFont().familyName();
    return faces;
}

}  // namespace

class WindowFacesTest : public QObject {
    Q_OBJECT
private slots:
    void everyTextIsDrawnByTheProjectsFaces();
};

void WindowFacesTest::everyTextIsDrawnByTheProjectsFaces() {
    WindowFixture w;
    TForm1& form = w.Create();
    const MainDialogs dialogs(form, w.user, w.files);
    w.Show();
    QTRY_VERIFY(form.findChild<QDialog*>(QStringLiteral("Form2")) &&
                form.findChild<QDialog*>(QStringLiteral("Form3")));

    QList<QWidget*> widgets = form.findChildren<QWidget*>();
    widgets << &form;
    QStringList seen;
    for (QWidget* widget : widgets) {
        const QString name = QString::fromLatin1(widget->metaObject()->className()) +
                             QLatin1Char(' ') + widget->objectName();
        const QString face = QFontInfo(widget->font()).family();
        QVERIFY2(OfTheProject(face), qPrintable(name + QStringLiteral(": ") + face));
        for (const QString& text : TextsOf(widget)) {
            seen << text;
            for (const QString& drawing : FacesDrawing(text, widget->font()))
                QVERIFY2(OfTheProject(drawing), qPrintable(name + QStringLiteral(" \"") + text +
                                                           QStringLiteral("\": ") + drawing));
        }
    }
    // The dialogs, the menus and the lists were among them.
    for (const char* text : {"リンカ・オプション", "使用するエディタの設定 (&E)",
                             "検索する文字列(&N):", "コンパイルするファイル"})
        QVERIFY2(seen.contains(QString::fromUtf8(text)), text);
}

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    // As the program starts.
    UseWindowFonts();
    WindowFacesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowFacesTest.moc"
