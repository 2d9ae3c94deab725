// The main window on real widgets: its controls, the settings applied at
// start and taken back at close, the close sequence, the minimum size, the
// list panes and the project commands, all with scripted boxes and dialogs.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>

#include "app/AppIcon.h"
#include "app/FileListBox.h"
#include "app/FileListDelegate.h"
#include "app/FileListModel.h"
#include "app/MainDialogs.h"
#include "app/ResultPaneEdit.h"
#include "app/StatusBarPanels.h"
#include "cleanup/Cleanup.h"
#include "dialogs/FindDialog.h"
#include "dialogs/TForm2.h"
#include "dialogs/TForm3.h"
#include "project/ProjectFile.h"
#include "settings/SettingsFile.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/WindowFixture.h"
#include "widgets/ErrorGuard.h"
#include "widgets/WindowFonts.h"

using namespace kobaru;
using namespace kobaru::testing;

namespace {

// Ends every line with CRLF, the last one included, so {"[Setting]", "EditorArg=%F"} becomes
// "[Setting]\r\nEditorArg=%F\r\n". The pointers are read before the call returns; callers rely on
// this when they pass c_str() of a temporary string, which lives just to the end of the full
// expression.
std::string Settings(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

// Turns a menu into one string per item, "objectName|caption" or "-" for a separator, so that a
// single list comparison covers the order, the object names, the captions and the separators. The
// object names matter beyond this check: the other tests look the actions up by them.
QStringList ItemsOf(const QMenu* menu) {
    QStringList items;
    for (const QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-")
                                        : action->objectName() + QLatin1Char('|') + action->text());
    return items;
}

// Reads the entries through the model, not from the screen. A path that the delegate draws
// shortened, or as a bare file name, therefore still comes back in full.
QStringList Rows(const QListView* list) {
    QStringList rows;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        rows << list->model()->index(i, 0).data().toString();
    return rows;
}

// A project file written by the program's own writer, with a few entries.
std::string WriteProject(const TempDir& dir, const std::string& name,
                         std::vector<std::string> sources) {
    // Just the source list and the CPU type are set; the other fields keep what a new TProjectData
    // holds. The writer gets a port of its own, so whatever it reports stays out of the events
    // that the fixture records and the tests count.
    TProjectData project;
    project.SrcFiles = std::move(sources);
    project.Options.CpuType = "sh2";
    ScriptedUserPort quiet;
    const std::string path = dir.file(name);
    WriteProjectFile(path, project, quiet);
    return path;
}

// Drags the bar of `splitter` by `by` with the mouse, as the user does.
void DragSplitter(QSplitter* splitter, QPoint by) {
    // Handle 1 is the bar between the first and the second pane; Qt keeps handle 0 hidden. The
    // points are in the handle's own coordinates, so `by` is the distance from where the bar was
    // gripped.
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint start = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QTest::mouseMove(handle, start + by);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + by);
}

}  // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is
// not run as a test: it fills the table of rows for the slot of the same name without the ending,
// which then runs once for each row. Every test builds its own WindowFixture, so windows, scripted
// answers and recorded events do not pass from one test to the next.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void controlsMenusAndPanes();
    void splittersKeepTheirMinimumSizes();
    void noSettingsFileGivesTheDefaults();
    void settingsRoundTripThroughARealFile();
    void fontSizesAFontCannotTakeAreWrittenBackAsStored_data();
    void fontSizesAFontCannotTakeAreWrittenBackAsStored();
    void placementRulesAtStart_data();
    void placementRulesAtStart();
    void storedPaneSizesSurviveAStartAndClose_data();
    void storedPaneSizesSurviveAStartAndClose();
    void closeSequence_data();
    void closeSequence();
    void failedSettingsWriteShowsTheErrorAndKeepsTheWindow();
    void minimumSizeAfterTheUsersResize();
    void theMinimumSizeRuleNeverMovesTheWindow();
    void registerDuplicateAndRemoveOnTheListWidgets();
    void dragExchangeWithinOneList();
    void listsRedrawForSplitterAndNamesOnlySwitch();
    void projectCommandsUpdateListsAndStatusBar();
    void menuCommandsReachTheirDialogsAndCommands();
    void dialogsAreMadeAfterTheFirstPaintOrWhenOpened();
};

