// The main window's life: creation, first show, resizing and closing, and
// the settings applied to and taken back from its controls.
#include "app/TForm1.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <utility>

#include "app/AppIcon.h"
#include "app/FileListBox.h"
#include "app/FileListDelegate.h"
#include "app/FileListModel.h"
#include "app/ResultPaneEdit.h"
#include "app/StatusBarPanels.h"
#include "dialogs/Choosers.h"
#include "dialogs/FindDialog.h"
#include "dialogs/ResultPaneTools.h"
#include "dialogs/TForm2.h"
#include "help/HelpText.h"
#include "project/CloseSequence.h"
#include "project/StartupProject.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRules.h"
#include "text/PathRules.h"
#include "widgets/ColorRef.h"
#include "widgets/ErrorGuard.h"
#include "widgets/QtEventPump.h"
#include "widgets/WindowFonts.h"

namespace kobaru {
namespace {

// How long the window must rest after a user's move or resize before the
// minimum size is enforced: the end of the drag, as far as we can tell.
constexpr int kSizeMoveQuietMs = 300;

}  // namespace

TForm1::TForm1(TForm1Ports ports, std::string executablePath, QWidget* parent)
    : TForm1(ports, std::move(executablePath), std::nullopt, parent) {}

TForm1::TForm1(TForm1Ports ports, std::string executablePath,
               std::optional<std::string> namedProject, QWidget* parent)
    : QMainWindow(parent),
      ports_(ports),
      executablePath_(std::move(executablePath)),
      namedProject_(std::move(namedProject)) {
    setObjectName(QStringLiteral("Form1"));
    if (!ports_.choosers) {
        ownChoosers_ = std::make_unique<QtFontColorChoosers>(this);
        ports_.choosers = ownChoosers_.get();
    }
    pump_ = std::make_unique<QtEventPump>([this] { RichEdit1->Flush(); });
    // The stored result font's name is drawn by the project's faces.
    InstallFontSubstitutions();
    // Asked for by the faces that draw it: the same look on every machine,
    // without a search of the fonts for stand-ins at the start.
    setFont(WindowFont());
    setWindowIcon(QIcon(QPixmap(kKobaruIconXpm)));
    BuildControls();
    BuildDebugView();
    // The window takes any size it is given; the minimum is enforced only
    // after the user's own moves and resizes.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(0, 0);
    paneTools_ = std::make_unique<ResultPaneTools>(RichEdit1, *ports_.choosers);
    findDialog_ = new FindDialog(RichEdit1, this);

    sizeMoveQuiet_ = new QTimer(this);
    sizeMoveQuiet_->setObjectName(QStringLiteral("SizeMoveQuiet"));
    sizeMoveQuiet_->setSingleShot(true);
    sizeMoveQuiet_->setInterval(kSizeMoveQuietMs);
    connect(sizeMoveQuiet_, &QTimer::timeout, this, &TForm1::EnforceMinimumSize);

    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    setWindowTitle(QStringLiteral(" Kobaru  Ver.0.23"));
    // The pane's text has no length limit to set here.
    SettingsPath = SettingsPathFor(executablePath_);
    LoadSettings(SettingsPath);
    DetectCompiler(SettingsPath, AppSettings);
}

void TForm1::AttachDialogs(TForm2* form2, TForm3* form3) {
    form2_ = form2;
    form3_ = form3;
    // The names-only switch redraws both lists while the dialog is still open.
    connect(form2_, &TForm2::displayNameOnlyChanged, this, &TForm1::FormResize);
    connect(form2_, &TForm2::settingsStored, RichEdit1, [this] {
        RichEdit1->SetSeverityColours(AppSettings.SeverityColors);
        RichEdit1->setFocus();
    });
}

// ---- settings ----------------------------------------------------------

void TForm1::LoadSettings(const std::string& path) {
    const SettingsFileValues values = ReadSettingsFile(path);
    AppSettings = values.Settings;

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const MainWindowPlacement place = PlaceMainWindow(AppSettings, screen.width(), screen.height());
    centreOnFirstShow_ = place.Centre;
    SetOwnGeometry(QRect(place.Left, place.Top, place.Width, place.Height));

    // Pane sizes: the splitters share out what is left to the other side.
    leftPaneWidth_ = AppSettings.SWidth;
    Splitter2->setSizes({leftPaneWidth_, std::max(0, place.Width - leftPaneWidth_)});
    sourcePaneHeight_ = StaticText2->height() + Panel6->height() + AppSettings.SHeight;
    Splitter1->setSizes({sourcePaneHeight_, std::max(0, place.Height - sourcePaneHeight_)});

    QPalette palette = RichEdit1->palette();
    palette.setColor(QPalette::Base, FromColorRef(AppSettings.BColor));
    palette.setColor(QPalette::Text, FromColorRef(AppSettings.Color));
    RichEdit1->setPalette(palette);
    // A stored face this machine lacks is drawn by the fixed-pitch faces.
    QFont font;
    font.setFamilies(QStringList{QString::fromStdString(AppSettings.Name)} + FixedPitchFaces());
    font.setPointSize(AppSettings.Size);
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(AppSettings.Bold);
    font.setItalic(AppSettings.Italic);
    font.setUnderline(AppSettings.Underline);
    font.setStrikeOut(AppSettings.StrikeOut);
    RichEdit1->setFont(font);
    loadedResultFont_ = RichEdit1->font();
    RichEdit1->SetSeverityColours(AppSettings.SeverityColors);

    ApplyListFontSize(AppSettings.SizeLB);
    loadedListPointSize_ = ListBox1->font().pointSize();

    ProjectData.ProjectFile = values.ProjectFile;
    OpenProjectAtStartup(ProjectData, namedProject_, AppSettings.CompilerPath,
                         FolderPart(executablePath_), ports_.user, *StatusBar1, *RichEdit1);
    SyncLists();
}

void TForm1::SaveSettings(const std::string& path) {
    AppSettings.Top = y();
    AppSettings.Left = x();
    AppSettings.Width = width();
    AppSettings.Height = height();
    AppSettings.SHeight = sourcePaneHeight_ - StaticText2->height() - Panel6->height();
    AppSettings.SWidth = leftPaneWidth_;

    const QFont font = RichEdit1->font();
    const QPalette palette = RichEdit1->palette();
    AppSettings.BColor = ToColorRef(palette.color(QPalette::Base));
    AppSettings.Name = font.family().toStdString();
    AppSettings.Color = ToColorRef(palette.color(QPalette::Text));
    // A size the font could not take (0 or below) stays as stored unless the
    // user has chosen a font since.
    if (font != loadedResultFont_) AppSettings.Size = font.pointSize();
    AppSettings.Bold = font.bold();
    AppSettings.Italic = font.italic();
    AppSettings.Underline = font.underline();
    AppSettings.StrikeOut = font.strikeOut();
    if (ListBox1->font().pointSize() != loadedListPointSize_)
        AppSettings.SizeLB = ListBox1->font().pointSize();

    WriteSettingsFile(path, AppSettings, ProjectData.ProjectFile);
}

void TForm1::ApplyListFontSize(int size) {
    for (FileListBox* list : {ListBox1, ListBox2}) {
        QFont font = list->font();
        font.setPointSize(size);
        list->setFont(font);
    }
    const int height = ListItemHeight(size, ListBox1->logicalDpiY());
    srcDelegate_->SetItemHeight(height);
    editDelegate_->SetItemHeight(height);
    for (FileListBox* list : {ListBox1, ListBox2}) {
        list->doItemsLayout();
        list->viewport()->repaint();
    }
}

// ---- show, resize, move ------------------------------------------------

void TForm1::SetOwnGeometry(const QRect& frame) {
    ownGeometry_ = frame;
    move(frame.topLeft());
    resize(frame.size());
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TForm1::FormShow() {
    if (centreOnFirstShow_) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize frame = frameGeometry().size();
        SetOwnGeometry(QRect(screen.x() + (screen.width() - frame.width()) / 2,
                             screen.y() + (screen.height() - frame.height()) / 2, width(),
                             height()));
    }
    // ResultPaneHook: double-clicks reach the pane's viewport.
    RichEdit1->viewport()->installEventFilter(this);
}

void TForm1::MakeDialogsWhenNeeded(std::function<void()> make) { makeDialogs_ = std::move(make); }

void TForm1::MakeDialogsNow() {
    if (!makeDialogs_) return;
    std::exchange(makeDialogs_, {})();
}

void TForm1::AfterFirstPaint() {
    FillMemo2();
    RunGuarded(ports_.user, [this] { MakeDialogsNow(); });
}

void TForm1::FillMemo2() {
    if (Memo2->document()->isEmpty())
        Memo2->setPlainText(QString::fromStdString(BuiltInHelpText()));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RichEdit1->viewport() && event->type() == QEvent::Paint &&
        (Memo2->document()->isEmpty() || makeDialogs_))
        QMetaObject::invokeMethod(this, &TForm1::AfterFirstPaint, Qt::QueuedConnection);
    if (watched == RichEdit1->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The first click of the double-click has put the caret on the line;
        // the pane then selects the word as always.
        RunCommand(WindowCommand::JumpToDiagnostic, [this] { JumpToDiagnostic(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (event->spontaneous() && size() != ownGeometry_.size()) sizeMoveQuiet_->start();
    FormResize();
}

void TForm1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (event->spontaneous() && pos() != ownGeometry_.topLeft()) sizeMoveQuiet_->start();
}

void TForm1::DrawEntries(FileListBox* list) { list->viewport()->repaint(); }

void TForm1::FormResize() {
    if (Panel3->height() != sourcePaneHeight_) {
        const int room = Splitter1->height() - Splitter1->handleWidth();
        Splitter1->setSizes({sourcePaneHeight_, std::max(0, room - sourcePaneHeight_)});
    }
    if (Panel2->width() != leftPaneWidth_) {
        const int room = Splitter2->width() - Splitter2->handleWidth();
        Splitter2->setSizes({leftPaneWidth_, std::max(0, room - leftPaneWidth_)});
    }
    DrawEntries(ListBox1);
    DrawEntries(ListBox2);
}

void TForm1::Splitter1Moved() {
    sourcePaneHeight_ = Panel3->height();
    FormResize();
}

void TForm1::Splitter2Moved() {
    leftPaneWidth_ = Panel2->width();
    FormResize();
}

void TForm1::ResizeOwn(const QSize& size) {
    // Only the size: moving to pos() would place the window's inner corner
    // where its frame's corner was under a window manager, shifting it up
    // by the title bar at every snap.
    ownGeometry_ = QRect(pos(), size);
    resize(size);
}

void TForm1::EnforceMinimumSize() {
    if (width() < 400) ResizeOwn(QSize(400, height()));
    if (RichEdit1->width() < 150) {
        leftPaneWidth_ = width() - 150;
        Splitter2->setSizes({leftPaneWidth_, std::max(0, Splitter2->width() - leftPaneWidth_)});
    }
    const int needed = Panel5->height() + sourcePaneHeight_ + 140;
    if (height() < needed) ResizeOwn(QSize(width(), needed));
    ownGeometry_ = QRect(pos(), size());
}

// ---- close ------------------------------------------------------------

bool TForm1::FormCloseQuery() {
    return kobaru::FormCloseQuery(
        ProjectData, ports_.user,
        {[this] { return SaveProjectAs(); }, [this] { SaveSettings(SettingsPath); }});
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (closeConfirmed_) {
        // Already confirmed and written during a make: no second question.
        if (Make.Running)
            event->ignore();
        else
            event->accept();
        return;
    }
    bool mayClose = false;
    RunCommand(WindowCommand::Exit, [&] { mayClose = FormCloseQuery(); });
    if (mayClose && Make.Running) {
        // The settings are written; the window stays until the make is done,
        // or until a debug session that waits for its program has ended.
        closeConfirmed_ = true;
        mayClose = false;
        if (debug_->Busy()) debug_->End();
    }
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

}  // namespace kobaru
