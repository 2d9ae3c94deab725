// The controls of the main window, named as the form names them.
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "app/FileListBox.h"
#include "app/FileListDelegate.h"
#include "app/FileListModel.h"
#include "app/OliveSplitter.h"
#include "app/ResultPaneEdit.h"
#include "app/StatusBarPanels.h"
#include "app/TForm1.h"
#include "widgets/FormHelpers.h"

namespace kobaru {
namespace {

// The line width follows the shadow. A plain panel gets width 0, so its contents reach its very
// edge, while a sunken one loses 1 pixel on each side. Heights set on a panel include that frame.
QFrame* Panel(const char* name, QFrame::Shadow shadow = QFrame::Plain) {
    auto* panel = Named<QFrame>(name);
    panel->setFrameStyle(QFrame::Panel | shadow);
    panel->setLineWidth(shadow == QFrame::Plain ? 0 : 1);
    return panel;
}

// The height is fixed whatever the font: the sunken frame takes 1 pixel above and below, so 16 of
// the 18 remain for the caption, and a taller font would be cut.
QLabel* Heading(const char* name, const char* caption) {
    auto* label = Named<QLabel>(name, QString::fromUtf8(caption));
    label->setFixedHeight(18);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

// The Ignored policy leaves the caption widths out of the reckoning, so the two buttons share the
// row equally and neither keeps the pane from being narrowed. The panel is plain, so the buttons
// fill the whole of the given height.
QFrame* ButtonRow(const char* name, int height, QPushButton* left, QPushButton* right) {
    auto* row = Panel(name);
    row->setFixedHeight(height);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QPushButton* button : {left, right}) {
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    return row;
}

// The layout installs itself on its owner, which must not have one yet, and the widgets added to
// it later become the owner's children. Call it once for each owner.
QVBoxLayout* Stack(QWidget* owner) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

}  // namespace

// The order of the steps matters. Splitter2 must exist before BuildLeftPane, which puts the pane
// into it; the lists must exist before they get models and delegates; and ConnectControls comes
// last, since it needs the buttons, lists, splitters and result pane as senders.
void TForm1::BuildControls() {
    // Each control is made inside the window, so that it measures its text
    // in the window's font from the start: a measure in the application's
    // font first would cost a search of the fonts for the Japanese captions.
    auto* central = Named<QWidget>("ClientArea", this);
    auto* column = Stack(central);

    // Of the 3 pixels of height the sunken frame takes 1 at the top and 1 at the bottom, which
    // leaves a line of 1 pixel inside.
    Panel1 = Panel("Panel1", QFrame::Sunken);
    Panel1->setFixedHeight(3);
    column->addWidget(Panel1);
    Memo2 = Named<QPlainTextEdit>("Memo2", Panel1);
    Memo2->setReadOnly(true);
    // Its text goes in once the window has first been painted (FillMemo2):
    // a hidden control need not hold up the start.
    Memo2->hide();

    Splitter2 = Named<OliveSplitter>("Splitter2", Qt::Horizontal);
    column->addWidget(Splitter2, 1);

    // The pane is already in Splitter2 when this returns, at index 0, because RichEdit1 is added
    // only afterwards. The stretch factors below count on that order.
    Panel2 = BuildLeftPane();

    RichEdit1 = new ResultPaneEdit(Splitter2);
    RichEdit1->setMinimumWidth(131);
    // With this policy the control shows no menu of its own but emits customContextMenuRequested,
    // which ConnectControls answers with PopupMenu1.
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    Splitter2->addWidget(RichEdit1);
    // The left pane keeps its width when the window grows, and the result pane takes the gain: a
    // window 100 pixels wider gives RichEdit1 all 100. A factor set for an index not yet filled
    // would have no effect.
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);

    setCentralWidget(central);
    StatusBar1 = new StatusBarPanels(this);
    setStatusBar(StatusBar1);

    // A view does not take ownership of the model set on it, so the window is passed along with
    // each list.
    srcModel_ = new FileListModel(ProjectData.SrcFiles, this);
    editModel_ = new FileListModel(ProjectData.EditFiles, this);
    ListBox1->setModel(srcModel_);
    ListBox2->setModel(editModel_);
    // Each list gets a delegate of its own, as Qt advises against sharing one between views. Both
    // start from the same DspFnamOnly setting.
    srcDelegate_ = new FileListDelegate(AppSettings.DspFnamOnly, ListBox1);
    editDelegate_ = new FileListDelegate(AppSettings.DspFnamOnly, ListBox2);
    ListBox1->setItemDelegate(srcDelegate_);
    ListBox2->setItemDelegate(editDelegate_);