// Works in two halves around Show(). Fonts, icon, menus and captions must be right as soon as the
// window is created; heights, widths and drawn colours mean something only once the window has
// been laid out, so they are checked after it.
void MainWindowTest::controlsMenusAndPanes() {
    WindowFixture w;
    TForm1& form = w.Create();
    QCOMPARE(form.windowTitle(), QStringLiteral(" Kobaru  Ver.0.23"));
    // "ＭＳ Ｐゴシック" at 12 pixels, drawn by the faces that stand for it.
    QCOMPARE(form.font().families(), WindowFaces());
    // The size is compared in pixels because a QFont whose size was set in pixels reports -1 as
    // its point size.
    QCOMPARE(form.font().pixelSize(), 12);
    // Every control has the window's font before the window is first shown
    // (none is measured in another font first).
    for (const char* name : {"Button1", "StaticText2", "Button2", "StaticText1", "Button5"})
        QCOMPARE(w.Child<QWidget>(name)->font(), form.font());
    // The icon compiled into the program.
    QVERIFY(!form.windowIcon().isNull());
    // QImage's comparison takes the pixel format into account, and the icon's pixmap need not hold
    // its pixels in the same format as one made directly from the XPM. Bringing both to
    // Format_RGB32 leaves the picture itself to be compared.
    QCOMPARE(
        form.windowIcon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_RGB32),
        QPixmap(kKobaruIconXpm).toImage().convertToFormat(QImage::Format_RGB32));

    const QMenuBar* bar = w.Child<QMenuBar>("MainMenu1");
    // The titles are checked before the menus' contents because the checks below reach each menu
    // by its index in the bar, 0 to 4. A menu inserted in the middle shifts those indexes as well.
    QStringList titles;
    for (const QAction* a : bar->actions()) titles << a->text();
    // The make and debugger menus are new; the others are as they were.
    QCOMPARE(titles, (QStringList{"プロジェクト (&P)", "メイク (&M)", "デバッグ (&D)",
                                  "共通設定 (&S)", "ヘルプ (&H)"}));
    QCOMPARE(ItemsOf(bar->actions()[0]->menu()),
             (QStringList{"N1|新規プロジェクト (&N)", "O1|既存のプロジェクトを開く (&O)",
                          "N3|プロジェクトの保存 (&S)", "-", "M1|メイクオプションの設定 (&M)", "-",
                          "P1|プロジェクトフォルダを開く (&P)",
                          "D1|プロジェクトフォルダの不要ファイル削除 (&D)", "-",
                          "syuuryou1|終了 (&E)"}));
    QCOMPARE(ItemsOf(bar->actions()[1]->menu()),
             (QStringList{"MakeItem|メイク (&M)", "RunItem|実行 (&X)", "StopItem|メイクの中止 (&T)",
                          "-", "NextDiagnostic|次のエラー行へ (&N)",
                          "PreviousDiagnostic|前のエラー行へ (&R)"}));
    // The keys, shown in the menus.
    const struct {
        const char* item;
        QKeySequence key;
    } keys[] = {{"MakeItem", QKeySequence(Qt::CTRL | Qt::Key_B)},
                {"RunItem", QKeySequence(Qt::CTRL | Qt::Key_F5)},
                {"StopItem", QKeySequence(Qt::Key_Escape)},
                {"NextDiagnostic", QKeySequence(Qt::Key_F4)},
                {"PreviousDiagnostic", QKeySequence(Qt::SHIFT | Qt::Key_F4)},
                {"Find1", QKeySequence(Qt::CTRL | Qt::Key_F)},
                {"DebugStartItem", QKeySequence(Qt::Key_F5)},
                {"DebugContinueItem", QKeySequence(Qt::Key_F5)},
                {"StepOverItem", QKeySequence(Qt::Key_F10)},
                {"StepIntoItem", QKeySequence(Qt::Key_F11)},
                {"StepOutItem", QKeySequence(Qt::SHIFT | Qt::Key_F11)},
                {"RunToLineItem", QKeySequence(Qt::CTRL | Qt::Key_F10)},
                {"BreakpointItem", QKeySequence(Qt::Key_F9)},
                {"DebugEndItem", QKeySequence(Qt::SHIFT | Qt::Key_F5)}};
    // F5 belongs to two actions, the start and the continuing of a debug session. Qt treats a
    // shortcut as ambiguous when two enabled actions share it, so the two must not be enabled
    // together; without a session the second is disabled, as checked further down.
    for (const auto& k : keys)
        QCOMPARE(form.findChild<QAction*>(QString::fromLatin1(k.item))->shortcut(), k.key);
    QCOMPARE(
        ItemsOf(bar->actions()[2]->menu()),
        (QStringList{
            "DebugStartItem|デバッグ開始 (&S)", "DebugContinueItem|続行 (&C)",
            "StepOverItem|ステップオーバー (&O)", "StepIntoItem|ステップイン (&I)",
            "StepOutItem|ステップアウト (&U)", "RunToLineItem|カーソル行まで実行 (&R)",
            "DebugPauseItem|一時停止 (&P)", "-", "BreakpointItem|ブレークポイントの設定／解除 (&B)",
            "DebugOpenEditorItem|エディタで開く (&E)", "-", "DebugEndItem|デバッグの終了 (&X)"}));
    // Without a session only the start is enabled; the view is hidden, so
    // the window is laid out as before.
    QVERIFY(form.findChild<QAction*>("DebugStartItem")->isEnabled());
    for (const char* name : {"DebugContinueItem", "StepOverItem", "StepIntoItem", "StepOutItem",
                             "RunToLineItem", "DebugPauseItem", "BreakpointItem", "DebugEndItem"})
        QVERIFY2(!form.findChild<QAction*>(name)->isEnabled(), name);
    QVERIFY(w.Child<QWidget>("DebugDock")->isHidden());
    QCOMPARE(ItemsOf(bar->actions()[3]->menu()),
             (QStringList{"E1|使用するエディタの設定 (&E)", "C1|コンパイラ・パスの設定 (&C)",
                          "N5|その他の設定 (&O)", "-", "N4|結果表示枠のフォント (&F)",
                          "B1|結果表示枠の背景色 (&B)", "N6|ファイル登録枠のフォント (&T)"}));
    QCOMPARE(ItemsOf(bar->actions()[4]->menu()), (QStringList{"H1|ヘルプの表示 (&H)"}));
    QCOMPARE(ItemsOf(w.Child<QMenu>("PopupMenu1")),
             (QStringList{"Find1|検索 (&F)", "Copy|コピー (&C)", "SelectAll|すべて選択 (&A)"}));
    // No two items of a menu share an access key: Qt would only move between
    // them on the key, and start neither.
    for (const QMenu* menu : form.findChildren<QMenu*>()) {
        // The list starts empty for each menu, so the same letter may serve in two different
        // menus. mnemonic() gives Alt plus the letter after the ampersand, Alt+N for "(&N)", and
        // an empty sequence for a text without one, such as a separator's; those are skipped.
        QStringList keysSeen;
        for (const QAction* action : menu->actions()) {
            const QString key = QKeySequence::mnemonic(action->text()).toString();
            if (key.isEmpty()) continue;
            QVERIFY2(!keysSeen.contains(key),
                     qPrintable(menu->objectName() + QLatin1Char(' ') + action->objectName() +
                                QLatin1Char(' ') + key));
            keysSeen << key;
        }
    }

    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {{"Button1", "メイク"},
                   {"Button2", "登録"},
                   {"Button3", "削除"},
                   {"Button4", "登録"},
                   {"Button5", "削除"}};
    for (const auto& b : buttons)
        QCOMPARE(w.Child<QPushButton>(b.name)->text(), QString::fromUtf8(b.caption));
    QCOMPARE(w.Child<QLabel>("StaticText2")->text(), QStringLiteral("コンパイルするファイル"));
    QCOMPARE(w.Child<QLabel>("StaticText1")->text(), QStringLiteral("その他の編集ファイル"));

    // The sizes and the visibility below depend on the layout, which is settled when the window is
    // shown.
    w.Show();
    const struct {
        const char* name;
        int height;
    } strips[] = {{"Panel1", 3},  {"Panel5", 25},      {"StaticText2", 18},
                  {"Panel6", 22}, {"StaticText1", 18}, {"Panel7", 23}};
    for (const auto& s : strips) QCOMPARE(w.Child<QWidget>(s.name)->height(), s.height);
    QVERIFY(!w.Child<QPlainTextEdit>("Memo2")->isVisible());
    QCOMPARE(w.Child<QLabel>("StatusBar1Panel0")->width(), 130);
    QVERIFY(w.Child<QLabel>("StatusBar1Panel1")->width() >= 50);
    // Olive bars between the panes.
    for (const char* name : {"Splitter1", "Splitter2"}) {
        // The colour is taken from the middle of the bar as it is painted, not from its palette,
        // so a style that draws its own handle over the colour would be noticed.
        QSplitterHandle* handle = w.Child<QSplitter>(name)->handle(1);
        QCOMPARE(w.Child<QSplitter>(name)->handleWidth(), 5);
        const QImage drawn = handle->grab().toImage();
        QCOMPARE(drawn.pixelColor(drawn.rect().center()), QColor(0x80, 0x80, 0x00));
    }

    auto* pane = w.Child<ResultPaneEdit>("RichEdit1");
    QVERIFY(pane->isReadOnly());
    QCOMPARE(pane->lineWrapMode(), QPlainTextEdit::NoWrap);
    // With this policy the pane emits a signal on a right click in place of opening the standard
    // text menu of Qt, which leaves room for the window's own popup menu.
    QCOMPARE(pane->contextMenuPolicy(), Qt::CustomContextMenu);
    // Left pane left of the result pane; source pane above the edit pane.
    QVERIFY(w.Child<QWidget>("Panel2")->geometry().right() < pane->geometry().left());
    // geometry() is relative to the parent, so these comparisons hold only while the two widgets
    // compared share one parent.
    QVERIFY(w.Child<QWidget>("Panel3")->geometry().bottom() <
            w.Child<QWidget>("Panel4")->geometry().top());
}

