#pragma once
// The common settings dialog: editor, launch mode, compiler path, the three
// switches and how the make goes about its work, on three pages. Its controls are the working copy
// of the settings; every close copies them into TAppSettings (there is no cancel). Created once,
// after the main window has read the settings, and kept for the whole run.
#include <QDialog>

#include "ports/FileDialogs.h"
#include "project/ProjectData.h"
#include "settings/AppSettings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace kobaru {

class TForm2 : public QDialog {
    Q_OBJECT
public:
    enum Page { EditorPage = 0, CompilerPage = 1, OtherPage = 2 };

    // Fills the controls from `settings` (FormCreate). `project` is read for
    // WorkDir only; `mainWindow` is the parent and the placement reference.
    TForm2(TAppSettings& settings, const TProjectData& project, IFileDialogs& fileDialogs,
           QWidget* mainWindow);

    // E1Click (EditorPage), C1Click (CompilerPage), N5Click (OtherPage): place
    // the dialog 140 px right of and 48 px below the main window's top left
    // corner, show that page, run modally. Returns when the dialog is closed.
    void OpenOnPage(int pageIndex);

    // Copies the controls into the settings, then asks for the result pane to
    // take the focus (settingsStored).
    void StoreToSettings();

signals:
    // CB_DSP_FNAM_ONLY was clicked; DspFnamOnly already holds `on`. Both file
    // lists should be redrawn now, while the dialog is still open.
    void displayNameOnlyChanged(bool on);
    // Emitted by every StoreToSettings: the main window makes its result pane
    // the focus widget for when it is active again.
    void settingsStored();

protected:
    // The title bar offers moving only: no buttons.
    void showEvent(QShowEvent* event) override;
    // Every way of closing ends here; each stores the controls.
    void done(int result) override;

private slots:
    void Button2Click();  // editor chooser
    void Button4Click();  // compiler chooser
    void Button3Click();  // OK
    void CB_DSP_FNAM_ONLYClick(bool checked);
    // A preset chosen: its program and template fill the editor fields, in
    // the standard launch mode.
    void EditorPresetChosen(int index);

private:
    void BuildControls();
    QWidget* BuildEditorPage();
    QWidget* BuildCompilerPage();
    QWidget* BuildOtherPage();
    void FormCreate();
    void PlaceBesideMainWindow();
    // Marks the presets whose programs are not installed (looked up anew
    // each time the dialog opens).
    void RefreshEditorPresets();

    TAppSettings& settings_;
    const TProjectData& project_;
    IFileDialogs& fileDialogs_;
    QWidget* mainWindow_;

    QTabWidget* PageControl1 = nullptr;
    QPushButton* Button2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* EdEdPrm = nullptr;
    QRadioButton* RB_STD = nullptr;
    QRadioButton* RB_HIDE = nullptr;
    QRadioButton* RB_MIFES = nullptr;
    QPushButton* Button4 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QCheckBox* CB_OBJCONV = nullptr;
    QCheckBox* CB_DSP_CMD = nullptr;
    QCheckBox* CB_DSP_FNAM_ONLY = nullptr;
    // How the make goes about its work: MakeChangedOnly and MakeJobs.
    QCheckBox* CB_MAKE_CHANGED = nullptr;
    QSpinBox* SE_MAKE_JOBS = nullptr;
    // The time limit of a program run in the simulator (RunTimeLimit).
    QSpinBox* SE_RUN_TIME_LIMIT = nullptr;
    QComboBox* EditorPresetBox = nullptr;
    QCheckBox* CB_SEVERITY_COLORS = nullptr;
    QPushButton* Button3 = nullptr;
};

}  // namespace kobaru
