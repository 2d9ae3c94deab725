/*
 * Shows a project's make options on three tabbed pages and writes them back whenever the dialog
 * closes. Construction builds the pages, connects their signals and fills the controls; each later
 * opening fills them again before running modally. The options travel from project_.Options
 * through a TMakeOptionsForm into the controls and back by the same form, with libraries_ holding
 * the library list in between. The methods share two flags: optChanged_ records edits to options
 * and subcommand files, and filling_ keeps loading from counting as an edit. Library changes
 * bypass optChanged_ and hand project_.Modified straight to the list helpers.
 */
#include "dialogs/TForm3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "lists/ListOperations.h"
#include "platform/FileSystem.h"
#include "ports/ErrorGuard.h"
#include "project/MakeOptionsForm.h"
#include "text/PreviewText.h"
#include "widgets/FormHelpers.h"
#include "widgets/FormLayouts.h"
#include "widgets/WindowFonts.h"
#include "widgets/WindowHints.h"

namespace kobaru {

namespace {

QComboBox* DropDown(const char* name, const std::vector<std::string>& entries) {
    auto* combo = Named<QComboBox>(name);
    // Must come before the completer is touched: a combo box has a completer only while it is
    // editable.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);  // typed text is a value, not a new entry
    // Return would otherwise replace "ASMCODE" by the entry "asmcode"; a
    // typed text is kept exactly as typed.
    combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
    combo->setMaxVisibleItems(20);
    for (const auto& entry : entries) combo->addItem(Q(entry));
    return combo;
}

// Shows `text` in a drop-down field, with its entry selected when it has one.
void SetFieldText(QComboBox* combo, const std::vector<std::string>& entries,
                  const std::string& text) {
    // Selecting an index rewrites the edit text, so the index goes first and the exact text last.
    // In the other order the stored spelling would give way to the entry's own.
    combo->setCurrentIndex(EntryIndexOfText(entries, text));
    combo->setEditText(Q(text));
}

// For options kept as an index rather than as text: the index is turned into its entry's text and
// shown the same way.
void SetFieldIndex(QComboBox* combo, const std::vector<std::string>& entries, int index) {
    SetFieldText(combo, entries, EntryTextOfIndex(entries, index));
}

// Goes by the visible text, not currentIndex(), because typing into the field does not by itself
// move the current index.
int FieldIndex(const QComboBox* combo, const std::vector<std::string>& entries) {
    return EntryIndexOfText(entries, S(combo->currentText()));
}

}  // namespace

// The project, port and file dialogs are held by reference and must outlive the dialog. The main
// window becomes the Qt parent and so deletes the dialog with itself.
TForm3::TForm3(TProjectData& project, IUserPort& port, IFileDialogs& fileDialogs,
               QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      project_(project),
      port_(port),
      fileDialogs_(fileDialogs),
      mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("Form3"));
    setFont(WindowFont());
    // FormCreate uses the controls made here, so this call comes first. The signals are already
    // connected when the first filling runs, which is why filling_ is needed even then.
    BuildControls();
    FormCreate();
}

