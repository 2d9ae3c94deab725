// The ports on real Qt windows: message boxes, file dialogs, the error guard
// and the start-up texts, each driven through a queued interaction.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "app/StartupEnvironment.h"
#include "ports/ErrorGuard.h"
#include "support/TempDir.h"
#include "support/gui/ModalDriver.h"
#include "text/Errors.h"
#include "widgets/ErrorGuard.h"
#include "widgets/QtFileDialogs.h"
#include "widgets/QtUserPort.h"
#include "widgets/WindowFonts.h"

using namespace kobaru;
using kobaru::testing::TempDir;
using kobaru::testing::WhenModalShown;

namespace {

// Holds copies of what a box showed, because the box is gone by the time the test compares.
// Buttons are kept as the numbers of their standard roles, so the checks do not depend on
// translated captions.
struct BoxSeen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

// Reads the box and presses the button with `press` as its role.
void ReadAndPress(BoxSeen* seen, QMessageBox::StandardButton press) {
    // Must be set up before the call that opens the box, since that call does not return until the
    // box is closed. The object behind seen has to live until then.
    WhenModalShown([seen, press](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // Another kind of window is closed, so that the waiting call returns. seen keeps its
        // starting values and the comparisons fail, instead of the test hanging.
        if (!box) {
            w->close();
            return;
        }
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen->buttons << QString::number(box->standardButton(b));
        if (box->defaultButton())
            seen->defaultButton = QString::number(box->standardButton(box->defaultButton()));
        // Comes last because the click closes the box and lets the tested call go on.
        box->button(press)->click();
    });
}

}  // namespace

// Qt Test runs each private slot as a test, apart from special names: initTestCase runs before the
// others, and a slot ending in _data supplies the rows for the test of the same name.
class PortsTest : public QObject {
    Q_OBJECT
private slots:
    // The Japanese button text checked in the save dialog depends on these translations.
    void initTestCase() { QVERIFY(InstallJapaneseTranslations()); }
    void noticeIsAPlainBoxCaptionedKobaru();
    void questionHasYesNoInformationIconAndAnswers();
    void errorGuardShowsTheErrorAndGoesOn();
    void secondStartRefusalText();
    void resultPaneFontIsAClearMonospacedFace();
    void nameFiltersFromDescriptionPatternPairs_data();
    void nameFiltersFromDescriptionPatternPairs();
    void saveDialogShowsTheRequestAndAppendsTheDefaultExtension();
    void openDialogReturnsATypedMissingFileAndCancelGivesNothing();
};