    BuildMenus();

    ConnectControls();
}

// The left pane: the make strip, then the source list and the edit list
// under each other, split by an olive bar.
QFrame* TForm1::BuildLeftPane() {
    auto* pane = Panel("Panel2");
    Splitter2->addWidget(pane);
    pane->setMinimumWidth(131);
    auto* left = Stack(pane);

    Panel5 = Panel("Panel5", QFrame::Sunken);
    // The frame and the layout's margins take 1 pixel each on every side, so the buttons are left
    // 25 - 2 - 2 = 21 pixels of height.
    Panel5->setFixedHeight(25);
    Button1 = Named<QPushButton>("Button1", QStringLiteral("メイク"));
    StopButton = Named<QPushButton>("StopButton", QStringLiteral("中止"));
    // The button starts disabled, as StopItem does in BuildMenus. Both lead to StopClick, so a
    // change of state has to reach the two of them.
    StopButton->setEnabled(false);
    StopButton->setToolTip(QStringLiteral("メイクの中止 (Esc)"));
    auto* strip = new QHBoxLayout(Panel5);
    strip->setContentsMargins(1, 1, 1, 1);
    strip->setSpacing(1);
    // The stretch is 2 to 1. At the pane's minimum width of 131, frame, margins and spacing take 5
    // pixels, and the remaining 126 split into 84 and 42 as long as both captions fit.
    strip->addWidget(Button1, 2);
    strip->addWidget(StopButton, 1);
    left->addWidget(Panel5);

    Splitter1 = Named<OliveSplitter>("Splitter1", Qt::Vertical);
    left->addWidget(Splitter1, 1);

    Panel3 = Panel("Panel3");
    Splitter1->addWidget(Panel3);
    // At this minimum the heading's 18 and the button row's 22 pixels leave 18 for the list, so
    // the splitter cannot squeeze the list away. The edit pane, with a row of 23, keeps 17.
    Panel3->setMinimumHeight(58);
    auto* source = Stack(Panel3);
    StaticText2 = Heading("StaticText2", "コンパイルするファイル");
    Button2 = Named<QPushButton>("Button2", QStringLiteral("登録"));
    Button3 = Named<QPushButton>("Button3", QStringLiteral("削除"));
    Panel6 = ButtonRow("Panel6", 22, Button2, Button3);
    ListBox1 = new FileListBox(QStringLiteral("ListBox1"));
    source->addWidget(StaticText2);
    source->addWidget(Panel6);
    source->addWidget(ListBox1, 1);

    Panel4 = Panel("Panel4");
    Splitter1->addWidget(Panel4);
    Panel4->setMinimumHeight(58);
    auto* edit = Stack(Panel4);
    StaticText1 = Heading("StaticText1", "その他の編集ファイル");
    Button4 = Named<QPushButton>("Button4", QStringLiteral("登録"));
    Button5 = Named<QPushButton>("Button5", QStringLiteral("削除"));
    Panel7 = ButtonRow("Panel7", 23, Button4, Button5);
    ListBox2 = new FileListBox(QStringLiteral("ListBox2"));
    edit->addWidget(StaticText1);
    edit->addWidget(Panel7);
    edit->addWidget(ListBox2, 1);

    // The source pane keeps its height when the window grows; the edit pane
    // takes the rest.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    return pane;
}

// Handlers are bound by member pointer, so a wrong signature fails to compile. The controls must
// exist by now, as a connection from a null sender is refused.
void TForm1::ConnectControls() {
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(StopButton, &QPushButton::clicked, this, &TForm1::StopClick);
    // A click or a key that moves the caret ends the wait for F4 to visit
    // the diagnostic the last make selected.
    connect(RichEdit1, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { firstDiagnosticPending_ = false; });
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(ListBox1, &FileListBox::entryDropped, this, &TForm1::ListBox1DragDrop);
    connect(ListBox2, &FileListBox::entryDropped, this, &TForm1::ListBox2DragDrop);
    connect(ListBox1, &FileListBox::doubleClickedList, this, &TForm1::ListBox1DblClick);
    connect(ListBox2, &FileListBox::doubleClickedList, this, &TForm1::ListBox2DblClick);
    connect(Splitter1, &QSplitter::splitterMoved, this, &TForm1::Splitter1Moved);
    connect(Splitter2, &QSplitter::splitterMoved, this, &TForm1::Splitter2Moved);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A scroll area reports the point in its viewport's coordinates, so the viewport must do
        // the mapping; mapping through RichEdit1 itself would shift the menu by the frame.
        // PopupMenu1 is read only when the request arrives.
        PopupMenu1->popup(RichEdit1->viewport()->mapToGlobal(at));
    });
}

