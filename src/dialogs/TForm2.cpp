/*
 * Shows the common settings on three tabs and writes them back when the dialog closes. The
 * constructor builds the controls and then fills them from settings_; from there on the controls
 * hold the working values, and StoreToSettings copies them back in one go. Closing runs through
 * done, so leaving by Escape stores the fields just as OK does: there is no way to discard here.
 * The display-name switch is the exception, taking effect at the click. Choosing an editor preset
 * only fills in the editor fields, which are stored like typed ones.
 */
#include "dialogs/TForm2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "diag/EditorPresets.h"
#include "make/ParallelSteps.h"
#include "platform/FileSystem.h"
#include "platform/ProgramSearch.h"
#include "settings/SettingsFile.h"
#include "text/PathRules.h"
#include "widgets/FormHelpers.h"
#include "widgets/FormLayouts.h"
#include "widgets/WindowFonts.h"
#include "widgets/WindowHints.h"

namespace kobaru {

namespace {

// The editor hints; lines 2 and 3 start with ideographic spaces.
const char* const kEditorHints[] = {
    "エディタの起動オプション",
    "　　%F　：置き換えるファイル名",
    "　　%L　：初期移動する行番号",
    "・Terapad ： [/jl=%L %F]    ・Mifes   ： [%F+%L] または [%F(%L)]",
    "・K2Editor： [%F /j%L]      ・EmEditor： [/l %L %F]",
    "・MKEditor： [/JL %L %F]    ・秀丸    ： [/k%L %F]",
};

// The process's current directory follows WorkDir after a chooser, wherever
// the user browsed; a WorkDir that cannot be entered leaves it as it is.
void EnterWorkDir(const std::string& workDir) {
    // Without a WorkDir the process stays in whatever folder it is in.
    if (workDir.empty()) return;
    SetCurrentFolder(workDir);
}

}  // namespace

TForm2::TForm2(TAppSettings& settings, const TProjectData& project, IFileDialogs& fileDialogs,
               QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      settings_(settings),
      project_(project),
      fileDialogs_(fileDialogs),
      mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("Form2"));
    setFont(WindowFont());
    // The order matters: FormCreate writes into controls that BuildControls creates.
    BuildControls();
    FormCreate();
}

void TForm2::BuildControls() {
    // The pages come first, because the connections further down use buttons and boxes that the
    // page builders create.
    PageControl1 = Named<QTabWidget>("PageControl1", this);
    PageControl1->addTab(BuildEditorPage(), QStringLiteral("使用するエディタの設定"));
    PageControl1->addTab(BuildCompilerPage(), QStringLiteral("コンパイラ・パスの設定"));
    PageControl1->addTab(BuildOtherPage(), QStringLiteral("その他の設定"));

    Button3 = Named<QPushButton>("Button3", QStringLiteral("OK"));
    Button3->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(RowAtRight({Button3}));
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border

    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TForm2::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
    // clicked, unlike toggled, is raised by the user alone.
    connect(CB_DSP_FNAM_ONLY, &QCheckBox::clicked, this, &TForm2::CB_DSP_FNAM_ONLYClick);
    // activated is raised by the user's choice and not by setCurrentIndex, so putting the box back
    // to its first entry in code does not come back into EditorPresetChosen.
    connect(EditorPresetBox, &QComboBox::activated, this, &TForm2::EditorPresetChosen);
}

