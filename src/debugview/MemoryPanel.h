#pragma once
// The "メモリ" tab: memory at an address or symbol expression as a hex dump,
// read when asked (the button, Enter) and again at each stop while it has an
// expression.
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "debug/DebugState.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace kobaru {

class MemoryPanel final : public QWidget {
    Q_OBJECT
public:
    using ReadRequest = std::function<MemoryBlock(const std::string& expression, int bytes)>;
    static constexpr int kDefaultBytes = 256;
    static constexpr int kMostBytes = 65536;

    explicit MemoryPanel(ReadRequest read, QWidget* parent = nullptr);

    // Reads again at the expression last read; nothing when there is none.
    void Reread();
    // Reads at the expression and count in the fields.
    void Read();

    QString DumpText() const;
    QString ErrorText() const;

private:
    void ShowBlock(const MemoryBlock& block);

    ReadRequest read_;
    std::string expression_;  // the expression last read, "" before the first read
    int bytes_ = kDefaultBytes;
    QLineEdit* expressionField_;
    QSpinBox* bytesField_;
    QPushButton* readButton_;
    QLabel* error_;
    QPlainTextEdit* dump_;
};

}  // namespace kobaru
