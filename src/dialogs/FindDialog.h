#pragma once
// The result pane's find dialog: modeless, in Japanese, with the controls of
// the system find dialog (search text, match case, whole word, up or down,
// find next, cancel). Each find-next press searches the pane from its current
// selection; the options the user set stay for the next use.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kobaru {

class FindDialog : public QDialog {
    Q_OBJECT
public:
    // Searches `pane`; parented to and placed beside `mainWindow`.
    FindDialog(QPlainTextEdit* pane, QWidget* mainWindow);

    // Find1Click: shows the dialog (or brings it forward) and returns at once.
    void Find1Click();

public slots:
    // One find-next press: selects the next match in the chosen direction, or
    // does nothing (no message, no sound) when there is none.
    void FindDialog1Find();

private:
    QPlainTextEdit* pane_;
    QLineEdit* findText_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QRadioButton* up_ = nullptr;
    QRadioButton* down_ = nullptr;
    QPushButton* findNext_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace kobaru