QWidget* TForm2::BuildEditorPage() {
    auto* page = Named<QWidget>("TabSheet1");
    Button2 = Named<QPushButton>("Button2", QStringLiteral("使用するエディタ"));
    Edit3 = Named<QLineEdit>("Edit3");
    Edit3->setFont(FixedPitchFont());

    auto* presetLabel = Named<QLabel>("EditorPresetLabel", QStringLiteral(" プリセット"));
    EditorPresetBox = Named<QComboBox>("EditorPresetBox");
    // This prompt takes index 0, so preset i stands at index i + 1; RefreshEditorPresets and
    // EditorPresetChosen both count on that shift.
    EditorPresetBox->addItem(QStringLiteral("（エディタを選んで設定）"));
    for (const EditorPreset& preset : EditorPresets())
        EditorPresetBox->addItem(QString::fromUtf8(preset.label));
    presetLabel->setBuddy(EditorPresetBox);

    // The hint lines: what the parameter template's placeholders stand for.
    Memo1 = Named<QPlainTextEdit>("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(FixedPitchFont());
    QStringList hints;
    for (const char* line : kEditorHints) hints << QString::fromUtf8(line);
    Memo1->setPlainText(hints.join(QLatin1Char('\n')));
    QPalette memoPalette = Memo1->palette();
    // Gives the read-only hints the window's background, so they do not look like a field to type
    // in.
    memoPalette.setColor(QPalette::Base, memoPalette.color(QPalette::Inactive, QPalette::Window));
    Memo1->setPalette(memoPalette);
    // The width is measured on the fourth hint line, so kEditorHints must keep at least four
    // entries. Wrapping is off: a line wider than the box scrolls sideways and the columns stay
    // aligned.
    Memo1->setMinimumWidth(Memo1->fontMetrics().horizontalAdvance(hints[3]) + 32);
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 7 + 12);

    auto* StaticText1 = Named<QLabel>("StaticText1", QStringLiteral(" 起動オプション"));
    EdEdPrm = Named<QLineEdit>("EdEdPrm");
    StaticText1->setBuddy(EdEdPrm);

    auto* GroupBox1 = Named<QGroupBox>("GroupBox1", QStringLiteral("起動方法"));
    RB_STD = Named<QRadioButton>("RB_STD", QStringLiteral("標準 （ファイル名のみを \"\" で括る）"));
    RB_HIDE = Named<QRadioButton>(
        "RB_HIDE", QStringLiteral("秀丸 （ファイル名のみを \"\" で括り、行番号を -1）"));
    RB_MIFES = Named<QRadioButton>("RB_MIFES",
                                   QStringLiteral("Mifes（コマンドライン全体を \"\" で括る）"));
    // Adding the buttons to this layout makes GroupBox1 their parent, and radio buttons under one
    // parent exclude each other. FormCreate and EditorPresetChosen rely on this when they check
    // one and expect the others to go off.
    auto* modes = new QVBoxLayout(GroupBox1);
    for (QRadioButton* mode : {RB_STD, RB_HIDE, RB_MIFES}) modes->addWidget(mode);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(FieldRow(Button2, Edit3));
    layout->addLayout(FieldRow(presetLabel, EditorPresetBox));
    layout->addWidget(Memo1);
    layout->addLayout(FieldRow(StaticText1, EdEdPrm));
    layout->addWidget(GroupBox1);
    layout->addStretch();
    return page;
}

QWidget* TForm2::BuildCompilerPage() {
    auto* page = Named<QWidget>("TabSheet2");
    Button4 = Named<QPushButton>("Button4", QStringLiteral("コンパイラ (SHC.exe) のパス"));
    Edit4 = Named<QLineEdit>("Edit4");
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(RowAtLeft({Button4}));
    layout->addWidget(Edit4);
    layout->addStretch();
    return page;
}

QWidget* TForm2::BuildOtherPage() {
    auto* page = Named<QWidget>("TabSheet3");
    CB_OBJCONV =
        Named<QCheckBox>("CB_OBJCONV", QStringLiteral("ABS -> MOT に変換 （CNVS.EXE を使用）"));
    CB_DSP_CMD = Named<QCheckBox>("CB_DSP_CMD",
                                  QStringLiteral("結果表示枠にコンパイラ起動コマンドラインを表示"));
    CB_DSP_FNAM_ONLY = Named<QCheckBox>("CB_DSP_FNAM_ONLY",
                                        QStringLiteral("ファイル登録枠にファイル名だけを表示"));
    // Beyond the three switches: severity colours, a make that leaves out
    // what is up to date, and how many sources it compiles at once (1, one
    // after the other, is the make as it always was).
    CB_SEVERITY_COLORS = Named<QCheckBox>(
        "CB_SEVERITY_COLORS", QStringLiteral("結果表示枠のエラー・警告・注意の行を色分けする"));
    CB_MAKE_CHANGED = Named<QCheckBox>(
        "CB_MAKE_CHANGED",
        QStringLiteral(
            "変更のあったものだけをメイク （オブジェクトが新しいソースはコンパイルしない）"));
    auto* StaticMakeJobs =
        Named<QLabel>("StaticMakeJobs", QStringLiteral(" 同時にコンパイルするソースの数"));
    SE_MAKE_JOBS = Named<QSpinBox>("SE_MAKE_JOBS");
    // The box clamps what it is given: a stored value of 0 shows as 1, and 1 is what
    // StoreToSettings then writes back.
    SE_MAKE_JOBS->setRange(1, kMaxMakeJobs);
    StaticMakeJobs->setBuddy(SE_MAKE_JOBS);
    auto* StaticRunTimeLimit = Named<QLabel>(
        "StaticRunTimeLimit", QStringLiteral(" 実行するプログラムの制限時間（秒、0 は制限なし）"));
    SE_RUN_TIME_LIMIT = Named<QSpinBox>("SE_RUN_TIME_LIMIT");
    // 0 has to stay in the range, since it stands for no limit.
    SE_RUN_TIME_LIMIT->setRange(0, kMaxRunTimeLimit);
    StaticRunTimeLimit->setBuddy(SE_RUN_TIME_LIMIT);

    auto* layout = new QVBoxLayout(page);
    // Each box as wide as its caption, so that a click beside a short
    // caption on the wide page does not count as a click on it.
    for (QCheckBox* box :
         {CB_OBJCONV, CB_DSP_CMD, CB_DSP_FNAM_ONLY, CB_SEVERITY_COLORS, CB_MAKE_CHANGED})
        layout->addWidget(box, 0, Qt::AlignLeft);
    layout->addLayout(RowAtLeft({StaticMakeJobs, SE_MAKE_JOBS}));
    layout->addLayout(RowAtLeft({StaticRunTimeLimit, SE_RUN_TIME_LIMIT}));
    layout->addStretch();
    return page;
}

