#pragma once
// The debugger's view beside the result pane: the source where the program
// stopped, and tabs with its variables, call stack, registers, memory and
// watch expressions. It shows what the debugger's state holds and passes the
// user's clicks on as signals; what it must ask for itself (a structure's
// members, a block of memory) it asks through the requests it is given.
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "debug/DebugState.h"

class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;

namespace kobaru {

class MemoryPanel;
class RegistersPanel;
class SourceView;
class StackPanel;
class VariablesPanel;
class WatchPanel;

class DebugView : public QWidget {
    Q_OBJECT
public:
    // What the view asks the debugger for; the window binds them.
    struct Requests {
        // The children of an expandable variable (VariableValue::handle).
        std::function<std::vector<VariableValue>(const std::string& handle)> children;
        // Memory at an address or symbol expression ("0x8c010000", "&table", "buffer"),
        // `bytes` long.
        std::function<MemoryBlock(const std::string& expression, int bytes)> readMemory;
    };
    explicit DebugView(Requests requests, QWidget* parent = nullptr);

    // Shows the whole state: the source file of snapshot.where (or of the
    // selected frame) read from disk when it is another file than the one
    // shown, the current line marked and kept in view, the breakpoint marks
    // of that file, the stack with the selected frame, the variables, the
    // registers, the watches; the memory view read again at its expression
    // when it has one and the program is stopped.
    void Show(const DebugSnapshot& snapshot);
    // The file shown in the source view ("" when none) and the line holding
    // its caret (1-based, 0 when none): the window's "run to the line" and
    // breakpoint key act on it.
    std::string ShownFile() const;
    int CaretLine() const;

    // The parts, for the window's keys and for tests.
    SourceView* Source() const { return source_; }
    VariablesPanel* Variables() const { return variables_; }
    StackPanel* Stack() const { return stack_; }
    RegistersPanel* Registers() const { return registers_; }
    MemoryPanel* Memory() const { return memory_; }
    WatchPanel* Watches() const { return watches_; }
    QTabWidget* Tabs() const { return tabs_; }

signals:
    void breakpointToggled(const QString& file, int line);  // a click in the source margin
    void frameSelected(int level);                          // a click on a stack entry
    void watchAdded(const QString& expression);             // the watch panel's entry field, Enter
    void watchRemoved(int index);                           // Delete on a watch row, or its button
    // The "エディタで開く" button: the shown file at the caret line (or the current line).
    void openInEditor(const QString& file, int line);

private:
    void ShowSource(const DebugSnapshot& snapshot);
    void ShowHeader();

    Requests requests_;
    QLabel* status_;
    QLabel* fileName_;
    QPushButton* openInEditor_;
    SourceView* source_;
    QSplitter* splitter_;
    QTabWidget* tabs_;
    VariablesPanel* variables_;
    StackPanel* stack_;
    RegistersPanel* registers_;
    MemoryPanel* memory_;
    WatchPanel* watches_;
    int placeLine_ = 0;  // the line of the place shown, also when the file cannot be read
};

// The words of the status line for a state.
QString PhaseText(const DebugSnapshot& snapshot);

}  // namespace kobaru
