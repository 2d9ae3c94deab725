#pragma once
// A splitter whose bars are drawn in olive. Drawn by its own handles rather
// than by a style sheet: a style sheet would keep the controls inside from
// taking the window's font until they are first shown, so they would be
// measured in the application's font first.
#include <QSplitter>

namespace kobaru {

class OliveSplitter final : public QSplitter {
public:
    explicit OliveSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    QSplitterHandle* createHandle() override;
};

}  // namespace kobaru
