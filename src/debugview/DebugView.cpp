/*
 * Turns one DebugSnapshot at a time into what the user sees: a status line, the source with its
 * marks, and the tabs. Show is the way in for state: it hands each part of the snapshot to its
 * panel and lets ShowSource settle file, marks and current line. User actions go the other way,
 * out as signals, and change no debugger state here; their effect shows when a later snapshot
 * arrives. The variables and memory panels get request functions to fetch further data themselves.
 */
#include "debugview/DebugView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "debugview/MemoryPanel.h"
#include "debugview/RegistersPanel.h"
#include "debugview/ShownText.h"
#include "debugview/SourceView.h"
#include "debugview/StackPanel.h"
#include "debugview/VariablesPanel.h"
#include "debugview/WatchPanel.h"
#include "widgets/FormHelpers.h"
#include "widgets/WindowFonts.h"

namespace kobaru {
namespace {

QString StopReasonText(const std::string& reason) {
    static const std::map<std::string, QString> known = {
        {"breakpoint-hit", QStringLiteral("ブレークポイント")},
        {"end-stepping-range", QStringLiteral("ステップ")},
        {"function-finished", QStringLiteral("関数から戻った")},
        {"location-reached", QStringLiteral("指定の行")},
        {"signal-received", QStringLiteral("シグナル")},
        {"watchpoint-trigger", QStringLiteral("ウォッチポイント")},
    };
    const auto found = known.find(reason);
    // The lookup needs the exact reason; one that is not in the table is shown as its own text
    // through CellText, so a new kind of stop still says something.
    return found != known.end() ? found->second : CellText(reason);
}

// The place the source view shows: that of the selected frame, or where the
// program stopped.
const SourcePlace& PlaceShown(const DebugSnapshot& snapshot) {
    // Frames are matched by their level, not by their position in the list. When none has the
    // selected level, as with an empty list, the place of the stop is used. The result refers into
    // `snapshot`, so it must not be kept longer than that.
    const auto frame =
        std::find_if(snapshot.frames.begin(), snapshot.frames.end(),
                     [&](const StackFrame& f) { return f.level == snapshot.selectedFrame; });
    return frame != snapshot.frames.end() ? frame->place : snapshot.where;
}

}  // namespace

QString PhaseText(const DebugSnapshot& snapshot) {
    switch (snapshot.phase) {
        case DebugPhase::Idle: return QStringLiteral("デバッグしていません");
        case DebugPhase::Running: return QStringLiteral("実行中");
        case DebugPhase::Stopped: {
            QString text = QStringLiteral("停止");
            // Both additions are optional: reason "breakpoint-hit" in function main gives
            // "停止（ブレークポイント）: main", and with neither known the text is just "停止".
            if (!snapshot.stopReason.empty())
                text += QStringLiteral("（") + StopReasonText(snapshot.stopReason) +
                        QStringLiteral("）");
            if (!snapshot.where.function.empty())
                text += QStringLiteral(": ") + CellText(snapshot.where.function);
            return text;
        }
        case DebugPhase::Exited:
            return QStringLiteral("終了（終了コード %1）").arg(snapshot.exitCode);
    }
    // The switch has no default, so a compiler can warn when a phase is added without its words; a
    // value without a case gives an empty string.
    return QString();
}

DebugView::DebugView(Requests requests, QWidget* parent)
    : QWidget(parent), requests_(std::move(requests)) {
    setObjectName(QStringLiteral("DebugView"));
    setFont(WindowFont());

    status_ = Named<QLabel>("DebugStatus", this);
    // Names from the program can hold "<" and ">", as templates do; plain text keeps QLabel from
    // reading them as markup.
    status_->setTextFormat(Qt::PlainText);
    fileName_ = Named<QLabel>("SourceFileName", this);
    fileName_->setTextFormat(Qt::PlainText);
    // A long path is cut by the header's width instead of widening the view.
    fileName_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fileName_->setMinimumWidth(0);
    openInEditor_ = Named<QPushButton>("OpenInEditor", QStringLiteral("エディタで開く"), this);
    openInEditor_->setAutoDefault(false);
    openInEditor_->setEnabled(false);
    source_ = new SourceView(this);

    auto* sourcePane = Named<QWidget>("SourcePane", this);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(2, 0, 2, 0);
    header->addWidget(fileName_, 1);
    header->addWidget(openInEditor_);
    auto* sourceLayout = new QVBoxLayout(sourcePane);
    sourceLayout->setContentsMargins(0, 0, 0, 0);
    sourceLayout->setSpacing(2);
    sourceLayout->addWidget(status_);
    sourceLayout->addLayout(header);
    sourceLayout->addWidget(source_, 1);

    tabs_ = Named<QTabWidget>("DebugTabs", this);
    // The requests are taken from requests_, because the parameter was already moved from in the
    // initializer list.
    variables_ = new VariablesPanel(requests_.children, tabs_);
    stack_ = new StackPanel(tabs_);
    registers_ = new RegistersPanel(tabs_);
    memory_ = new MemoryPanel(requests_.readMemory, tabs_);
    watches_ = new WatchPanel(tabs_);
    tabs_->addTab(variables_, QStringLiteral("変数"));
    tabs_->addTab(stack_, QStringLiteral("呼び出し履歴"));
    tabs_->addTab(registers_, QStringLiteral("レジスタ"));
    tabs_->addTab(memory_, QStringLiteral("メモリ"));
    tabs_->addTab(watches_, QStringLiteral("ウォッチ"));

    splitter_ = Named<QSplitter>("DebugSplitter", Qt::Vertical, this);
    splitter_->addWidget(sourcePane);
    splitter_->addWidget(tabs_);
    splitter_->setStretchFactor(0, 3);
    splitter_->setStretchFactor(1, 2);
    // Neither pane can be dragged down to nothing, so the source and the tabs both stay reachable.
    splitter_->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);

