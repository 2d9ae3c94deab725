#pragma once
// StatusBar1 with its two panels: panel 0 (130 px) for the activity text,
// panel 1 (from 50 px, taking the rest of the bar) for the project file.
#include <QElapsedTimer>
#include <QStatusBar>

#include "ports/StatusBar.h"

class QLabel;

namespace kobaru {

class StatusBarPanels final : public QStatusBar, public IStatusBar {
    Q_OBJECT
public:
    explicit StatusBarPanels(QWidget* parent = nullptr);

    void SetActivityText(const std::string& text) override;
    void SetProjectText(const std::string& text) override;

    QString PanelText(int panel) const;

private:
    static constexpr int kRepaintIntervalMs = 100;
    QLabel* panels_[2];
    QElapsedTimer sinceRepaint_;
};

}  // namespace kobaru