void PortsTest::noticeIsAPlainBoxCaptionedKobaru() {
    QtUserPort port;
    BoxSeen seen;
    ReadAndPress(&seen, QMessageBox::Ok);
    port.Notice("/p/a.c は登録済です");
    QCOMPARE(seen.title, QStringLiteral("Kobaru"));
    QCOMPARE(seen.text, QStringLiteral("/p/a.c は登録済です"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QStringList{QString::number(QMessageBox::Ok)});
}

void PortsTest::questionHasYesNoInformationIconAndAnswers() {
    QtUserPort port;
    for (const auto press : {QMessageBox::Yes, QMessageBox::No}) {
        // A new record per round keeps the values of the first answer from satisfying the checks
        // of the second.
        BoxSeen seen;
        ReadAndPress(&seen, press);
        // The blanks around the title and the full-width space before the text belong to the
        // request and must reach the box untrimmed.
        const bool yes = port.AskYesNo("　終了しますか？", " Kobaru ");
        QCOMPARE(yes, press == QMessageBox::Yes);
        QCOMPARE(seen.title, QStringLiteral(" Kobaru "));
        QCOMPARE(seen.text, QStringLiteral("　終了しますか？"));
        QCOMPARE(seen.icon, QMessageBox::Information);
        QCOMPARE(seen.buttons.size(), 2);
        // Yes is the default whichever button is pressed, so this value must not follow the
        // answer.
        QCOMPARE(seen.defaultButton, QString::number(QMessageBox::Yes));
    }
}

void PortsTest::errorGuardShowsTheErrorAndGoesOn() {
    BoxSeen seen;
    ReadAndPress(&seen, QMessageBox::Ok);
    bool after = false;
    QtUserPort port;
    // The throw leaves the function at once, so after stays false. RunGuarded shows the error in a
    // box and returns false instead of passing the exception on.
    const bool completed = RunGuarded(port, [&] {
        throw WriteError("/ro/kobaru.ini");
        after = true;
    });
    QVERIFY(!completed);
    QVERIFY(!after);
    QCOMPARE(seen.title, QStringLiteral("Kobaru"));
    QCOMPARE(seen.text, QStringLiteral("/ro/kobaru.ini に書き込めません"));
    QCOMPARE(seen.icon, QMessageBox::Critical);

    // An error that escapes a handler the window did not wrap reaches the
    // application's guard; the loop goes on.
    auto* app = qobject_cast<GuardedApplication*>(qApp);
    QVERIFY(app);
    BoxSeen escaped;
    ReadAndPress(&escaped, QMessageBox::Ok);
    QObject thrower;
    // The zero timer fires when the event loop next runs, so the exception is thrown from an event
    // and outside RunGuarded.
    QTimer::singleShot(0, &thrower, [] { throw KobaruError("boom"); });
    // Keeps processing events until the text arrives or the wait runs out. A plain comparison
    // would come before the timer had fired.
    QTRY_COMPARE(escaped.text, QStringLiteral("boom"));
    QCOMPARE(escaped.icon, QMessageBox::Critical);
}

void PortsTest::secondStartRefusalText() {
    BoxSeen seen;
    ReadAndPress(&seen, QMessageBox::Ok);
    ShowSecondStartRefusal();
    QCOMPARE(seen.text, QString::fromUtf8("\u3000Kobaru_Suite は２重起動禁止です！\u3000"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    // Not yet the application title: the name the platform takes from the
    // executable.
    QCOMPARE(seen.title, QCoreApplication::applicationName());
    QCOMPARE(seen.buttons, QStringList{QString::number(QMessageBox::Ok)});
}

// "ＭＳ ゴシック" is drawn with Noto Sans Mono CJK JP (fonts-noto-cjk, one of
// the packages the install script brings): monospaced, with clear Latin, so
// "." and "," are told apart in the result pane.
void PortsTest::resultPaneFontIsAClearMonospacedFace() {
    // The substitutions must be in place before the font is resolved, or the requested name would
    // be matched without them.
    InstallFontSubstitutions();
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSize(10);
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    // QFontInfo describes the face that was matched, whereas QFont::family() would return the name
    // that was asked for.
    const QFontInfo info(font);
    QCOMPARE(info.family(), kResultPaneFace);
    QVERIFY(!info.italic());
    // Latin is monospaced, Japanese twice as wide; the period and the comma
    // are drawn differently; GCC's quotation marks are no wider than a
    // letter, not full-width characters.
    const QFontMetricsF metrics(font);
    // The width of "a" is the unit for the checks that follow: narrow and wide Latin characters
    // must equal it, and the hiragana U+3042 must be exactly two of it.
    const qreal letter = metrics.horizontalAdvance(QLatin1Char('a'));
    for (const char c : {'i', 'M', '.', ',', '(', '\''})
        QCOMPARE(metrics.horizontalAdvance(QLatin1Char(c)), letter);
    QCOMPARE(metrics.horizontalAdvance(QChar(0x3042)), 2 * letter);
    QVERIFY(metrics.horizontalAdvance(QChar(0x2018)) <= letter);
    QVERIFY(metrics.horizontalAdvance(QChar(0x2019)) <= letter);
    QImage period(40, 40, QImage::Format_RGB32), comma(40, 40, QImage::Format_RGB32);
    for (auto [image, text] : {std::pair{&period, "."}, std::pair{&comma, ","}}) {
        // A new QImage has undefined pixels, so both need the same background for the comparison
        // to depend on the glyphs alone.
        image->fill(Qt::white);
        QPainter painter(image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, 40, 40), Qt::AlignCenter, QString::fromLatin1(text));
    }
    // Compares the pixels; the images share size, format, font and position, so a difference comes
    // from the drawn character.
    QVERIFY(period != comma);
}

void PortsTest::nameFiltersFromDescriptionPatternPairs_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    // The text is read as pairs of description and pattern. The pattern is added in parentheses
    // even when the description already shows it, as Qt takes the patterns from the last
    // parentheses.
    QTest::newRow("project") << "Project files (*.prj)|*.prj|All files (*.*)|*.*"
                             << QStringList{"Project files (*.prj) (*.prj)", "All files (*.*) (*)"};
    // "*.*" shows every file, names without a dot (Makefile, startup, tools)
    // too; a pattern that merely contains it stays.
    QTest::newRow("all files") << "All (*.*)|*.*;*.c|Dotted|*.*.bak"
                               << QStringList{"All (*.*) (* *.c)", "Dotted (*.*.bak)"};
    QTest::newRow("several patterns")
        << "C Source files (*.c, *.cpp)|*.c;*.cpp|Asm Source files (*.src, *.mar, "
           "*.asm)|*.src;*.mar;*.asm"
        << QStringList{"C Source files (*.c, *.cpp) (*.c *.cpp)",
                       "Asm Source files (*.src, *.mar, *.asm) (*.src *.mar *.asm)"};
    // The bar is there but nothing follows it, so the pair is kept with an empty pattern.
    QTest::newRow("description without pattern") << "Only|" << QStringList{"Only ()"};
    // B has no bar after it and so forms no pair. It is dropped, and the complete pair before it
    // stays.
    QTest::newRow("dangling description") << "A|*.a|B" << QStringList{"A (*.a)"};
    QTest::newRow("empty") << "" << QStringList{};
}

void PortsTest::nameFiltersFromDescriptionPatternPairs() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(ToNameFilters(filter.toStdString()), expected);
}