// The distances exceed the default window of 600 by 380 pixels, so each bar runs into its limit
// whatever its starting point. The way back is 2000 because the bar then starts from the opposite
// end. A pane that could be collapsed would end at 0, so the expected 58 and 131 also show that
// collapsing is off.
void MainWindowTest::splittersKeepTheirMinimumSizes() {
    WindowFixture w;
    w.Create();
    w.Show();
    auto* splitter1 = w.Child<QSplitter>("Splitter1");
    auto* splitter2 = w.Child<QSplitter>("Splitter2");
    // Dragging each bar as far as it goes, both ways.
    const auto drag = DragSplitter;
    drag(splitter1, QPoint(0, -1000));
    QCOMPARE(w.Child<QWidget>("Panel3")->height(), 58);
    drag(splitter1, QPoint(0, 2000));
    QCOMPARE(w.Child<QWidget>("Panel4")->height(), 58);
    drag(splitter2, QPoint(-1000, 0));
    QCOMPARE(w.Child<QWidget>("Panel2")->width(), 131);
    drag(splitter2, QPoint(2000, 0));
    QCOMPARE(w.Child<QWidget>("RichEdit1")->width(), 131);
}

// The fixture is built without settings text, so the program starts with no kobaru.ini and each
// value below comes from its defaults.
void MainWindowTest::noSettingsFileGivesTheDefaults() {
    WindowFixture w;
    TForm1& form = w.Create();
    w.Show();
    QCOMPARE(form.pos(), QPoint(0, 0));
    QCOMPARE(form.size(), QSize(600, 380));
    QCOMPARE(w.Child<QWidget>("Panel2")->width(), 131);
    // The source pane is its caption strip of 18, its button strip of 22 and the list, 80 high by
    // default. The stored SHeight counts the list alone; the strips come on top of it.
    QCOMPARE(w.Child<QWidget>("Panel3")->height(), 18 + 22 + 80);
    auto* pane = w.Child<ResultPaneEdit>("RichEdit1");
    QCOMPARE(pane->palette().color(QPalette::Base), QColor(0, 64, 0));
    QCOMPARE(pane->palette().color(QPalette::Text), QColor(255, 255, 255));
    QCOMPARE(pane->font().family(), QStringLiteral("ＭＳ ゴシック"));
    QCOMPARE(pane->font().pointSize(), 10);
    // fixedPitch() tells what the font asks for, not what the face found for it offers. Asking for
    // it matters where the named face is not installed and another has to stand in.
    QVERIFY(pane->font().fixedPitch());
    QCOMPARE(w.Child<QListView>("ListBox1")->font().pointSize(), 9);
    QCOMPARE(w.Child<QListView>("ListBox2")->font().pointSize(), 9);
    QVERIFY(form.AppSettings.ObjConv);
    QCOMPARE(form.AppSettings.EditorArg, std::string("%F"));
    QCOMPARE(form.AppSettings.CompilerPath, std::string());
    // No default project folder: no project, current folder = program folder.
    QCOMPARE(form.ProjectData.ProjectFile, std::string());
    QCOMPARE(w.Child<StatusBarPanels>("StatusBar1")->PanelText(1), QString());
    // The current folder belongs to the whole process, so creating the window changes it for the
    // test program too. Relative paths used after that start from the fixture's bin folder.
    QCOMPARE(std::filesystem::current_path().string(), w.BinFolder());
    // A missing settings file is an ordinary start: no beep, notice or question may come of it.
    QVERIFY(w.user.events.empty());
}

void MainWindowTest::settingsRoundTripThroughARealFile() {
    WindowFixture w;
    // The project has to be on disk before the window is created, since the settings name it and
    // the start loads it. Its path is also needed to build the last settings line.
    const std::string project = WriteProject(w.root, "prj1.prj", {"/src/a.c", "/src/b.c"});
    w.root.write("bin/SHC.exe", "");  // found beside the program
    // The values differ from the defaults, so a setting that is ignored shows up. The colours hold
    // red in the lowest byte: 0xFF is 255 and gives pure red, 65280 is 0xFF00 and gives pure
    // green. One is written in hexadecimal and one in decimal because both must be read. The
    // compiler path names another folder than the SHC.exe written above, which is the one expected
    // to win.
    w.root.write("bin/kobaru.ini", Settings({"[Position]",
                                             "Left=30",
                                             "Top=40",
                                             "Width=640",
                                             "Height=420",
                                             "SHeight=100",
                                             "SWidth=200",
                                             "[Font]",
                                             "BColor=0xFF",
                                             "Name=ＭＳ ゴシック",
                                             "Color=65280",
                                             "Size=12",
                                             "Bold=1",
                                             "Italic=0",
                                             "Underline=0",
                                             "StrikeOut=1",
                                             "SizeLB=12",
                                             "[Setting]",
                                             "CompilerPath=/elsewhere/SHC.exe",
                                             "EditorArg=/k%L %F",
                                             "ObjConv=0",
                                             "DspFnamOnly=1",
                                             ("ProjectFile=" + project).c_str()}));
    TForm1& form = w.Create();
    w.Show();

    QCOMPARE(form.pos(), QPoint(30, 40));
    QCOMPARE(form.size(), QSize(640, 420));
    QCOMPARE(w.Child<QWidget>("Panel2")->width(), 200);
    // Same sum as with the defaults: strips of 18 and 22 plus the stored list height of 100, so
    // 140 in all.
    QCOMPARE(w.Child<QWidget>("Panel3")->height(), 18 + 22 + 100);
    auto* pane = w.Child<ResultPaneEdit>("RichEdit1");
    QCOMPARE(pane->palette().color(QPalette::Base), QColor(255, 0, 0));
    QCOMPARE(pane->palette().color(QPalette::Text), QColor(0, 255, 0));
    QCOMPARE(pane->font().pointSize(), 12);
    QVERIFY(pane->font().bold());
    QVERIFY(!pane->font().italic());
    QVERIFY(pane->font().strikeOut());
    QVERIFY(pane->font().fixedPitch());
    auto* list = w.Child<QListView>("ListBox1");
    QCOMPARE(list->font().pointSize(), 12);
    QCOMPARE(w.Child<QListView>("ListBox2")->font().pointSize(), 12);
    QCOMPARE(Rows(list), (QStringList{"/src/a.c", "/src/b.c"}));
    // 12 points at the screen's resolution, plus 2 (18 at 96 dots per inch).
    const int expectedHeight = qRound(12.0 * list->logicalDpiY() / 72.0) + 2;
    QCOMPARE(list->visualRect(list->model()->index(0, 0)).height(), expectedHeight);
    // The SHC.exe beside the program replaces the path read from the file. The replaced value is
    // also what the close writes back, as the comparison after the close shows.
    QCOMPARE(form.AppSettings.CompilerPath, w.root.file("bin/SHC.exe"));
    QCOMPARE(w.Child<StatusBarPanels>("StatusBar1")->PanelText(1), QString::fromStdString(project));

    // Changes during the run reach the file through the widgets.
    w.choosers.fontSize = 14;
    // The scripted chooser hands its size to the two file lists alone. After the close SizeLB is
    // therefore 14 while Size, which belongs to the result pane, is still 12.
    form.N6Click();
    // At 96 dots per inch, 14 points are 14 * 96 / 72 = 18.67 pixels, rounded to 19, plus 2 gives
    // rows of 21. The row height must follow the new font at once, without a restart.
    const int newHeight = qRound(14.0 * list->logicalDpiY() / 72.0) + 2;
    QCOMPARE(list->visualRect(list->model()->index(0, 0)).height(), newHeight);
    // Moves the bar 20 pixels to the right, from 200 to 220. The other bar stays where it was, so
    // the file must show SWidth changed and SHeight still at 100.
    DragSplitter(w.Child<QSplitter>("Splitter2"), QPoint(20, 0));
    QCOMPARE(w.Child<QWidget>("Panel2")->width(), 220);

    // The answer has to be queued before close(), because the question is asked and answered
    // inside that call. One is enough here: the project is unchanged, so no question about saving
    // follows. A question without a scripted answer would show up in `unscripted`.
    w.user.Answer(true);  // end?
    QVERIFY(form.close());
    QVERIFY(w.user.unscripted.empty());
    const SettingsFileValues saved = ReadSettingsFile(w.SettingsFile());
    // Position and size must come back exactly as stored. A mix-up of the window's frame with its
    // inner area would move or grow the window a little with every start and close.
    QCOMPARE(saved.Settings.Left, 30);
    QCOMPARE(saved.Settings.Top, 40);
    QCOMPARE(saved.Settings.Width, 640);
    QCOMPARE(saved.Settings.Height, 420);
    QCOMPARE(saved.Settings.SHeight, 100);
    QCOMPARE(saved.Settings.SWidth, 220);
    QCOMPARE(saved.Settings.BColor, 255);
    QCOMPARE(saved.Settings.Name, std::string("ＭＳ ゴシック"));
    QCOMPARE(saved.Settings.Color, 65280);
    QCOMPARE(saved.Settings.Size, 12);
    QVERIFY(saved.Settings.Bold && saved.Settings.StrikeOut);
    QVERIFY(!saved.Settings.Italic && !saved.Settings.Underline);
    QCOMPARE(saved.Settings.SizeLB, 14);
    QCOMPARE(saved.Settings.CompilerPath, w.root.file("bin/SHC.exe"));
    QCOMPARE(saved.Settings.EditorArg, std::string("/k%L %F"));
    QVERIFY(!saved.Settings.ObjConv);
    QVERIFY(saved.Settings.DspFnamOnly);
    QCOMPARE(saved.ProjectFile, project);
    // Written back in decimal.
    QVERIFY(TempDir::read(w.SettingsFile()).find("BColor=255") != std::string::npos);
}

