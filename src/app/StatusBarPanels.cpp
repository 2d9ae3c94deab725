/*
 * Limits how often the activity text is drawn, while the other two panels take their text at once.
 * SetActivityText stores the newest text, then shows it directly or leaves it to a single-shot
 * timer. Both ways end in ShowPendingActivity, which restarts the clock the next call measures
 * against.
 */
#include "app/StatusBarPanels.h"

#include <QLabel>
#include <QTimer>

namespace kobaru {

StatusBarPanels::StatusBarPanels(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(true);
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[i]->setTextFormat(Qt::PlainText);
    }
    panels_[0]->setFixedWidth(130);
    panels_[1]->setMinimumWidth(50);
    addWidget(panels_[0]);
    addWidget(panels_[1], 1);
    addPermanentWidget(panels_[2]);
    panels_[2]->hide();

    showLater_ = new QTimer(this);
    showLater_->setSingleShot(true);
    connect(showLater_, &QTimer::timeout, this, &StatusBarPanels::ShowPendingActivity);
}

void StatusBarPanels::SetActivityText(const std::string& text) {
    // Kept as it comes; it becomes the panel's text only when shown.
    pendingActivity_ = text;
    activityPending_ = true;
    if (!sinceShown_.isValid() || sinceShown_.elapsed() >= kRepaintIntervalMs) {
        // Painted now: the caller may hold the window for a while (a scan).
        ShowPendingActivity();
        // setText only schedules a paint; repaint draws before returning.
        panels_[0]->repaint();
    } else if (!showLater_->isActive()) {
        // A text set 30 ms after the last showing starts a 70 ms timer; another at 60 ms only
        // replaces the stored text.
        showLater_->start(static_cast<int>(kRepaintIntervalMs - sinceShown_.elapsed()));
    }
}

void StatusBarPanels::ShowPendingActivity() {
    // A direct showing cancels a timer still waiting.
    showLater_->stop();
    if (!activityPending_) return;
    activityPending_ = false;
    panels_[0]->setText(QString::fromStdString(pendingActivity_));
    sinceShown_.start();
}

void StatusBarPanels::SetProjectText(const std::string& text) {
    panels_[1]->setText(QString::fromStdString(text));
}

void StatusBarPanels::SetMakeSummary(const std::string& text) {
    panels_[2]->setText(QString::fromStdString(text));
    panels_[2]->show();
}

QString StatusBarPanels::PanelText(int panel) const {
    // The label still holds the older text while a newer one waits.
    if (panel == 0 && activityPending_) return QString::fromStdString(pendingActivity_);
    return panels_[panel]->text();
}

}  // namespace kobaru