    status_->setText(PhaseText(DebugSnapshot()));
    // The click is only reported. The marks are set from snapshot.breakpoints in ShowSource, so
    // they follow what the debugger accepted.
    connect(source_, &SourceView::marginClicked, this, [this](int line) {
        emit breakpointToggled(QString::fromStdString(source_->File()), line);
    });
    connect(stack_, &StackPanel::frameSelected, this, &DebugView::frameSelected);
    connect(watches_, &WatchPanel::watchAdded, this, &DebugView::watchAdded);
    connect(watches_, &WatchPanel::watchRemoved, this, &DebugView::watchRemoved);
    connect(openInEditor_, &QPushButton::clicked, this, [this] {
        if (source_->File().empty()) return;
        const int caret = source_->CaretLine();
        emit openInEditor(QString::fromStdString(source_->File()), caret > 0 ? caret : placeLine_);
    });
}

void DebugView::Show(const DebugSnapshot& snapshot) {
    status_->setText(PhaseText(snapshot));
    ShowSource(snapshot);
    variables_->ShowVariables(snapshot.variables);
    stack_->ShowFrames(snapshot.frames, snapshot.selectedFrame);
    registers_->ShowRegisters(snapshot.registers);
    watches_->ShowWatches(snapshot.watches);
    // Memory is read only while the program is stopped; in other phases the panel keeps its last
    // dump. The read goes through the request during this call, so Show returns only after it.
    if (snapshot.phase == DebugPhase::Stopped) memory_->Reread();
}

// The file must be settled first: the current line, the choice of breakpoints and the header all
// depend on source_->File() after ShowFile.
void DebugView::ShowSource(const DebugSnapshot& snapshot) {
    const SourcePlace& place = PlaceShown(snapshot);
    const bool stopped = snapshot.phase == DebugPhase::Stopped;
    // A stop without a source line (a library function) keeps the file
    // shown, without a current line.
    if (stopped && !place.file.empty()) source_->ShowFile(place.file);
    // A line number means something only in its own file. While the program runs, or when the
    // place has no file, placeLine_ becomes 0 and the source stays without a current line.
    const bool here = stopped && !place.file.empty() && place.file == source_->File();
    placeLine_ = here ? place.line : 0;

    std::map<int, Breakpoint::State> marks;
    for (const Breakpoint& breakpoint : snapshot.breakpoints)
        if (breakpoint.file == source_->File() && breakpoint.line > 0)
            marks[breakpoint.line] = breakpoint.state;
    source_->SetBreakpoints(std::move(marks));
    // The flag tells the innermost frame, level 0, from a caller further up the stack.
    source_->SetCurrentLine(placeLine_, snapshot.selectedFrame == 0);
    ShowHeader();
}

void DebugView::ShowHeader() {
    const std::string& file = source_->File();
    QString text = Bounded(FromUtf8(file), kCellChars);
    if (!file.empty() && !source_->Readable()) text += QStringLiteral("（読めません）");
    fileName_->setText(text);
    fileName_->setToolTip(PlainToolTip(file));
    // The button depends only on there being a file name, so it stays enabled for a file the view
    // could not read.
    openInEditor_->setEnabled(!file.empty());
}

std::string DebugView::ShownFile() const { return source_->File(); }

int DebugView::CaretLine() const { return source_->CaretLine(); }

}  // namespace kobaru
