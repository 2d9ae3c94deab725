/*
 * Builds the find dialog by hand and runs its searches on the pane's document. The pane's own
 * selection is the search position: each press reads it, passes it with the whole text and the
 * options to the search function, and selects the match, from which the next press goes on. The
 * dialog keeps no position of its own, so a caret the user moves in between is respected.
 */
#include "dialogs/FindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <string_view>

#include "find/FindText.h"
#include "widgets/WindowFonts.h"

namespace kobaru {

namespace {

// The pane counts positions in UTF-16 code units, as the search does.
std::u16string_view Utf16(const QString& text) {
    // The view borrows the string's buffer, so the QString must outlive it and stay unchanged; a
    // temporary would leave it dangling once the full expression ends.
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace

FindDialog::FindDialog(QPlainTextEdit* pane, QWidget* mainWindow)
    : QDialog(mainWindow), pane_(pane) {
    setObjectName(QStringLiteral("FindDialog1"));
    setFont(WindowFont());
    setWindowTitle(QStringLiteral("検索"));
    // Modeless, so the pane can be clicked and scrolled while the dialog stays open.
    setModal(false);

    auto* label = new QLabel(QStringLiteral("検索する文字列(&N):"), this);
    findText_ = new QLineEdit(this);
    findText_->setObjectName(QStringLiteral("FindText"));
    findText_->setMaxLength(255);
    label->setBuddy(findText_);

    wholeWord_ = new QCheckBox(QStringLiteral("単語単位で探す(&W)"), this);
    wholeWord_->setObjectName(QStringLiteral("WholeWord"));
    matchCase_ = new QCheckBox(QStringLiteral("大文字と小文字を区別する(&C)"), this);
    matchCase_->setObjectName(QStringLiteral("MatchCase"));

    auto* direction = new QGroupBox(QStringLiteral("方向"), this);
    up_ = new QRadioButton(QStringLiteral("上へ(&U)"), direction);
    up_->setObjectName(QStringLiteral("Up"));
    down_ = new QRadioButton(QStringLiteral("下へ(&D)"), direction);
    down_->setObjectName(QStringLiteral("Down"));
    down_->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(up_);
    directionLayout->addWidget(down_);

    findNext_ = new QPushButton(QStringLiteral("次を検索(&F)"), this);
    findNext_->setObjectName(QStringLiteral("FindNext"));
    findNext_->setDefault(true);
    // Starts disabled because the text is empty; the textChanged connection below keeps the two in
    // step, so the button cannot start a search for nothing.
    findNext_->setEnabled(false);
    cancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel_->setObjectName(QStringLiteral("Cancel"));
    cancel_->setAutoDefault(false);  // Return always means find next

    auto* textRow = new QHBoxLayout;
    textRow->addWidget(label);
    textRow->addWidget(findText_, 1);
    auto* optionRow = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    checks->addWidget(wholeWord_);
    checks->addWidget(matchCase_);
    checks->addStretch();
    optionRow->addLayout(checks);
    optionRow->addWidget(direction);
    auto* left = new QVBoxLayout;
    left->addLayout(textRow);
    left->addLayout(optionRow);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(findNext_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    // Ties the window to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(findText_, &QLineEdit::textChanged, this,
            [this](const QString& text) { findNext_->setEnabled(!text.isEmpty()); });
    connect(findNext_, &QPushButton::clicked, this, &FindDialog::FindDialog1Find);
    // reject hides the dialog without destroying it, which is why the text and options are still
    // there at the next Find1Click.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void FindDialog::Find1Click() {
    // show does nothing for a dialog that is already visible; raise and activateWindow then bring
    // it in front of the others.
    show();
    raise();
    activateWindow();
    findText_->setFocus();
    // With the old text selected, typing replaces it and Return searches for it again.
    findText_->selectAll();
}

void FindDialog::FindDialog1Find() {
    const QString what = findText_->text();
    // Each block separator comes out as a single newline, so an offset in this text is also a
    // cursor position in the document.
    const QString text = pane_->document()->toPlainText();
    const QTextCursor cursor = pane_->textCursor();
    // selectionStart is the lower end whichever way the selection was dragged, so the length
    // cannot be negative; without a selection it is 0 at the caret.
    const TextSelection current{
        static_cast<std::size_t>(cursor.selectionStart()),
        static_cast<std::size_t>(cursor.selectionEnd() - cursor.selectionStart())};
    FindOptions options;
    options.down = down_->isChecked();
    options.matchCase = matchCase_->isChecked();
    options.wholeWord = wholeWord_->isChecked();

    // The qualification is needed: inside this method the bare name would find the method itself,
    // not the free search function.
    const auto found = kobaru::FindDialog1Find(Utf16(text), current, Utf16(what), options);
    if (!found) return;  // no message and no sound
    QTextCursor match(pane_->document());
    // The first call sets the anchor, the second drags the caret: a match at 10 of length 3
    // selects 10 to 13 and leaves the caret at 13.
    match.setPosition(static_cast<int>(found->start));
    match.setPosition(static_cast<int>(found->start + found->length), QTextCursor::KeepAnchor);
    // Selecting does not take the focus from this dialog; the pane still
    // shows its selection and scrolls it into view.
    pane_->setTextCursor(match);
    pane_->ensureCursorVisible();
}

}  // namespace kobaru