// The action belongs to the menu and is returned so that the caller can add a shortcut or keep it.
// The handler takes no argument, so the checked flag of triggered is dropped; it runs for a click
// and for a shortcut alike.
QAction* TForm1::MenuItem(QMenu* menu, const char* name, const char* caption,
                          void (TForm1::*handler)()) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
}

// The letter after the ampersand must stay unique within its menu, since a letter shared by two
// items only moves between them instead of running one.
void TForm1::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const auto item = [this](QMenu* menu, const char* name, const char* caption,
                             void (TForm1::*handler)()) {
        return MenuItem(menu, name, caption, handler);
    };

    QMenu* project = bar->addMenu(QStringLiteral("プロジェクト (&P)"));
    project->setObjectName(QStringLiteral("ProjectMenu"));
    item(project, "N1", "新規プロジェクト (&N)", &TForm1::N1Click);
    item(project, "O1", "既存のプロジェクトを開く (&O)", &TForm1::O1Click);
    item(project, "N3", "プロジェクトの保存 (&S)", &TForm1::N3Click);
    project->addSeparator();
    item(project, "M1", "メイクオプションの設定 (&M)", &TForm1::M1Click);
    project->addSeparator();
    item(project, "P1", "プロジェクトフォルダを開く (&P)", &TForm1::P1Click);
    item(project, "D1", "プロジェクトフォルダの不要ファイル削除 (&D)", &TForm1::D1Click);
    project->addSeparator();
    item(project, "syuuryou1", "終了 (&E)", &TForm1::syuuryou1Click);

    QMenu* make = bar->addMenu(QStringLiteral("メイク (&M)"));
    make->setObjectName(QStringLiteral("MakeMenu"));
    // This uses the same handler as Button1, so the button, the menu and Ctrl+B start a make by
    // one path.
    item(make, "MakeItem", "メイク (&M)", &TForm1::Button1Click)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // Ctrl+F5 runs without the debugger, as in common IDEs; F5 is left to it.
    // Its access key is X (execute): R is the previous error line's.
    item(make, "RunItem", "実行 (&X)", &TForm1::RunClick)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
    // The action is kept in a member because its enabled state has to change later. While it is
    // disabled its shortcut does not fire, and Esc goes to the control that has the focus.
    StopItem = item(make, "StopItem", "メイクの中止 (&T)", &TForm1::StopClick);
    StopItem->setShortcut(QKeySequence(Qt::Key_Escape));
    StopItem->setEnabled(false);
    make->addSeparator();
    item(make, "NextDiagnostic", "次のエラー行へ (&N)", &TForm1::NextDiagnosticClick)
        ->setShortcut(QKeySequence(Qt::Key_F4));
    item(make, "PreviousDiagnostic", "前のエラー行へ (&R)", &TForm1::PreviousDiagnosticClick)
        ->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4));

    // The bar shows menus in the order they are added, so the place of this call counts.
    BuildDebugMenu();

    QMenu* common = bar->addMenu(QStringLiteral("共通設定 (&S)"));
    common->setObjectName(QStringLiteral("SettingMenu"));
    item(common, "E1", "使用するエディタの設定 (&E)", &TForm1::E1Click);
    item(common, "C1", "コンパイラ・パスの設定 (&C)", &TForm1::C1Click);
    item(common, "N5", "その他の設定 (&O)", &TForm1::N5Click);
    common->addSeparator();
    item(common, "N4", "結果表示枠のフォント (&F)", &TForm1::N4Click);
    item(common, "B1", "結果表示枠の背景色 (&B)", &TForm1::B1Click);
    item(common, "N6", "ファイル登録枠のフォント (&T)", &TForm1::N6Click);

    QMenu* help = bar->addMenu(QStringLiteral("ヘルプ (&H)"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    item(help, "H1", "ヘルプの表示 (&H)", &TForm1::H1Click);

    // This menu is not on the bar; it opens from the context menu request of RichEdit1.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* find = item(PopupMenu1, "Find1", "検索 (&F)", &TForm1::Find1Click);
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // The popup menu is not part of the window: the key works through the
    // window itself.
    addAction(find);
    // Neither this item nor the next sets a shortcut: a QPlainTextEdit has its own key bindings
    // for copying and selecting all.
    item(PopupMenu1, "Copy", "コピー (&C)", &TForm1::CopyClick);
    item(PopupMenu1, "SelectAll", "すべて選択 (&A)", &TForm1::SelectAllClick);
}

}  // namespace kobaru