void TForm2::FormCreate() {
    PlaceBesideMainWindow();
    setWindowTitle(QStringLiteral("　共通設定"));
    Edit3->setText(Q(settings_.EditorPath));
    Edit4->setText(Q(settings_.CompilerPath));
    EdEdPrm->setText(Q(settings_.EditorArg));
    CB_OBJCONV->setChecked(settings_.ObjConv);
    // Hidemaru first, then Mifes: with both flags set, Mifes ends up selected.
    RB_HIDE->setChecked(settings_.HideFlag);
    // Checking Mifes unchecks Hidemaru, so of two flags that were both set one is left, and the
    // next store writes it that way.
    RB_MIFES->setChecked(settings_.MifesFlag);
    CB_DSP_CMD->setChecked(settings_.DspCmdLine);
    CB_DSP_FNAM_ONLY->setChecked(settings_.DspFnamOnly);
    CB_MAKE_CHANGED->setChecked(settings_.MakeChangedOnly);
    SE_MAKE_JOBS->setValue(settings_.MakeJobs);
    SE_RUN_TIME_LIMIT->setValue(settings_.RunTimeLimit);
    CB_SEVERITY_COLORS->setChecked(settings_.SeverityColors);
    RefreshEditorPresets();
    // Standard has no flag of its own: it is the case where neither of the other two is set, and
    // StoreToSettings saves it as both flags false.
    if (!RB_HIDE->isChecked() && !RB_MIFES->isChecked()) RB_STD->setChecked(true);
}

void TForm2::PlaceBesideMainWindow() {
    // Offset from the main window's corner: a window at (100, 50) puts the dialog at (240, 98).
    // Without a main window the dialog is not moved.
    if (mainWindow_) move(mainWindow_->pos() + QPoint(140, 48));
}

// Places the dialog anew, as the main window may have moved since, and looks the presets up again,
// as programs may have been installed or removed. The other fields are not read from settings_
// here; they still show what they held at the last close. exec blocks until the dialog is closed,
// so on return the settings are already stored.
void TForm2::OpenOnPage(int pageIndex) {
    PlaceBesideMainWindow();
    PageControl1->setCurrentIndex(pageIndex);
    RefreshEditorPresets();
    exec();
}

void TForm2::StoreToSettings() {
    settings_.EditorPath = Edit3->text().toStdString();
    settings_.CompilerPath = Edit4->text().toStdString();
    settings_.EditorArg = EdEdPrm->text().toStdString();
    settings_.ObjConv = CB_OBJCONV->isChecked();
    settings_.HideFlag = RB_HIDE->isChecked();
    settings_.MifesFlag = RB_MIFES->isChecked();
    settings_.DspCmdLine = CB_DSP_CMD->isChecked();
    settings_.DspFnamOnly = CB_DSP_FNAM_ONLY->isChecked();
    settings_.MakeChangedOnly = CB_MAKE_CHANGED->isChecked();
    settings_.MakeJobs = SE_MAKE_JOBS->value();
    settings_.RunTimeLimit = SE_RUN_TIME_LIMIT->value();
    settings_.SeverityColors = CB_SEVERITY_COLORS->isChecked();
    // Comes after the last assignment, so a slot that reads the settings finds the complete new
    // set.
    emit settingsStored();
}