void TForm3::BuildControls() {
    PageControl1 = Named<QTabWidget>("PageControl1", this);
    // Every caption shows in full: the tab bar takes the width it needs
    // instead of hiding captions behind scroll arrows.
    PageControl1->tabBar()->setUsesScrollButtons(false);
    PageControl1->tabBar()->setElideMode(Qt::ElideNone);
    // The pages are built here, before the connections below, which use the control pointers that
    // the Build functions set.
    PageControl1->addTab(BuildCompilerPage(), QStringLiteral("コンパイラ・オプション"));
    PageControl1->addTab(BuildAssemblerPage(), QStringLiteral("アセンブラ・オプション"));
    PageControl1->addTab(BuildLinkerPage(), QStringLiteral("リンカ・オプション"));

    PB_OK = Named<QPushButton>("PB_OK", QStringLiteral("OK"));
    // Return presses OK unless another button takes it.
    PB_OK->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(RowAtRight({PB_OK}));
    layout->addWidget(PageControl1);

    // Typing raises editTextChanged and choosing an entry raises currentIndexChanged. One choice
    // may raise both, which does no harm because the slot only sets a flag.
    for (QComboBox* combo : {CB_CPU_TYPE, CB_OBJ_TYPE, CB_CMP_OPTIM, CB_ASM_OPTIM, CB_ASM_REL}) {
        connect(combo, &QComboBox::editTextChanged, this, &TForm3::OptChangeJob);
        connect(combo, &QComboBox::currentIndexChanged, this, &TForm3::OptChangeJob);
    }
    connect(CB_MAP, &QCheckBox::toggled, this, &TForm3::OptChangeJob);
    connect(PB_OK, &QPushButton::clicked, this, &TForm3::PB_OKClick);
    connect(PB_LIB_ENT, &QPushButton::clicked, this, &TForm3::PB_LIB_ENTClick);
    connect(PB_LIB_DEL, &QPushButton::clicked, this, &TForm3::PB_LIB_DELClick);
    connect(csub_.registerButton, &QPushButton::clicked, this, &TForm3::PB_CSUB_ENTClick);
    connect(asub_.registerButton, &QPushButton::clicked, this, &TForm3::PB_ASUB_ENTClick);
    connect(lsub_.registerButton, &QPushButton::clicked, this, &TForm3::PB_LSUB_ENTClick);
    connect(csub_.deleteButton, &QPushButton::clicked, this, &TForm3::PB_CSUB_DELClick);
    connect(asub_.deleteButton, &QPushButton::clicked, this, &TForm3::PB_ASUB_DELClick);
    connect(lsub_.deleteButton, &QPushButton::clicked, this, &TForm3::PB_LSUB_DELClick);
}

QWidget* TForm3::BuildCompilerPage() {
    auto* page = Named<QWidget>("TabSheet1");
    CB_CPU_TYPE = DropDown("CB_CPU_TYPE", CpuTypeEntries());
    CB_OBJ_TYPE = DropDown("CB_OBJ_TYPE", ObjTypeEntries());
    CB_CMP_OPTIM = DropDown("CB_CMP_OPTIM", OptimEntries());
    GB_AOPT = Named<QGroupBox>("GB_AOPT", QStringLiteral("最適化内容"));
    auto* aoptLayout = new QGridLayout(GB_AOPT);
    const char* const aopt[] = {"register", "shift", "loop", "switch", "inlline", "struct"};
    // Three boxes to a row: index 4 lands in row 1, column 1.
    for (int i = 0; i < 6; ++i)
        aoptLayout->addWidget(new QCheckBox(QString::fromLatin1(aopt[i])), i / 3, i % 3);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(CaptionGrid({{Caption(QStringLiteral("ＣＰＵ種別")), CB_CPU_TYPE},
                                   {Caption(QStringLiteral("オブジェクト形式")), CB_OBJ_TYPE},
                                   {Caption(QStringLiteral("最適化")), CB_CMP_OPTIM}}));
    layout->addWidget(GB_AOPT);
    layout->addWidget(BuildSubCmdGroup("コンパイラ・サブコマンド", "ED_CSUB_NAM", "PB_CSUB_ENT",
                                       "PB_CSUB_DEL", "RE_CSUB_OBJ", csub_));
    return page;
}

QWidget* TForm3::BuildAssemblerPage() {
    auto* page = Named<QWidget>("TabSheet2");
    CB_ASM_OPTIM = DropDown("CB_ASM_OPTIM", OptimEntries());
    // Kept as a member, unlike the other captions, so that FormCreate can hide it together with
    // its field.
    ST_ASM_REL = Named<QLabel>("ST_ASM_REL", QStringLiteral("相対分岐長"));
    CB_ASM_REL = DropDown("CB_ASM_REL", AsmRelEntries());
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(CaptionGrid(
        {{Caption(QStringLiteral("最適化　（未使用）")), CB_ASM_OPTIM}, {ST_ASM_REL, CB_ASM_REL}}));
    layout->addWidget(BuildSubCmdGroup("アセンブラ・サブコマンド", "ED_ASUB_NAM", "PB_ASUB_ENT",
                                       "PB_ASUB_DEL", "RE_ASUB_OBJ", asub_));
    return page;
}