// A stored size of 0 or below cannot be given to a font; unless the user
// chooses a font, the stored value is written back, not Qt's default.
void MainWindowTest::fontSizesAFontCannotTakeAreWrittenBackAsStored_data() {
    // The sizes are text because they go into the settings file as they stand; the expected values
    // are the numbers read back from it after the close.
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("sizeLB");
    QTest::addColumn<bool>("chooseListFont");
    QTest::addColumn<int>("expectedSize");
    QTest::addColumn<int>("expectedSizeLB");
    QTest::newRow("zero") << "0"
                          << "0" << false << 0 << 0;
    QTest::newRow("negative") << "-3"
                              << "-12" << false << -3 << -12;
    // Choosing a list font replaces the stored list size, 0 becoming 14, but the result pane's -3
    // stays, because no font was chosen for that pane. The two sizes are kept independently of
    // each other.
    QTest::newRow("list font chosen") << "-3"
                                      << "0" << true << -3 << 14;
    // The control row: sizes that a font can take must pass through unchanged too.
    QTest::newRow("valid sizes") << "11"
                                 << "8" << false << 11 << 8;
}

void MainWindowTest::fontSizesAFontCannotTakeAreWrittenBackAsStored() {
    QFETCH(QString, size);
    QFETCH(QString, sizeLB);
    QFETCH(bool, chooseListFont);
    QFETCH(int, expectedSize);
    QFETCH(int, expectedSizeLB);
    WindowFixture w;
    const std::string sizeLine = "Size=" + size.toStdString();
    const std::string listLine = "SizeLB=" + sizeLB.toStdString();
    w.root.write("bin/kobaru.ini", Settings({"[Font]", sizeLine.c_str(), listLine.c_str()}));
    TForm1& form = w.Create();
    w.Show();
    // Stands for the user picking a font while the window is open. Without it the close has no new
    // size to store and has to fall back on the one read at the start.
    if (chooseListFont) {
        w.choosers.fontSize = 14;
        form.N6Click();
    }
    w.user.Answer(true);  // end?
    QVERIFY(form.close());
    const SettingsFileValues saved = ReadSettingsFile(w.SettingsFile());
    QCOMPARE(saved.Settings.Size, expectedSize);
    QCOMPARE(saved.Settings.SizeLB, expectedSizeLB);
}

void MainWindowTest::placementRulesAtStart_data() {
    // The rows are worked out from the screen the test runs on, so they hold for any resolution.
    // On a screen of 1920 by 1080 the edges are 1850 and 1010: a left of 1850 is kept, and 1851
    // sends the window to the centre.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("expectedPos");
    QTest::addColumn<int>("expectedWidth");
    const int edgeX = screen.width() - 70;
    const int edgeY = screen.height() - 70;
    // A marker, not a position. It cannot be mistaken for an expected place, since stored negative
    // coordinates are raised to 0. The real centre depends on the frame, whose size is known only
    // when the window is on the screen, so the test works it out then.
    const QPoint centre(-1, -1);  // the middle of the screen for the window's frame
    QTest::newRow("left at the edge stays") << edgeX << 10 << 600 << QPoint(edgeX, 10) << 600;
    QTest::newRow("one pixel more centres") << edgeX + 1 << 10 << 600 << centre << 600;
    QTest::newRow("top beyond the edge centres") << 10 << edgeY + 1 << 600 << centre << 600;
    QTest::newRow("negative becomes 0") << -20 << -5 << 600 << QPoint(0, 0) << 600;
    // 200 is below the minimum width of 400, which takes effect after a resize by the user and not
    // at the start.
    QTest::newRow("narrow width applied unchanged") << 10 << 10 << 200 << QPoint(10, 10) << 200;
}

void MainWindowTest::placementRulesAtStart() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(QPoint, expectedPos);
    QFETCH(int, expectedWidth);
    WindowFixture w(Settings({"[Position]", ("Left=" + std::to_string(left)).c_str(),
                              ("Top=" + std::to_string(top)).c_str(),
                              ("Width=" + std::to_string(width)).c_str()}));
    TForm1& form = w.Create();
    w.Show();
    // Lets the window system's answers to showing and placing the window arrive before its
    // position is read.
    QCoreApplication::processEvents();
    if (expectedPos == QPoint(-1, -1)) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The frame includes the title bar and borders that the window manager adds, and pos() is
        // the corner of that frame, so the centring has to use the frame's size as well.
        const QSize frame = form.frameGeometry().size();
        expectedPos =
            QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);
    }
    QCOMPARE(form.pos(), expectedPos);
    QCOMPARE(form.width(), expectedWidth);
}

void MainWindowTest::storedPaneSizesSurviveAStartAndClose_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("sWidth");
    QTest::addColumn<int>("sHeight");
    // Pane sizes the window cannot show as they are: the panes give way on
    // screen, yet the stored sizes are still theirs when nobody moved a bar.
    QTest::newRow("left pane wider than the window leaves") << 600 << 380 << 500 << 80;
    QTest::newRow("left pane beyond a narrow window") << 200 << 400 << 350 << 80;
    QTest::newRow("left pane below the drag minimum") << 600 << 380 << 100 << 80;
    QTest::newRow("source pane taller than the window") << 600 << 380 << 131 << 400;
    // With the strips of 18 and 22 the pane would be 45 high, less than the 58 at which dragging
    // stops, so what is shown differs from what is stored.
    QTest::newRow("source pane below the drag minimum") << 600 << 380 << 131 << 5;
}

