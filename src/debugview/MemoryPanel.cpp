/*
 * Reads memory through the request it was given and shows it as a hex dump, with a message above
 * it when the read fails. Read takes the expression and count from the fields and remembers them;
 * Reread repeats the remembered read, and both end in ShowBlock.
 */
#include "debugview/MemoryPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <exception>

#include "debugview/HexDump.h"
#include "debugview/ShownText.h"
#include "widgets/FormHelpers.h"
#include "widgets/WindowFonts.h"

namespace kobaru {

MemoryPanel::MemoryPanel(ReadRequest read, QWidget* parent)
    : QWidget(parent), read_(std::move(read)) {
    setObjectName(QStringLiteral("MemoryPanel"));
    auto* label = Named<QLabel>("MemoryExpressionLabel", QStringLiteral("アドレス:"), this);
    expressionField_ = Named<QLineEdit>("MemoryExpression", this);
    expressionField_->setPlaceholderText(QStringLiteral("0x8c010000、&table など"));
    label->setBuddy(expressionField_);
    auto* bytesLabel = Named<QLabel>("MemoryBytesLabel", QStringLiteral("バイト数:"), this);
    bytesField_ = Named<QSpinBox>("MemoryBytes", this);
    bytesField_->setRange(1, kMostBytes);
    bytesField_->setValue(kDefaultBytes);
    bytesLabel->setBuddy(bytesField_);
    readButton_ = Named<QPushButton>("MemoryRead", QStringLiteral("読む"), this);
    // In a QDialog, Enter also presses an auto-default button, which would read a second time
    // besides returnPressed.
    readButton_->setAutoDefault(false);
    error_ = Named<QLabel>("MemoryError", this);
    error_->setTextFormat(Qt::PlainText);
    error_->setWordWrap(true);
    error_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    error_->hide();
    dump_ = Named<QPlainTextEdit>("MemoryDump", this);
    dump_->setReadOnly(true);
    dump_->setLineWrapMode(QPlainTextEdit::NoWrap);
    dump_->setFont(FixedPitchFont());
    dump_->document()->setUndoRedoEnabled(false);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(expressionField_, 1);
    row->addWidget(bytesLabel);
    row->addWidget(bytesField_);
    row->addWidget(readButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(row);
    layout->addWidget(error_);
    layout->addWidget(dump_, 1);

    connect(expressionField_, &QLineEdit::returnPressed, this, &MemoryPanel::Read);
    connect(readButton_, &QPushButton::clicked, this, &MemoryPanel::Read);
}

void MemoryPanel::Read() {
    const std::string expression = S(expressionField_->text().trimmed());
    // An empty field leaves the remembered expression alone, so later rereads go on with the
    // previous one.
    if (expression.empty()) return;
    // The values are copied so that text half typed in the fields does not change what the next
    // stop reads.
    expression_ = expression;
    bytes_ = bytesField_->value();
    Reread();
}

void MemoryPanel::Reread() {
    if (expression_.empty() || !read_) return;
    MemoryBlock block;
    try {
        block = read_(expression_, bytes_);
    } catch (const std::exception& error) {
        // A throwing request becomes an ordinary error block, so the exception does not leave
        // through Show or a Qt slot. The expression stays remembered, and the next Reread tries it
        // again.
        block.error = error.what();
    }
    ShowBlock(block);
}

void MemoryPanel::ShowBlock(const MemoryBlock& block) {
    // A block larger than was asked for is shown as far as was asked.
    MemoryBlock shown = block;
    // The cut at kMostBytes, 65536, bounds the dump to 4096 lines whatever the request returns.
    if (shown.bytes.size() > static_cast<std::size_t>(kMostBytes)) shown.bytes.resize(kMostBytes);
    dump_->setPlainText(HexDump(shown));
    // The dump is replaced before this and regardless of the error, so bytes that came along with
    // a message are shown together with it, and old bytes never stay beneath a new error.
    if (block.error.empty()) {
        error_->clear();
        error_->hide();
    } else {
        error_->setText(QStringLiteral("メモリを読めません: ") + CellText(block.error));
        error_->show();
    }
}

QString MemoryPanel::DumpText() const { return dump_->toPlainText(); }
QString MemoryPanel::ErrorText() const { return error_->text(); }

}  // namespace kobaru