void PortsTest::saveDialogShowsTheRequestAndAppendsTheDefaultExtension() {
    TempDir dir;
    const std::string existing = dir.write("old.prj", "x");
    QtFileDialogs dialogs;
    QString title, directory, typed;
    QStringList filters;
    // Starts as true so that the final check passes only if the dialog was really read and had the
    // option set.
    bool confirmOverwrite = true;
    QString acceptText;
    // The dialog exists just while SaveFile is waiting, so its properties are copied to the locals
    // outside and compared afterwards.
    WhenModalShown([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        confirmOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        // This is the object name inside Qt's own file dialog; a native dialog of the platform
        // would have no such child.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        typed = name->text();
        // Typed as the user types: into the focused name field.
        QApplication::setActiveWindow(dialog);
        name->setFocus();
        // The field already holds "old.prj", and selecting it makes the typed name replace it.
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("prj2"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        acceptText = buttons->button(QDialogButtonBox::Save)
                         ? buttons->button(QDialogButtonBox::Save)->text()
                         : QString();
        buttons->button(QDialogButtonBox::Save)->click();
    });
    const auto chosen =
        dialogs.SaveFile({"プロジェクトファイルの保存", dir.str(), existing,
                          "Project files (*.prj)|*.prj|All files (*.*)|*.*", "prj"});
    QCOMPARE(title, QStringLiteral("プロジェクトファイルの保存"));
    QCOMPARE(directory, QString::fromStdString(dir.str()));
    QCOMPARE(typed, QStringLiteral("old.prj"));
    QCOMPARE(filters.size(), 2);
    // The dialog must not ask about overwriting by itself.
    QVERIFY(!confirmOverwrite);
    QVERIFY2(acceptText.contains(QStringLiteral("保存")), qPrintable(acceptText));
    QVERIFY(chosen.has_value());
    // "prj2" was typed without an extension, so the request's "prj" is added to give prj2.prj in
    // the same folder.
    QCOMPARE(QString::fromStdString(*chosen), QString::fromStdString(dir.file("prj2.prj")));
}

void PortsTest::openDialogReturnsATypedMissingFileAndCancelGivesNothing() {
    TempDir dir;
    QtFileDialogs dialogs;
    // Used for both calls below. The last field is empty, so there is no default extension to add.
    const FileDialogRequest request{"ソースファイルへの登録", dir.str(), "",
                                    "C Source files (*.c, *.cpp)|*.c;*.cpp|All files (*.*)|*.*",
                                    ""};
    QString shownFilter;
    WhenModalShown([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY(dialog);
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(combo);
        shownFilter = combo->itemText(0);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")),
                         QStringLiteral("new.c"));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
    });
    const auto chosen = dialogs.OpenFile(request);
    // new.c was not created, and a dialog that insists on existing files would refuse it and stay
    // open.
    QVERIFY(chosen.has_value());
    QCOMPARE(QString::fromStdString(*chosen), QString::fromStdString(dir.file("new.c")));
    // The description as given, without Qt's copy of the patterns.
    QCOMPARE(shownFilter, QStringLiteral("C Source files (*.c, *.cpp)"));

    // The second call is cancelled, which must give an empty optional rather than an empty path.
    WhenModalShown([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    QVERIFY(!dialogs.OpenFile(request).has_value());
}

// Replaces Qt's usual test main, since the error guard test needs the application object to be a
// GuardedApplication. It is built before the test because widgets need an application.
int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    PortsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PortsTest.moc"
