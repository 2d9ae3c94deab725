#pragma once
// StatusBar1 with its panels: panel 0 (130 px) for the activity text, panel 1
// (from 50 px, taking the rest of the bar) for the project file, and on the
// right a third panel, hidden until the first make, for the counts and the
// duration of the last make.
//
// The activity text changes once per tool and once per line of the result
// scan; it is painted at a human rate instead: at once when it has not been
// shown for a while, else when the window next handles its events (or at the
// next change after the interval, during a scan that holds the window).
#include <QElapsedTimer>
#include <QStatusBar>

#include "ports/StatusBar.h"

class QLabel;
class QTimer;

namespace kobaru {

class StatusBarPanels final : public QStatusBar, public IStatusBar {
    Q_OBJECT
public:
    explicit StatusBarPanels(QWidget* parent = nullptr);

    void SetActivityText(const std::string& text) override;
    void SetProjectText(const std::string& text) override;
    void SetMakeSummary(const std::string& text) override;

    // The text a panel shows once what is pending is painted.
    QString PanelText(int panel) const;
    static constexpr int kRepaintIntervalMs = 100;

private:
    void ShowPendingActivity();

    QLabel* panels_[3];
    std::string pendingActivity_;
    bool activityPending_ = false;
    QElapsedTimer sinceShown_;
    QTimer* showLater_ = nullptr;
};

}  // namespace kobaru