void MainWindowTest::storedPaneSizesSurviveAStartAndClose() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, sWidth);
    QFETCH(int, sHeight);
    WindowFixture w(Settings({"[Position]", ("Width=" + std::to_string(width)).c_str(),
                              ("Height=" + std::to_string(height)).c_str(),
                              ("SWidth=" + std::to_string(sWidth)).c_str(),
                              ("SHeight=" + std::to_string(sHeight)).c_str()}));
    TForm1& form = w.Create();
    w.Show();
    // The layout has to settle first, so that the panes have already taken their reduced sizes
    // when the close collects the values. Without this the test could pass without meeting the
    // case it is for.
    QCoreApplication::processEvents();
    w.user.Answer(true);  // end?
    QVERIFY(form.close());
    const SettingsFileValues saved = ReadSettingsFile(w.SettingsFile());
    // Copying the panes' sizes on the screen at the close would fail here: each start and close
    // would replace the user's stored size with the squeezed one.
    QCOMPARE(saved.Settings.SWidth, sWidth);
    QCOMPARE(saved.Settings.SHeight, sHeight);
    QCOMPARE(saved.Settings.Width, width);
}

// `answers` are given to the questions in the order they are asked; `questions` is how many are
// expected. `dialogConfirms` matters just in the rows where the save dialog appears: there it
// decides between a chosen path and a cancelled dialog.
void MainWindowTest::closeSequence_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("dialogConfirms");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("saveDialogShown");
    QTest::addColumn<bool>("projectWritten");
    // The project is changed here, yet one question is expected: after No to ending, the question
    // about saving must not come.
    QTest::newRow("No to end") << true << QList<bool>{false} << false << false << 1 << false
                               << false;
    QTest::newRow("Yes, unchanged")
        << false << QList<bool>{true} << false << true << 1 << false << false;
    QTest::newRow("Yes, changed, No to save")
        << true << QList<bool>{true, false} << false << true << 2 << false << false;
    // Cancelling the file dialog does not stop the close. The window goes, and the project stays
    // unsaved.
    QTest::newRow("Yes, changed, Yes, dialog cancelled")
        << true << QList<bool>{true, true} << false << true << 2 << true << false;
    QTest::newRow("Yes, changed, Yes, saved")
        << true << QList<bool>{true, true} << true << true << 2 << true << true;
}

void MainWindowTest::closeSequence() {
    QFETCH(bool, modified);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, dialogConfirms);
    QFETCH(bool, closes);
    QFETCH(int, questions);
    QFETCH(bool, saveDialogShown);
    QFETCH(bool, projectWritten);
    WindowFixture w;
    TForm1& form = w.Create();
    w.Show();
    // The project is filled in directly, so the `modified` column alone decides whether there is
    // something to save, independently of the commands that normally set the flag.
    form.ProjectData.SrcFiles = {"/src/a.c"};
    form.ProjectData.Modified = modified ? 1 : 0;
    for (bool a : answers) w.user.Answer(a);
    const std::string projectPath = w.root.file("saved.prj");
    // A file dialog answer is queued only for the rows that reach the dialog; std::nullopt stands
    // for a cancelled one.
    if (saveDialogShown) w.files.Answer(dialogConfirms ? std::optional(projectPath) : std::nullopt);

    // The menu's exit command requests the close like the close box does.
    w.Child<QAction>("syuuryou1")->trigger();

    QCOMPARE(form.isVisible(), !closes);
    // Beeps and notices are recorded in the same list, so the questions are picked out before they
    // are counted and compared in order.
    std::vector<UserEvent> asked;
    for (const UserEvent& e : w.user.events)
        if (e.kind == UserEvent::Question) asked.push_back(e);
    QCOMPARE(static_cast<int>(asked.size()), questions);
    QCOMPARE(asked[0], (UserEvent{UserEvent::Question, "　終了しますか？", " Kobaru "}));
    if (questions > 1)
        QCOMPARE(asked[1], (UserEvent{UserEvent::Question, "保存しますか？",
                                      "　プロジェクトが変更されています"}));
    QCOMPARE(w.files.requests.size(), std::size_t(saveDialogShown ? 1 : 0));
    QCOMPARE(std::filesystem::exists(projectPath), projectWritten);
    // The settings file did not exist before, so its presence tells whether the close went all the
    // way: it must be written when the window closes and not when the user stays.
    QCOMPARE(std::filesystem::exists(w.SettingsFile()), closes);
    QVERIFY(w.user.unscripted.empty());
}