void TForm2::showEvent(QShowEvent* event) {
    OfferMoveOnly(this);
    QDialog::showEvent(event);
}

// accept and reject both end here, which makes this the one place that covers every result.
// Storing comes before the base call, so the settings are up to date when exec returns and when
// the finished signals go out.
void TForm2::done(int result) {
    StoreToSettings();
    QDialog::done(result);
}

void TForm2::Button2Click() {
    // The field first goes back to the stored path, and the chooser opens in that path's folder.
    // After a cancel the stored path therefore stands there, in place of anything typed or taken
    // from a preset since the last store.
    Edit3->setText(Q(settings_.EditorPath));
    FileDialogRequest request;
    request.title = "使用するエディタの選択";
    request.initialDir = FolderPart(Edit3->text().toStdString());
    // Programs on this platform have no ".exe": all files are shown first,
    // the ".exe" entry is offered after them.
    request.filter = "All files (*)|*| All exe Files (*.exe)|*.exe";
    if (auto chosen = fileDialogs_.OpenFile(request)) Edit3->setText(Q(*chosen));
    // Runs after a cancel as well, since browsing alone may have changed the current directory.
    EnterWorkDir(project_.WorkDir);
}

void TForm2::Button4Click() {
    // Same pattern as Button2Click: back to the stored path, browse from its folder, and take over
    // a new path only if one was chosen. The result stays in the field until the dialog closes.
    Edit4->setText(Q(settings_.CompilerPath));
    FileDialogRequest request;
    request.title = "コンパイラの選択";
    request.initialDir = FolderPart(settings_.CompilerPath);
    request.filter = "SHC.exe |SHC.exe| All exe Files (*.exe) |*.exe";
    if (auto chosen = fileDialogs_.OpenFile(request)) Edit4->setText(Q(*chosen));
    EnterWorkDir(project_.WorkDir);
}

void TForm2::Button3Click() {
    StoreToSettings();
    accept();
}

void TForm2::CB_DSP_FNAM_ONLYClick(bool checked) {
    // Stored before the signal, so a slot that looks at settings_ already sees the new value; the
    // lists can change while the dialog is still open.
    settings_.DspFnamOnly = checked;
    emit displayNameOnlyChanged(checked);
}

void TForm2::RefreshEditorPresets() {
    // Holds because a QComboBox creates a QStandardItemModel by default; giving the box another
    // kind of model would make this cast invalid.
    auto* model = static_cast<QStandardItemModel*>(EditorPresetBox->model());
    const auto presets = EditorPresets();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        // Asks the same function that later makes the choice, so an entry is enabled under the
        // very rule that fills the fields. The vi entry, for one, needs both the terminal and vi
        // on PATH.
        const bool installed = ChooseEditorPreset(presets[i], FindProgramOnPath).installed;
        QStandardItem* item = model->item(static_cast<int>(i) + 1);
        const QString label = QString::fromUtf8(presets[i].label);
        // The text is built from the preset's label each time, not from the item's present text,
        // so the suffix does not pile up over repeated openings and goes away once the program is
        // installed.
        item->setText(installed ? label : label + QStringLiteral(" （未インストール）"));
        item->setEnabled(installed);
    }
    EditorPresetBox->setCurrentIndex(0);
}

void TForm2::EditorPresetChosen(int index) {
    const auto presets = EditorPresets();
    // Index 0 is the prompt and changes nothing. Index 3 is presets[2], gedit, which puts its full
    // path into Edit3 and "+%L %F" into EdEdPrm.
    if (index >= 1 && static_cast<std::size_t>(index) <= presets.size()) {
        const EditorChoice choice =
            ChooseEditorPreset(presets[static_cast<std::size_t>(index) - 1], FindProgramOnPath);
        // Looked up afresh, because the program may have gone since the list was refreshed; the
        // fields then keep their contents.
        if (choice.installed) {
            Edit3->setText(Q(choice.editorPath));
            EdEdPrm->setText(Q(choice.editorArg));
            // The preset templates are written for the standard mode. Left in Hidemaru mode, the
            // editor would open one line too high.
            RB_STD->setChecked(true);
        }
    }
    // The box shows the prompt again, since it is a way to fill the fields and not a setting:
    // nothing records which preset was used, and the fields may be edited afterwards.
    EditorPresetBox->setCurrentIndex(0);
}

}  // namespace kobaru
