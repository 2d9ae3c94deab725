#include "app/StatusBarPanels.h"

#include <QLabel>

namespace kobaru {

StatusBarPanels::StatusBarPanels(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(true);
    for (int i = 0; i < 2; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[i]->setTextFormat(Qt::PlainText);
    }
    panels_[0]->setFixedWidth(130);
    panels_[1]->setMinimumWidth(50);
    addWidget(panels_[0]);
    addWidget(panels_[1], 1);
}

void StatusBarPanels::SetActivityText(const std::string& text) {
    const bool starts = panels_[0]->text().isEmpty();
    panels_[0]->setText(QString::fromStdString(text));
    // Set while the program does not return to the event loop (a tool runs,
    // the result pane is scanned), so it is painted here. The start of an
    // activity always is; the scan's per-line count is repainted a few times
    // a second, which shows it moving without a paint per line.
    if (starts || !sinceRepaint_.isValid() || sinceRepaint_.elapsed() >= kRepaintIntervalMs) {
        panels_[0]->repaint();
        sinceRepaint_.start();
    }
}

void StatusBarPanels::SetProjectText(const std::string& text) {
    panels_[1]->setText(QString::fromStdString(text));
}

QString StatusBarPanels::PanelText(int panel) const { return panels_[panel]->text(); }

}  // namespace kobaru
