/*
 * Gives a splitter 5 pixel bars in one flat colour and keeps its panes from being collapsed by
 * dragging.
 */
#include "app/OliveSplitter.h"

#include <QPainter>
#include <QSplitterHandle>

namespace kobaru {
namespace {

class OliveHandle final : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    // The base class is not called, so the style draws no grip on the bar.
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0x80, 0x80, 0x00));
    }
};

}  // namespace

OliveSplitter::OliveSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {
    setHandleWidth(5);
    setChildrenCollapsible(false);
}

QSplitterHandle* OliveSplitter::createHandle() { return new OliveHandle(orientation(), this); }

}  // namespace kobaru