void MainWindowTest::failedSettingsWriteShowsTheErrorAndKeepsTheWindow() {
    WindowFixture w(Settings({"[Setting]", "EditorArg=%F"}));
    TForm1& form = w.Create();
    w.Show();
    // Takes away write permission from everyone, so that the settings can still be read but not
    // written. This needs a test user who is bound by file permissions.
    std::filesystem::permissions(w.SettingsFile(), std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);
    w.user.Answer(true);
    // close() returns false when the window refuses the close event. The user said yes to ending,
    // so it is the failed write alone that keeps the window open, with the settings still there to
    // be saved later.
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
    // The error reaches the user through the error box of the user port.
    QVERIFY(!w.user.boxes.empty());
    QCOMPARE(w.user.boxes.back(),
             (MessageBoxRequest{BoxIcon::Error, "Kobaru", w.SettingsFile() + " に書き込めません",
                                BoxButtons::Ok}));
    // The failed attempt must leave the old file whole, neither emptied nor half written.
    QCOMPARE(TempDir::read(w.SettingsFile()), std::string("[Setting]\r\nEditorArg=%F\r\n"));

    // Once it can be written, the next close goes through.
    std::filesystem::permissions(w.SettingsFile(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    // Every attempt to close asks its question again, so the second one needs an answer of its
    // own.
    w.user.Answer(true);
    QVERIFY(form.close());
}

void MainWindowTest::minimumSizeAfterTheUsersResize() {
    WindowFixture w;
    TForm1& form = w.Create();
    w.Show();
    // Resizing the QWindow, not the widget, makes the new size arrive from the platform side, as
    // it does when the user pulls at the frame. Calling resize() on the form would count as the
    // program's own change.
    QWindow* window = form.windowHandle();

    // The platform reports the user's resize; after a quiet moment the
    // minimum width applies.
    window->resize(300, 380);
    QTRY_COMPARE(form.width(), 400);

    // A result pane narrower than 150: the left pane gives way.
    DragSplitter(w.Child<QSplitter>("Splitter2"), QPoint(1000, 0));
    QVERIFY(w.Child<QWidget>("RichEdit1")->width() < 150);
    // The width stays at 400; the one pixel more in height is there to bring about a resize,
    // because the rule runs after a resize and not after a drag of the bar. The left pane is then
    // cut to 400 - 150 = 250.
    window->resize(400, 381);
    QTRY_COMPARE(w.Child<QWidget>("Panel2")->width(), 400 - 150);

    // Too low for the make strip, the source pane and 140 more.
    window->resize(400, 100);
    // With the make strip at 25 and a source pane still at its default of 120, the least height is
    // 25 + 120 + 140 = 285.
    const int needed =
        w.Child<QWidget>("Panel5")->height() + w.Child<QWidget>("Panel3")->height() + 140;
    QTRY_COMPARE(form.height(), needed);

    // The program's own geometry changes do not count as the user's: no
    // quiet time is started for them.
    auto* quiet = form.findChild<QTimer*>(QStringLiteral("SizeMoveQuiet"));
    QVERIFY(quiet);
    // The timer may still be running from the resize above. Without this wait the check after
    // EnforceMinimumSize() could not tell an old quiet time from a new one.
    QTRY_VERIFY(!quiet->isActive());
    form.EnforceMinimumSize();
    QCoreApplication::processEvents();
    QVERIFY(!quiet->isActive());
    // The counterpart: a resize from the platform does start the timer, so the check before it
    // does not pass merely because the timer is dead.
    window->resize(500, 400);
    QTRY_VERIFY(quiet->isActive());
}

// The rule changes the size only. Under a window manager a move to pos()
// puts the window's inner corner where its frame's corner was (pos() is the
// frame's), so each snap shifted the window up by its title bar; the rule
// must not move the window at all (Qt marks every programmatic move).
void MainWindowTest::theMinimumSizeRuleNeverMovesTheWindow() {
    WindowFixture w(std::string("[Position]\r\nLeft=120\r\nTop=90\r\n"));
    TForm1& form = w.Create();
    w.Show();
    const QPoint where = form.pos();
    // Placing the window at the start has set this attribute already. Cleared here, it can only be
    // set again by a move made after this point, even one that ends at the same position.
    form.setAttribute(Qt::WA_Moved, false);
    QWindow* window = form.windowHandle();
    // Breaks both limits in one step, so that width and height are corrected together and each has
    // its chance to move the window.
    window->resize(300, 100);  // the user's resize: too narrow and too low
    const int needed =
        w.Child<QWidget>("Panel5")->height() + w.Child<QWidget>("Panel3")->height() + 140;
    QTRY_COMPARE(form.size(), QSize(400, needed));
    QVERIFY(!form.testAttribute(Qt::WA_Moved));
    QCOMPARE(form.pos(), where);
}

void MainWindowTest::registerDuplicateAndRemoveOnTheListWidgets() {
    WindowFixture w;
    TForm1& form = w.Create();
    w.Show();
    auto* sources = w.Child<FileListBox>("ListBox1");
    auto* edits = w.Child<FileListBox>("ListBox2");
    // A known folder, to show where the first dialog opens and that each choice of a source file
    // moves it on.
    form.ProjectData.WorkDir = "/start";

    w.files.Answer("/p/src/Main.C");
    QTest::mouseClick(w.Child<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(Rows(sources), QStringList{"/p/src/Main.C"});
    QCOMPARE(form.ProjectData.Modified, 1);
    QCOMPARE(form.ProjectData.WorkDir, std::string("/p/src"));
    // A reference into the recorded requests, so everything about this dialog is compared before
    // the next one adds to them.
    const FileDialogRequest& first = w.files.requests.back();
    QCOMPARE(first.title, std::string("ソースファイルへの登録"));
    QCOMPARE(first.initialDir, std::string("/start"));
    QCOMPARE(first.fileName, std::string());
    QCOMPARE(first.filter, std::string("C Source files (*.c, *.cpp)|*.c;*.cpp|"
                                       "Asm Source files (*.src, *.mar, *.asm)|*.src;*.mar;*.asm|"
                                       "All files (*.*)|*.*"));

    // The same file by other letter case, from another folder text: refused,
    // yet the next dialog opens where this one ended.
    form.ProjectData.Modified = 0;
    w.files.Answer("/P/SRC/main.c");
    QTest::mouseClick(w.Child<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(Rows(sources), QStringList{"/p/src/Main.C"});
    QCOMPARE(form.ProjectData.Modified, 0);
    QCOMPARE(w.user.Notices().back(), std::string("/P/SRC/main.c は登録済です"));
    QCOMPARE(form.ProjectData.WorkDir, std::string("/P/SRC"));

    // The edit list: its own dialog; WorkDir stays.
    w.files.Answer("/q/defs.h");
    QTest::mouseClick(w.Child<QPushButton>("Button4"), Qt::LeftButton);
    QCOMPARE(Rows(edits), QStringList{"/q/defs.h"});
    QCOMPARE(w.files.requests.back().title, std::string("その他の編集ファイルへの登録"));
    QCOMPARE(w.files.requests.back().filter,
             std::string(
                 "Header files (*.h)|*.h|C Source files (*.c, *.cpp)|*.c;*.cpp|"
                 "Asm Source files (*.src, *.mar, *.asm)|*.src;*.mar;*.asm|All files (*.*)|*.*"));
    QCOMPARE(form.ProjectData.WorkDir, std::string("/P/SRC"));

    // A cancelled dialog changes nothing.
    w.files.Answer(std::nullopt);
    QTest::mouseClick(w.Child<QPushButton>("Button4"), Qt::LeftButton);
    QCOMPARE(Rows(edits), QStringList{"/q/defs.h"});

    // Remove: nothing selected, then No, then Yes.
    form.ProjectData.Modified = 0;
    // Earlier steps have left events in the record, so the new ones are counted from here: first
    // the beep, then the notice, and nothing more.
    const std::size_t before = w.user.events.size();
    QTest::mouseClick(w.Child<QPushButton>("Button5"), Qt::LeftButton);
    QCOMPARE(w.user.events.size(), before + 2);
    QCOMPARE(w.user.events[before].kind, UserEvent::Beep);
    QCOMPARE(w.user.events[before + 1].text, std::string(" 削除するファイルを選択してください"));

    // The row's rectangle is in the coordinates of the viewport, so the click goes to the viewport
    // and not to the list itself. The entry selected here stays selected through the No, and the
    // Yes below then removes it without another click.
    QTest::mouseClick(edits->viewport(), Qt::LeftButton, {},
                      edits->visualRect(edits->model()->index(0, 0)).center());
    w.user.Answer(false);
    QTest::mouseClick(w.Child<QPushButton>("Button5"), Qt::LeftButton);
    QCOMPARE(Rows(edits), QStringList{"/q/defs.h"});
    QCOMPARE(
        w.user.events.back(),
        (UserEvent{UserEvent::Question, "[ /q/defs.h ] をリストから削除しますか", " 削除確認！"}));
    QCOMPARE(form.ProjectData.Modified, 0);
    w.user.Answer(true);
    QTest::mouseClick(w.Child<QPushButton>("Button5"), Qt::LeftButton);
    QCOMPARE(Rows(edits), QStringList{});
    // The project's own vector is compared as well as the rows shown, since the vector is what
    // gets saved.
    QCOMPARE(form.ProjectData.EditFiles, std::vector<std::string>{});
    QCOMPARE(form.ProjectData.Modified, 1);
    QVERIFY(w.user.unscripted.empty());
}

void MainWindowTest::dragExchangeWithinOneList() {
    WindowFixture w;
    TForm1& form = w.Create();
    w.Show();
    // Four answers are queued in advance; each click of the register button below opens one dialog
    // and uses up the next one, which gives the order a, b, c, d.
    w.files.Answer("/s/a.c");
    w.files.Answer("/s/b.c");
    w.files.Answer("/s/c.c");
    w.files.Answer("/s/d.c");
    for (int i = 0; i < 4; ++i) QTest::mouseClick(w.Child<QPushButton>("Button2"), Qt::LeftButton);
    auto* list = w.Child<FileListBox>("ListBox1");
    auto* other = w.Child<FileListBox>("ListBox2");
    form.ProjectData.Modified = 0;
    const auto rowCentre = [list](int row) {
        return list->visualRect(list->model()->index(row, 0)).center();
    };
    // Sends the drag events straight to the viewport, because a real QDrag would run its own loop
    // and wait for a mouse. With no QDrag to own the data, it is deleted here; sendEvent() has
    // finished with it by then. Each call therefore needs newly made data.
    const auto drop = [list](QMimeData* data, QPoint at) {
        QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list->viewport(), &enter);
        QDropEvent dropEvent(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list->viewport(), &dropEvent);
        delete data;
    };

    // The press selects the dragged entry; dropped on the last one, the two
    // exchange places and the selection stays on the first row.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowCentre(0));
    const int beeps = w.user.Beeps();
    // An exchange, not an insertion: a, b, c, d becomes d, b, c, a, whereas moving the first entry
    // to the end would give b, c, d, a.
    drop(list->EntryDragMimeData(), rowCentre(3));
    QCOMPARE(Rows(list), (QStringList{"/s/d.c", "/s/b.c", "/s/c.c", "/s/a.c"}));
    QCOMPARE(form.ProjectData.SrcFiles,
             (std::vector<std::string>{"/s/d.c", "/s/b.c", "/s/c.c", "/s/a.c"}));
    // The selection keeps its row and not its entry, so it now stands on d.c.
    QCOMPARE(list->SelectedRow(), 0);
    QCOMPARE(w.user.Beeps(), beeps + 1);
    QCOMPARE(form.ProjectData.Modified, 1);

    // Onto itself, below the last entry, from the other list: nothing.
    form.ProjectData.Modified = 0;
    // Row 0 is still selected, so its own data is dropped on it. The second drop lands 100 pixels
    // below the middle of the last row, the third brings data from the other list onto an existing
    // row. The beep count stays the same, since the beep belongs to an exchange that took place.
    drop(list->EntryDragMimeData(), rowCentre(0));
    drop(list->EntryDragMimeData(), rowCentre(3) + QPoint(0, 100));
    drop(other->EntryDragMimeData(), rowCentre(2));
    QCOMPARE(Rows(list), (QStringList{"/s/d.c", "/s/b.c", "/s/c.c", "/s/a.c"}));
    QCOMPARE(w.user.Beeps(), beeps + 1);
    QCOMPARE(form.ProjectData.Modified, 0);
}

void MainWindowTest::listsRedrawForSplitterAndNamesOnlySwitch() {
    WindowFixture w;
    TForm1& form = w.Create();
    // Declared after the fixture, so the dialog is destroyed before the window it is given. Were
    // the window to go first, it would delete its child dialogs, and one on the stack must not be
    // deleted that way.
    TForm2 form2(form.AppSettings, form.ProjectData, w.files, &form);
    form.AttachDialogs(&form2, nullptr);
    w.Show();
    const std::string path = "/work/project/sources/module/main.c";
    w.files.Answer(path);
    QTest::mouseClick(w.Child<QPushButton>("Button2"), Qt::LeftButton);
    auto* list = w.Child<FileListBox>("ListBox1");
    // Taken once and used for both grabs, so that the two pictures compared have the same size
    // even after the splitter has moved.
    const QRect row = list->visualRect(list->model()->index(0, 0));

    // What the row shows, drawn by a list that holds just `text` at the same
    // width and font (and so never shortens it).
    const auto drawnAs = [&](const QString& text) {
        // The entries and the switch are declared before the model and the delegate that are built
        // on them, so they outlive these. The row height, font and size are copied from the real
        // list; a difference in any of them would make the pictures differ for reasons that have
        // nothing to do with the text.
        std::vector<std::string> entries{text.toStdString()};
        FileListModel model(entries);
        FileListBox reference(QStringLiteral("reference"));
        bool namesOnly = false;
        FileListDelegate delegate(namesOnly, &reference);
        delegate.SetItemHeight(row.height());
        reference.setModel(&model);
        reference.setItemDelegate(&delegate);
        reference.setFont(list->font());
        reference.resize(list->size());
        reference.show();
        QCoreApplication::processEvents();
        return reference.viewport()->grab(row).toImage();
    };
    const auto shown = [&] {
        QCoreApplication::processEvents();
        return list->viewport()->grab(row).toImage();
    };
    // Worked out anew at each call from the present width and the present state of the switch, so
    // the same lambda serves before and after each change.
    const auto expected = [&] {
        return FileListDelegate::DisplayText(QString::fromStdString(path), list->font(),
                                             list->viewport()->width(),
                                             form.AppSettings.DspFnamOnly);
    };

    w.Child<QSplitter>("Splitter2")->setSizes({400, 200});
    // Makes sure the path really fits at this width. Otherwise the comparison of the pictures
    // would not cover the case of the unshortened text.
    QCOMPARE(expected(), QString::fromStdString(path));
    QCOMPARE(shown(), drawnAs(expected()));

    w.Child<QSplitter>("Splitter2")->setSizes({140, 460});
    QVERIFY(expected().startsWith(QLatin1String("/...")));
    QCOMPARE(shown(), drawnAs(expected()));

    // Ticked in the settings dialog: the lists change while it is open.
    QTimer::singleShot(0, &form2, [&] {
        // Runs inside the dialog's own event loop. The lists must change on the click itself,
        // before the dialog is closed. Closing it here is what lets the N5Click() below return.
        form2.findChild<QCheckBox*>(QStringLiteral("CB_DSP_FNAM_ONLY"))->click();
        QCOMPARE(expected(), QStringLiteral("main.c"));
        QCOMPARE(shown(), drawnAs(QStringLiteral("main.c")));
        form2.close();
    });
    // Returns only after the dialog is closed, which is why the steps above were queued
    // beforehand.
    form.N5Click();
    QVERIFY(form.AppSettings.DspFnamOnly);
}

void MainWindowTest::projectCommandsUpdateListsAndStatusBar() {
    WindowFixture w;
    const std::string project = WriteProject(w.root, "prj1.prj", {"/src/one.c", "/src/two.c"});
    TForm1& form = w.Create();
    w.Show();
    auto* list = w.Child<FileListBox>("ListBox1");
    auto* status = w.Child<StatusBarPanels>("StatusBar1");
    auto* pane = w.Child<ResultPaneEdit>("RichEdit1");
    // Gives the pane something to lose, so that the empty pane after the opening shows it was
    // cleared.
    pane->AppendText("old output\n");

    w.files.Answer(project);
    w.Child<QAction>("O1")->trigger();
    QCOMPARE(Rows(list), (QStringList{"/src/one.c", "/src/two.c"}));
    QCOMPARE(status->PanelText(1), QString::fromStdString(project));
    QCOMPARE(pane->toPlainText(), QString());
    QCOMPARE(w.user.Notices().back(), project + " を読み込みました");
    QCOMPARE(w.files.requests.back().title, std::string("プロジェクトファイルの読み込み"));

    const std::string copy = w.root.file("copy.prj");
    w.files.Answer(copy);
    w.Child<QAction>("N3")->trigger();
    QVERIFY(std::filesystem::exists(copy));
    QCOMPARE(status->PanelText(1), QString::fromStdString(copy));
    // The save dialog proposes the path of the project that is open; the status bar then names the
    // file chosen instead.
    QCOMPARE(w.files.requests.back().fileName, project);

    // Unsaved changes: new asks the close sequence's save question first.
    form.ProjectData.Modified = 1;
    w.user.Answer(false);  // not saved
    w.Child<QAction>("N1")->trigger();
    // The queued answer is used up, so the question was asked; together with the empty
    // `unscripted` this shows it was the only one. After No, no file dialog answer is needed
    // either.
    QVERIFY(w.user.answers.empty());
    QVERIFY(w.user.unscripted.empty());
    QCOMPARE(Rows(list), QStringList{});
    QCOMPARE(status->PanelText(1), QString());
    QCOMPARE(form.ProjectData.Modified, 0);
}

void MainWindowTest::menuCommandsReachTheirDialogsAndCommands() {
    WindowFixture w;
    TForm1& form = w.Create();
    TForm2 form2(form.AppSettings, form.ProjectData, w.files, &form);
    TForm3 form3(form.ProjectData, w.user, w.files, &form);
    form.AttachDialogs(&form2, &form3);
    w.Show();
    auto* pane = w.Child<ResultPaneEdit>("RichEdit1");
    const auto trigger = [&](const char* name) { w.Child<QAction>(name)->trigger(); };

    // The settings dialog opens on the page of its menu entry; the make
    // options dialog opens too.
    const struct {
        // Three menu entries share one dialog and differ in the page it opens on. As the same
        // object is used each time, a page left over from the previous entry would be found out.
        const char* item;
        QDialog* dialog;
        int page;
    } dialogs[] = {{"E1", &form2, 0}, {"C1", &form2, 1}, {"N5", &form2, 2}, {"M1", &form3, 0}};
    for (const auto& d : dialogs) {
        // -1 is not the index of a page, so a dialog that did not open fails the check, even where
        // page 0 is expected.
        int shownPage = -1;
        QTimer::singleShot(0, d.dialog, [&] {
            shownPage =
                d.dialog->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentIndex();
            d.dialog->close();
        });
        trigger(d.item);
        QVERIFY2(shownPage == d.page, d.item);
    }

    // Help: the built-in text of Memo2 in the pane, then a beep.
    pane->AppendText("build output\n");
    const int beeps = w.user.Beeps();
    trigger("H1");
    QCOMPARE(pane->toPlainText(), w.Child<QPlainTextEdit>("Memo2")->toPlainText());
    // Two empty texts would be equal as well, so the comparison above counts only if there is help
    // text at all.
    QVERIFY(!pane->toPlainText().isEmpty());
    QCOMPARE(w.user.Beeps(), beeps + 1);

    // Select all and copy, from the pane's popup menu.
    trigger("SelectAll");
    // selectedText() holds U+2029 where the plain text has a line feed, so the lengths are
    // compared and not the texts.
    QCOMPARE(pane->textCursor().selectedText().size(), pane->toPlainText().size());
    // Narrows the selection to one line. It contains no line break, so the clipboard can be
    // compared with the selected text directly.
    pane->SelectLine(0);
    trigger("Copy");
    QCOMPARE(QGuiApplication::clipboard()->text(), pane->textCursor().selectedText());
    trigger("Find1");
    // Unlike the dialogs above, this one does not hold up trigger(): the test goes on while it is
    // open and closes it itself.
    QTRY_VERIFY(form.findChild<FindDialog*>()->isVisible());
    form.findChild<FindDialog*>()->close();

    // The result font replaces the diagnostics' underline with its own style;
    // the background colour; the list font size.
    pane->UnderlineLine(0);
    QFont chosen = pane->font();
    chosen.setPointSize(14);
    chosen.setItalic(true);
    w.choosers.resultFont = TextFont{chosen, QColor(255, 255, 0)};
    trigger("N4");
    QCOMPARE(pane->font().pointSize(), 14);
    QVERIFY(pane->font().italic());
    QVERIFY(!pane->LineUnderlined(0));
    w.choosers.color = QColor(0, 0, 128);
    trigger("B1");
    QCOMPARE(pane->palette().color(QPalette::Base), QColor(0, 0, 128));
    w.choosers.fontSize = 11;
    trigger("N6");
    QCOMPARE(w.Child<QListView>("ListBox2")->font().pointSize(), 11);

    // The project folder in the file browser: the home folder without a project.
    trigger("P1");
    QCOMPARE(w.starter.starts.size(), std::size_t(1));
    QCOMPARE(w.starter.starts[0].program, std::string("xdg-open"));
    QCOMPARE(w.starter.starts[0].args, std::vector<std::string>{QDir::homePath().toStdString()});
    // The blank must not split the path: the folder goes to the program as one argument, without
    // quotes, and without the name of the project file.
    form.ProjectData.ProjectFile = "/projects/with blank/p.prj";
    trigger("P1");
    QCOMPARE(w.starter.starts[1].args, std::vector<std::string>{"/projects/with blank"});

    // Cleanup of a project that has no file yet asks for a save first.
    form.ProjectData.ProjectFile.clear();
    trigger("D1");
    QCOMPARE(w.user.Notices().back(), std::string(kCleanupNeedsSavedProject));
    QVERIFY(w.user.unscripted.empty());
}

// The application object must exist before any widget does. qExec() returns the number of failed
// tests, so the program's exit code is 0 when every test has passed.
int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

void MainWindowTest::dialogsAreMadeAfterTheFirstPaintOrWhenOpened() {
    // Finds a dialog by its object name among the window's descendants and gives null while it has
    // not been made, so the result also serves as the test for its existence.
    const auto dialogOf = [](TForm1& form, const char* name) {
        return form.findChild<QDialog*>(QString::fromLatin1(name));
    };
    {
        // Not before the window has been painted; then both, in the window.
        WindowFixture w;
        TForm1& form = w.Create();
        const MainDialogs dialogs(form, w.user, w.files);
        // The window exists but is not shown. Handling events must not be enough to make the
        // dialogs; the first paint is what they wait for.
        QCoreApplication::processEvents();
        QVERIFY(!dialogOf(form, "Form2"));
        QVERIFY(!dialogOf(form, "Form3"));
        w.Show();
        QTRY_VERIFY(dialogOf(form, "Form2") && dialogOf(form, "Form3"));
        QVERIFY(!dialogOf(form, "Form2")->isVisible());
        // Attached: the menu opens the one made.
        bool opened = false;
        // Queued before the menu command because the dialog holds up trigger() until it is closed,
        // and it is closed in here.
        QTimer::singleShot(0, &form, [&] {
            opened = dialogOf(form, "Form3")->isVisible();
            dialogOf(form, "Form3")->close();
        });
        w.Child<QAction>("M1")->trigger();
        QVERIFY(opened);
    }
    for (const char* item : {"E1", "C1", "N5", "M1"}) {
        // A command before the first paint makes them at once and opens its
        // dialog, on the settings as read.
        WindowFixture w("[Setting]\r\nEditorPath=/opt/editor/bin/ed\r\n");
        TForm1& form = w.Create();
        const MainDialogs dialogs(form, w.user, w.files);
        const char* name = std::string(item) == "M1" ? "Form3" : "Form2";
        QString shownPath;
        bool opened = false;
        QTimer::singleShot(0, &form, [&] {
            QDialog* dialog = dialogOf(form, name);
            opened = dialog && dialog->isVisible();
            // Looked up from the window, whichever dialog is open. The stored editor path is
            // expected even for the command that opens Form3, which shows that the dialogs are
            // filled from the settings when they are made.
            if (auto* path = form.findChild<QLineEdit*>(QStringLiteral("Edit3")))
                shownPath = path->text();
            // Without a dialog `opened` stays false and the check below names the command that
            // failed; calling close() on null would end the whole run instead.
            if (dialog) dialog->close();
        });
        w.Child<QAction>(item)->trigger();
        QVERIFY2(opened, item);
        QCOMPARE(shownPath, QStringLiteral("/opt/editor/bin/ed"));
        QVERIFY(dialogOf(form, "Form2") && dialogOf(form, "Form3"));
    }
}

#include "MainWindowTest.moc"
