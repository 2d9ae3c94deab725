#pragma once
// The make options dialog: CPU type, object form, optimisation, libraries,
// the three subcommand files and the map switch of the open project. Created
// once after the project has been restored and kept for the whole run; every
// close writes the controls back into the project (there is no cancel).
//
// OptChanged is set only by what the user does (a change of an option control,
// a subcommand registered or deleted). Filling the controls from the project
// never sets it, so opening and closing the dialog untouched leaves the
// project unchanged.
#include <QDialog>
#include <string>
#include <vector>

#include "ports/FileDialogs.h"
#include "ports/UserPort.h"
#include "project/ProjectData.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kobaru {

class TForm3 : public QDialog {
    Q_OBJECT
public:
    // Builds the controls and runs FormCreate (fills from the project, which
    // may already report a missing subcommand file through `port`).
    TForm3(TProjectData& project, IUserPort& port, IFileDialogs& fileDialogs, QWidget* mainWindow);

    // M1Click: place 140 px right of and 48 px below the main window's top
    // left corner, FillFromProject, run modally. Returns when closed.
    void OpenDialog();

    void FillFromProject();
    void StoreToProject();

    bool OptChanged() const { return optChanged_; }

    // The size it opens at: as low as its controls allow (the previews' own
    // size hint would make it taller than the main window), wide enough for
    // every tab caption, at least 520 pixels.
    QSize sizeHint() const override;

protected:
    // The title bar offers moving only: no buttons.
    void showEvent(QShowEvent* event) override;
    // Every way of closing ends here; each runs StoreToProject once more.
    void done(int result) override;

private slots:
    void OptChangeJob();
    void PB_OKClick();
    void PB_LIB_ENTClick();
    void PB_LIB_DELClick();
    void PB_CSUB_ENTClick();
    void PB_ASUB_ENTClick();
    void PB_LSUB_ENTClick();
    void PB_CSUB_DELClick();
    void PB_ASUB_DELClick();
    void PB_LSUB_DELClick();

private:
    // One subcommand group: its path field and its preview.
    struct SubCmdGroup {
        QLineEdit* name = nullptr;
        QPlainTextEdit* preview = nullptr;
        QPushButton* registerButton = nullptr;
        QPushButton* deleteButton = nullptr;
    };

    void BuildControls();
    QWidget* BuildCompilerPage();
    QWidget* BuildAssemblerPage();
    QWidget* BuildLinkerPage();
    QGroupBox* BuildSubCmdGroup(const char* title, const char* name, const char* ent,
                                const char* del, const char* preview, SubCmdGroup& group);
    void FormCreate();
    void FillSubCmd(const SubCmdGroup& group, const std::string& path);
    void RegisterSubCmd(const SubCmdGroup& group, const std::string& title);
    void DeleteSubCmd(const SubCmdGroup& group, const std::string& question);
    void ShowLibraries();
    // Runs a button's work; an error it raises is reported in the error box
    // and the dialog goes on.

    TProjectData& project_;
    IUserPort& port_;
    IFileDialogs& fileDialogs_;
    QWidget* mainWindow_;

    bool optChanged_ = false;
    // Programmatic changes of the controls (filling) raise the same Qt signals
    // as the user's; this keeps them from counting as changes.
    bool filling_ = false;
    // The library list's entries; LB_LIB_OBJ shows exactly these.
    std::vector<std::string> libraries_;

    QTabWidget* PageControl1 = nullptr;
    QPushButton* PB_OK = nullptr;
    QComboBox* CB_CPU_TYPE = nullptr;
    QComboBox* CB_OBJ_TYPE = nullptr;
    QComboBox* CB_CMP_OPTIM = nullptr;
    QGroupBox* GB_AOPT = nullptr;
    QComboBox* CB_ASM_OPTIM = nullptr;
    QLabel* ST_ASM_REL = nullptr;
    QComboBox* CB_ASM_REL = nullptr;
    QListWidget* LB_LIB_OBJ = nullptr;
    QPushButton* PB_LIB_ENT = nullptr;
    QPushButton* PB_LIB_DEL = nullptr;
    QCheckBox* CB_MAP = nullptr;
    SubCmdGroup csub_, asub_, lsub_;
};

}  // namespace kobaru