QWidget* TForm3::BuildLinkerPage() {
    auto* page = Named<QWidget>("TabSheet3");
    auto* libBox = new QGroupBox(QStringLiteral("ライブラリ"));
    LB_LIB_OBJ = Named<QListWidget>("LB_LIB_OBJ");
    LB_LIB_OBJ->setSelectionMode(QAbstractItemView::SingleSelection);
    PB_LIB_ENT = Named<QPushButton>("PB_LIB_ENT", QStringLiteral("登録"));
    PB_LIB_DEL = Named<QPushButton>("PB_LIB_DEL", QStringLiteral("削除"));
    auto* libButtons = new QVBoxLayout;
    libButtons->addWidget(PB_LIB_ENT);
    libButtons->addWidget(PB_LIB_DEL);
    libButtons->addStretch();
    auto* libLayout = new QHBoxLayout(libBox);
    libLayout->addWidget(LB_LIB_OBJ, 1);
    libLayout->addLayout(libButtons);
    CB_MAP = Named<QCheckBox>("CB_MAP", QStringLiteral("リンケージ・マップ・ファイルの出力"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(libBox);
    // Only as wide as its text, so a click beside the text does not toggle it.
    layout->addWidget(CB_MAP, 0, Qt::AlignLeft);
    layout->addWidget(BuildSubCmdGroup("リンカ・サブコマンド", "ED_LSUB_NAM", "PB_LSUB_ENT",
                                       "PB_LSUB_DEL", "RE_LSUB_OBJ", lsub_));
    return page;
}

// One subcommand file: its name, "登録" and "削除", and a preview of its text.
QGroupBox* TForm3::BuildSubCmdGroup(const char* title, const char* name, const char* ent,
                                    const char* del, const char* preview, SubCmdGroup& group) {
    // Fills `group` with pointers to the new widgets; they belong to the box through its layout,
    // and the group only refers to them. Fill, register and delete work through these pointers, so
    // one set of methods serves all three pages.
    auto* box = new QGroupBox(QString::fromUtf8(title));
    group.name = Named<QLineEdit>(name);
    // Read-only, so the path changes only through filling, registering or deleting, and the field
    // needs no change signal.
    group.name->setReadOnly(true);
    group.registerButton = Named<QPushButton>(ent, QStringLiteral("登録"));
    group.deleteButton = Named<QPushButton>(del, QStringLiteral("削除"));
    group.preview = Named<QPlainTextEdit>(preview);
    group.preview->setReadOnly(true);
    group.preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    group.preview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    group.preview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Set before the height is worked out, because the line spacing depends on the font: a spacing
    // of 16 gives 16 * 3 + 24 = 72 pixels.
    group.preview->setFont(FixedPitchFont());
    // A few lines are enough to look at; the dialog grows it when resized.
    group.preview->setMinimumHeight(group.preview->fontMetrics().lineSpacing() * 3 + 24);
    auto* row = new QHBoxLayout;
    row->addWidget(group.name, 1);
    row->addWidget(group.registerButton);
    row->addWidget(group.deleteButton);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(row);
    layout->addWidget(group.preview);
    return box;
}

// Only the width has a floor: a minimum of 480 x 400 becomes 520 x 400, while 600 x 400 stays as
// it is.
QSize TForm3::sizeHint() const { return minimumSizeHint().expandedTo(QSize(520, 0)); }

void TForm3::FormCreate() {
    GB_AOPT->hide();
    // The branch length field is hidden but still filled and stored with the others.
    ST_ASM_REL->hide();
    CB_ASM_REL->hide();
    setWindowTitle(QStringLiteral("　コンパイル／リンクオプションの設定"));
    PageControl1->setCurrentIndex(0);
    FillFromProject();
    optChanged_ = false;
}

void TForm3::OpenDialog() {
    // Example: a main window at (100, 80) puts the dialog at (240, 128).
    if (mainWindow_) move(mainWindow_->pos() + QPoint(140, 48));
    // The dialog outlives a single opening, so the controls are loaded from the project anew each
    // time. Messages about missing subcommand files therefore appear before the dialog does.
    FillFromProject();
    exec();
}

void TForm3::FillFromProject() {
    const TMakeOptionsForm form = FormFromOptions(project_.Options);
    // Qt delivers the signals of the setters below while they run, so the flag has to stay up
    // until the last option control is set.
    filling_ = true;
    SetFieldText(CB_CPU_TYPE, CpuTypeEntries(), form.CpuTypeText);
    SetFieldText(CB_OBJ_TYPE, ObjTypeEntries(), form.ObjTypeText);
    SetFieldIndex(CB_CMP_OPTIM, OptimEntries(), form.CmpOptimIndex);
    SetFieldIndex(CB_ASM_OPTIM, OptimEntries(), form.AsmOptimIndex);
    SetFieldIndex(CB_ASM_REL, AsmRelEntries(), form.AsmRelIndex);
    CB_MAP->setChecked(form.MapChecked);
    libraries_ = form.Libraries;
    ShowLibraries();
    // Lowered before the subcommand files are loaded, so an edit made while a message is open
    // still counts. The path and preview fields are not connected to OptChangeJob and need no
    // cover.
    filling_ = false;
    // The subcommand files last: their messages may let other events run.
    FillSubCmd(csub_, form.CmpSubCmd);
    FillSubCmd(asub_, form.AsmSubCmd);
    FillSubCmd(lsub_, form.LnkSubCmd);
}

void TForm3::FillSubCmd(const SubCmdGroup& group, const std::string& path) {
    group.name->setText(Q(path));
    // Cleared before the early returns, so no text from an earlier path stays under an empty or
    // missing one.
    group.preview->clear();
    if (path.empty()) return;
    // A missing file is only reported: its path stays in the field, and StoreToProject writes it
    // back.
    if (!FileExists(path)) {
        port_.Inform("サブコマンドファイルが存在しません", path);
        return;
    }
    // A file that exists but cannot be read is reported and the filling goes
    // on, so the dialog still opens and the user can replace the file.
    RunGuarded(port_, [&] { group.preview->setPlainText(Q(LoadPreviewText(path))); });
}

void TForm3::StoreToProject() {
    TMakeOptionsForm form;
    form.CpuTypeText = S(CB_CPU_TYPE->currentText());
    form.ObjTypeText = S(CB_OBJ_TYPE->currentText());
    form.CmpOptimIndex = FieldIndex(CB_CMP_OPTIM, OptimEntries());
    form.AsmOptimIndex = FieldIndex(CB_ASM_OPTIM, OptimEntries());
    form.AsmRelIndex = FieldIndex(CB_ASM_REL, AsmRelEntries());
    form.MapChecked = CB_MAP->isChecked();
    // Taken from libraries_, not read back from the list widget.
    form.Libraries = libraries_;
    form.CmpSubCmd = S(csub_.name->text());
    form.AsmSubCmd = S(asub_.name->text());
    form.LnkSubCmd = S(lsub_.name->text());
    // The options are written whether or not anything was edited; the recorded change is passed on
    // separately, together with project_.Modified.
    StoreFormToOptions(form, project_.Options);
    PassOnOptChanged(optChanged_, project_.Modified);
}

void TForm3::showEvent(QShowEvent* event) {
    OfferMoveOnly(this);
    QDialog::showEvent(event);
}

void TForm3::done(int result) {
    // Stored before the base class ends the modal loop, so the project is up to date when exec()
    // returns. Escape also comes through here and stores rather than discards.
    StoreToProject();
    QDialog::done(result);
}

void TForm3::OptChangeJob() {
    if (!filling_) optChanged_ = true;
}

void TForm3::PB_OKClick() {
    // accept() leads to done(), which stores again; the controls have not changed in between, so
    // the same values are written twice.
    StoreToProject();
    accept();
}

void TForm3::ShowLibraries() {
    // Rebuilding drops the selection and keeps row n equal to libraries_[n], which PB_LIB_DELClick
    // relies on.
    LB_LIB_OBJ->clear();
    for (const auto& lib : libraries_) LB_LIB_OBJ->addItem(Q(lib));
}

void TForm3::PB_LIB_ENTClick() {
    RunGuarded(port_, [&] {
        FileDialogRequest request;
        request.title = "ライブラリの登録";
        request.filter = "Library files (*.lib)|*.lib";
        const auto chosen = fileDialogs_.OpenFile(request);
        // Nothing chosen: leaves the lambda with the list and the project untouched.
        if (!chosen) return;
        // The loop below starts at the number of rows shown: with 3 rows and 4 entries it adds
        // entry 3, and if no entry was appended it adds nothing.
        RegisterEntry(libraries_, *chosen, true, project_.Modified, port_);
        // Only the appended entry is added to the list, so its selection stays.
        for (auto row = static_cast<std::size_t>(LB_LIB_OBJ->count()); row < libraries_.size();
             ++row)
            LB_LIB_OBJ->addItem(Q(libraries_[row]));
    });
}

void TForm3::PB_LIB_DELClick() {
    RunGuarded(port_, [&] {
        const auto selected = LB_LIB_OBJ->selectedItems();
        // -1 stands for no selection and is left to RemoveSelectedEntry to deal with.
        const int row = selected.isEmpty() ? -1 : LB_LIB_OBJ->row(selected.front());
        if (RemoveSelectedEntry(libraries_, row, project_.Modified, port_)) ShowLibraries();
    });
}

void TForm3::RegisterSubCmd(const SubCmdGroup& group, const std::string& title) {
    RunGuarded(port_, [&] {
        FileDialogRequest request;
        request.title = title;
        request.filter = "Sub files (*.sub)|*.sub";
        const auto chosen = fileDialogs_.OpenFile(request);
        if (!chosen) return;
        group.name->setText(Q(*chosen));
        // Emptied before the file is read, so a failed read cannot leave the previous file's text
        // under the new name.
        group.preview->clear();
        group.preview->setPlainText(Q(LoadPreviewText(*chosen)));
        optChanged_ = true;
    });
}

void TForm3::DeleteSubCmd(const SubCmdGroup& group, const std::string& question) {
    // With no file registered there is nothing to confirm, so no question is asked.
    if (group.name->text().isEmpty()) return;
    if (!port_.AskYesNoPlain(question, " 削除確認！")) return;
    // Only the registration goes: the file on disk is not touched, and the project loses the path
    // at the next StoreToProject.
    group.name->clear();
    group.preview->clear();
    optChanged_ = true;
}

void TForm3::PB_CSUB_ENTClick() { RegisterSubCmd(csub_, "コンパイラ・サブコマンドの登録"); }
void TForm3::PB_ASUB_ENTClick() { RegisterSubCmd(asub_, "アセンブラ・サブコマンドの登録"); }
void TForm3::PB_LSUB_ENTClick() { RegisterSubCmd(lsub_, "リンカ・サブコマンドの登録"); }
void TForm3::PB_CSUB_DELClick() { DeleteSubCmd(csub_, "コンパイラ・サブコマンドを削除しますか"); }
void TForm3::PB_ASUB_DELClick() { DeleteSubCmd(asub_, "アセンブラ・サブコマンドを削除しますか"); }
void TForm3::PB_LSUB_DELClick() { DeleteSubCmd(lsub_, "リンカ・サブコマンドを削除しますか"); }

}  // namespace kobaru
