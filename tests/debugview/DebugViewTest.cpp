// The debug view's tabs on real widgets: variables with their children asked
// for on opening, the call stack, the registers with the status register's
// bits, the memory dump and the watches; what they ask for through their
// signals and requests, and that the program's texts stay plain text.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>
#include <map>
#include <stdexcept>

#include "ViewFixture.h"
#include "debugview/DebugView.h"
#include "debugview/HexDump.h"
#include "debugview/MemoryPanel.h"
#include "debugview/PanelLook.h"
#include "debugview/RegistersPanel.h"
#include "debugview/ShownText.h"
#include "debugview/StackPanel.h"
#include "debugview/VariablesPanel.h"
#include "debugview/WatchPanel.h"
#include "support/TempDir.h"

using kobaru::DebugPhase;
using kobaru::DebugSnapshot;
using kobaru::DebugView;
using kobaru::MemoryBlock;
using kobaru::VariablesPanel;
using kobaru::VariableValue;
using kobaru::WatchValue;
using namespace kobaru::testing;

namespace {

// Has to be exactly the colour the panels give a changed value. If the two drift apart the checks
// for red fail, but the checks for not red go on passing and prove nothing.
constexpr QColor kRed(204, 0, 0);

// An item that was never given a foreground has Qt's default brush, which is black, so unmarked
// cells answer false.
bool Red(const QTreeWidgetItem* item, int column) {
    return item->foreground(column).color() == kRed;
}

// What a tool tip shows once Qt has read it as rich text.
QString ShownToolTip(const QString& tip) {
    // A text that was escaped for the tip comes back here as it was; in one that was not, "<b>"
    // would be taken as markup and vanish. Comparing the result with the original therefore checks
    // the escaping.
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

// Children asked for, by handle, from a table the test fills.
struct ChildrenTable {
    std::map<std::string, std::vector<VariableValue>> children;
    std::map<std::string, int> asked;
    std::function<std::vector<VariableValue>(const std::string&)> Request() {
        // The function holds a pointer to the table, so the table must outlive the view that was
        // given it. The tests declare it before the view for this reason.
        return [this](const std::string& handle) {
            // Counted before the throw, so failed requests are counted as well.
            ++asked[handle];
            // The message holds "<x>" to see that an error text is not taken as markup either.
            if (handle == "broken") throw std::runtime_error("no symbol \"<x>\" in context");
            return children[handle];
        };
    }
};

// `childCount` is the number the row claims to have. It need not match what the table gives, and
// several tests let the two differ on purpose. An empty handle means there is nothing to ask for.
VariableValue Value(std::string name, std::string value, std::string handle = {},
                    int childCount = 0) {
    VariableValue v;
    v.name = std::move(name);
    v.type = "int";
    v.value = std::move(value);
    v.handle = std::move(handle);
    v.childCount = childCount;
    return v;
}

}  // namespace

// Qt Test runs each private slot as a test of its own, in this order. The slot ending in `_data`
// is not run as one: it fills the table for the slot of the same name without the ending. Every
// test that needs a view builds its own, so none depends on what an earlier one left.
class DebugViewTest : public QObject {
    Q_OBJECT
private slots:
    void variablesShowTheirKindAndChangedValues();
    void childrenAreAskedForOnceWhenFirstOpened();
    void aHugeNumberOfChildrenIsShownBounded();
    void childrenThatCannotBeReadLeaveANote();
    void aClickOnAFrameAsksForIt();
    void registersMarkChangesAndShowTheStatusRegistersBits();
    void watchesAreAskedForAndShown();
    void hexDumpLines_data();
    void hexDumpLines();
    void memoryIsReadWhenAskedAndAtEachStop();
    void programTextsArePlainTextAndBounded();
};

void DebugViewTest::variablesShowTheirKindAndChangedValues() {
    // No requests are bound, which is enough as long as no row is opened and no memory is read.
    DebugView view({});
    DebugSnapshot snapshot = StoppedAt("", 0);
    VariableValue n = Value("n", "3");
    n.isArgument = true;
    snapshot.variables = {n, Value("total", "10"), Value("i", "0")};
    view.Show(snapshot);
    QTreeWidget* tree = view.Variables();
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(tree->topLevelItem(0)->text(VariablesPanel::kName), QStringLiteral("n"));
    // The kind comes from `isArgument`: 引数 is an argument, 局所 a local variable.
    QCOMPARE(tree->topLevelItem(0)->text(VariablesPanel::kKind), QStringLiteral("引数"));
    QCOMPARE(tree->topLevelItem(1)->text(VariablesPanel::kKind), QStringLiteral("局所"));
    QCOMPARE(tree->topLevelItem(1)->text(VariablesPanel::kType), QStringLiteral("int"));
    QVERIFY(!Red(tree->topLevelItem(1), VariablesPanel::kValue));

    snapshot.variables[1].value = "12";
    // The value and the flag change together, as they would at a real stop. The two checks that
    // follow see that the mark stays on this one row.
    snapshot.variables[1].changed = true;
    view.Show(snapshot);
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(tree->topLevelItem(1)->text(VariablesPanel::kValue), QStringLiteral("12"));
    QVERIFY(Red(tree->topLevelItem(1), VariablesPanel::kValue));
    QVERIFY(!Red(tree->topLevelItem(0), VariablesPanel::kValue));
    QVERIFY(!Red(tree->topLevelItem(2), VariablesPanel::kValue));

    // The next stop in another function.
    snapshot.variables = {Value("p", "0x0")};
    view.Show(snapshot);
    // Rows of the function left behind must go, so three rows become one.
    QCOMPARE(tree->topLevelItemCount(), 1);
    QVERIFY(!Red(tree->topLevelItem(0), VariablesPanel::kValue));
}

void DebugViewTest::childrenAreAskedForOnceWhenFirstOpened() {
    ChildrenTable table;
    // Two of three children given: the third is left to a "..." row.
    table.children["var1"] = {Value("value", "7"), Value("next", "0x8c001000", "var1.next", 2)};
    table.children["var1.next"] = {Value("value", "8"), Value("next", "0x0")};
    DebugView view({table.Request(), {}});
    DebugSnapshot snapshot = StoppedAt("", 0);
    // `list` claims three children but its table entry has two. `count` has no handle and no
    // children, so it must not look as if it could be opened.
    snapshot.variables = {Value("list", "{...}", "var1", 3), Value("count", "2")};
    view.Show(snapshot);
    QTreeWidget* tree = view.Variables();
    QTreeWidgetItem* list = tree->topLevelItem(0);
    // The arrow has to show although the row has no child items yet; without it the user could not
    // open the row and the children would never be asked for.
    QCOMPARE(list->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    QCOMPARE(tree->topLevelItem(1)->childIndicatorPolicy(),
             QTreeWidgetItem::DontShowIndicatorWhenChildless);
    // Showing a state asks for nothing, however many rows could be opened, so a stop costs no
    // requests for closed rows.
    QVERIFY(table.asked.empty());

    list->setExpanded(true);
    QCOMPARE(table.asked["var1"], 1);
    // Two children given and one row for the rest.
    QCOMPARE(list->childCount(), 3);
    QCOMPARE(list->child(1)->text(VariablesPanel::kName), QStringLiteral("next"));
    QTreeWidgetItem* more = list->child(2);
    QCOMPARE(more->text(VariablesPanel::kName), QStringLiteral("..."));
    // 3 claimed less 2 given leaves 1, and the row must name that number.
    QVERIFY(more->text(VariablesPanel::kValue).contains(QLatin1Char('1')));
    QVERIFY(!VariablesPanel::HoldsValue(more));
    QVERIFY(kobaru::IsNote(more, VariablesPanel::kValue));
    // The "..." row stands for no value, so opening it must not start a request.
    more->setExpanded(true);
    QCOMPARE(more->childCount(), 0);

    list->setExpanded(false);
    list->setExpanded(true);
    // Closing and opening within one stop uses the children already there.
    QCOMPARE(table.asked["var1"], 1);
    QCOMPARE(list->childCount(), 3);
    list->child(1)->setExpanded(true);
    QCOMPARE(table.asked["var1.next"], 1);
    QCOMPARE(list->child(1)->childCount(), 2);
    // The map has an entry for each handle ever asked for, so a size of two also shows that the
    // rows with an empty handle caused no request.
    QCOMPARE(table.asked.size(), std::size_t{2});

    // A step: what was open is open again, with the children of that stop.
    table.children["var1"][0].value = "9";
    table.children["var1"][0].changed = true;
    view.Show(snapshot);
    // The item is fetched again, since nothing here promises that the row from before this Show
    // still exists.
    list = tree->topLevelItem(0);
    QVERIFY(list->isExpanded());
    QCOMPARE(table.asked["var1"], 2);
    QCOMPARE(list->child(0)->text(VariablesPanel::kValue), QStringLiteral("9"));
    QVERIFY(Red(list->child(0), VariablesPanel::kValue));
    QVERIFY(list->child(1)->isExpanded());
    // The inner row was open as well, so opening the outer one again must go on to ask for its
    // children, and both counts rise from 1 to 2.
    QCOMPARE(table.asked["var1.next"], 2);
}

void DebugViewTest::aHugeNumberOfChildrenIsShownBounded() {
    ChildrenTable table;
    // A reference into a std::map stays good when other entries are added, so filling the list
    // through it is sound even if the table grows.
    auto& elements = table.children["big"];
    for (int i = 0; i < 200000; ++i) elements.push_back(Value("[" + std::to_string(i) + "]", "0"));
    DebugView view({table.Request(), {}});
    QVERIFY(ShowOffscreen(view));
    // The tab is made current so that the tree is really laid out with its rows, and not just
    // filled.
    view.Tabs()->setCurrentWidget(view.Variables());
    DebugSnapshot snapshot = StoppedAt("", 0);
    snapshot.variables = {Value("buffer", "{...}", "big", 200000)};
    view.Show(snapshot);
    QTreeWidgetItem* buffer = view.Variables()->topLevelItem(0);
    buffer->setExpanded(true);
    QCoreApplication::processEvents();
    // The first `kMostChildren` elements get rows and one more row tells how many were left out.
    // One item for each of the 200000 would make the window hang.
    QCOMPARE(buffer->childCount(), VariablesPanel::kMostChildren + 1);
    QCOMPARE(buffer->child(VariablesPanel::kMostChildren - 1)->text(VariablesPanel::kName),
             QStringLiteral("[%1]").arg(VariablesPanel::kMostChildren - 1));
    QTreeWidgetItem* more = buffer->child(VariablesPanel::kMostChildren);
    QCOMPARE(more->text(VariablesPanel::kName), QStringLiteral("..."));
    QVERIFY(more->text(VariablesPanel::kValue)
                .contains(QString::number(200000 - VariablesPanel::kMostChildren)));
    // Going to the last row makes the tree work out the place of every row before it.
    view.Variables()->scrollToItem(more);
    QCoreApplication::processEvents();
    QCOMPARE(table.asked["big"], 1);

    // A list the session cut itself ends in its own note: no second one.
    auto& cut = table.children["cut"];
    for (int i = 0; i < 500; ++i) cut.push_back(Value("[" + std::to_string(i) + "]", "0"));
    VariableValue rest;
    rest.name = "...";
    // The note says that the remaining 99500 are left out, which is 100000 less the 500 elements
    // given.
    rest.value = "（残り 99500 個は省略）";
    cut.push_back(rest);
    snapshot.variables = {Value("array", "{...}", "cut", 100000)};
    view.Show(snapshot);
    QTreeWidgetItem* array = view.Variables()->topLevelItem(0);
    array->setExpanded(true);
    QCoreApplication::processEvents();
    // 500 elements and their note. The row claims 100000 children, so a count alone would call for
    // a further "..." row; the view has to see that the list already ends in one.
    QCOMPARE(array->childCount(), 501);
    QCOMPARE(array->child(500)->text(VariablesPanel::kValue),
             QStringLiteral("（残り 99500 個は省略）"));
}

void DebugViewTest::childrenThatCannotBeReadLeaveANote() {
    ChildrenTable table;
    DebugView view({table.Request(), {}});
    DebugSnapshot snapshot = StoppedAt("", 0);
    // "broken" makes the request throw. "empty" has no entry in the table, so its request succeeds
    // with no children although the row claims one.
    snapshot.variables = {Value("s", "{...}", "broken", 2), Value("t", "{...}", "empty", 1)};
    view.Show(snapshot);
    QTreeWidgetItem* broken = view.Variables()->topLevelItem(0);
    broken->setExpanded(true);
    // The exception must end inside the view and turn into one row. Left to go on, it would pass
    // through Qt's event handling, which does not support that.
    QCOMPARE(broken->childCount(), 1);
    QVERIFY(!VariablesPanel::HoldsValue(broken->child(0)));
    QVERIFY(broken->child(0)->text(VariablesPanel::kValue).contains(QStringLiteral("<x>")));
    QVERIFY(kobaru::IsNote(broken->child(0), VariablesPanel::kValue));
    broken->setExpanded(false);
    broken->setExpanded(true);
    // A failure is kept like children are, so opening the row again in the same stop does not
    // repeat a request that just failed.
    QCOMPARE(table.asked["broken"], 1);
    // Nothing given for one child: the row says one is left out.
    QTreeWidgetItem* empty = view.Variables()->topLevelItem(1);
    empty->setExpanded(true);
    QCOMPARE(empty->childCount(), 1);
    QCOMPARE(empty->child(0)->text(VariablesPanel::kName), QStringLiteral("..."));

    // No request bound: a row opens empty.
    DebugView unbound({});
    unbound.Show(snapshot);
    unbound.Variables()->topLevelItem(0)->setExpanded(true);
    // Without a request there is neither a child nor an error to tell of, so not even a note is
    // added.
    QCOMPARE(unbound.Variables()->topLevelItem(0)->childCount(), 0);
}

void DebugViewTest::aClickOnAFrameAsksForIt() {
    TempDir dir;
    // The file has to exist with more than 30 lines, as the view opens it and goes to the line of
    // the selected frame.
    const std::string file = dir.write("main.c", NumberedLines(50));
    DebugSnapshot snapshot = StoppedAt(file, 10);
    // The last frame has no file, function or line, as for code without debug information; its
    // address is all there is to show.
    snapshot.frames = {{0, {file, 10, "leaf", "0x8c010010"}},
                       {1, {file, 30, "middle", "0x8c010020"}},
                       {2, {"", 0, "", "0x8c010030"}}};
    snapshot.selectedFrame = 1;
    DebugView view({});
    QVERIFY(ShowOffscreen(view));
    view.Tabs()->setCurrentWidget(view.Stack());
    view.Show(snapshot);
    kobaru::StackPanel* stack = view.Stack();
    QCOMPARE(stack->topLevelItemCount(), 3);
    QCOMPARE(stack->MarkedRow(), 1);
    QVERIFY(stack->topLevelItem(1)->text(kobaru::StackPanel::kLevel).startsWith(u'▶'));
    QVERIFY(!stack->topLevelItem(0)->text(kobaru::StackPanel::kLevel).startsWith(u'▶'));
    QCOMPARE(stack->topLevelItem(1)->text(kobaru::StackPanel::kFunction), QStringLiteral("middle"));
    QCOMPARE(stack->topLevelItem(1)->text(kobaru::StackPanel::kPlace), QStringLiteral("main.c:30"));
    QCOMPARE(stack->topLevelItem(2)->text(kobaru::StackPanel::kAddress),
             QStringLiteral("0x8c010030"));
    QCOMPARE(view.Source()->CurrentLine(), 30);

    QSignalSpy selected(&view, &DebugView::frameSelected);
    // The place of a row is known only once the list is laid out, which is why the view was shown
    // and this tab made current first.
    const QRect row = stack->visualItemRect(stack->topLevelItem(2));
    QTest::mouseClick(stack->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(selected.count(), 1);
    // The signal carries the frame's level. takeFirst also empties the spy, so the next count
    // starts from zero.
    QCOMPARE(selected.takeFirst().at(0).toInt(), 2);
    QTest::keyClick(stack, Qt::Key_Up);
    QTest::keyClick(stack, Qt::Key_Return);
    // Up moves to the frame above and Return asks for it. Both keys together must give one signal,
    // so walking through the list by keyboard does not ask for each frame passed.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.takeFirst().at(0).toInt(), 1);
    // Showing a state selects nothing by itself.
    view.Show(snapshot);
    // A receiver that answers the signal by showing the new state would otherwise set off the next
    // signal, without end.
    QCOMPARE(selected.count(), 0);
}

void DebugViewTest::registersMarkChangesAndShowTheStatusRegistersBits() {
    DebugView view({});
    DebugSnapshot snapshot = StoppedAt("", 0);
    // T, IMASK 15, Q and M set; S clear.
    snapshot.registers = {{"r0", "0x0000002a", true},
                          {"r1", "0x00000000", false},
                          {"pc", "0x8c010234", true},
                          {"sr", "0x000003f1", false}};
    view.Show(snapshot);
    QTreeWidget* tree = view.Registers();
    QCOMPARE(tree->topLevelItemCount(), 4);
    QVERIFY(Red(tree->topLevelItem(0), 1));
    QVERIFY(!Red(tree->topLevelItem(1), 1));
    QTreeWidgetItem* sr = tree->topLevelItem(3);
    QCOMPARE(sr->text(0), QStringLiteral("sr"));
    QCOMPARE(sr->childCount(), 5);
    // Reads through `sr` at each call, so the same helper shows the bits after the next Show,
    // provided that the row is still the same item.
    const auto bit = [&](int i) { return sr->child(i)->text(0) + "=" + sr->child(i)->text(1); };
    QCOMPARE(bit(0), QStringLiteral("T=1"));
    QCOMPARE(bit(1), QStringLiteral("S=0"));
    QCOMPARE(bit(2), QStringLiteral("Q=1"));
    QCOMPARE(bit(3), QStringLiteral("M=1"));
    QCOMPARE(bit(4), QStringLiteral("IMASK=15"));
    QVERIFY(!Red(sr->child(0), 1));

    // A step that clears T and lowers the mask to 3.
    snapshot.registers[0].changed = false;
    // 0x330 is 0011 0011 0000: bit 0 is clear, bits 4 to 7 are 0011 = 3, and Q and M are set as
    // before.
    snapshot.registers[3] = {"sr", "0x00000330", true};
    view.Show(snapshot);
    // The row must be updated in place and not made anew. `sr` and the helper above go on being
    // used after this line.
    QCOMPARE(tree->topLevelItem(3), sr);
    QVERIFY(!Red(tree->topLevelItem(0), 1));
    QVERIFY(Red(sr, 1));
    QCOMPARE(bit(0), QStringLiteral("T=0"));
    QVERIFY(Red(sr->child(0), 1));
    // Q is 1 in both values and stays unmarked although the register as a whole is marked, so the
    // bits are compared one by one.
    QVERIFY(!Red(sr->child(2), 1));
    QCOMPARE(bit(4), QStringLiteral("IMASK=3"));
    QVERIFY(Red(sr->child(4), 1));

    // An SH-4 program's state holds the floating-point unit's registers.
    QVERIFY(tree->findItems(QStringLiteral("fr0"), Qt::MatchExactly).isEmpty());
    snapshot.registers.push_back({"fpscr", "0x00040001", false});
    // The value is passed on as text, so "1.5" shows as it came and not as a hexadecimal number.
    snapshot.registers.push_back({"fr0", "1.5", false});
    view.Show(snapshot);
    QCOMPARE(tree->topLevelItemCount(), 6);
    QCOMPARE(tree->findItems(QStringLiteral("fr0"), Qt::MatchExactly).value(0)->text(1),
             QStringLiteral("1.5"));
    // A value that is no number shows without bits.
    snapshot.registers[3].value = "<unavailable>";
    view.Show(snapshot);
    // The five bit rows from the last value have to go, or they would stand under a value they do
    // not belong to.
    QCOMPARE(tree->topLevelItem(3)->childCount(), 0);
    QCOMPARE(tree->topLevelItem(3)->text(1), QStringLiteral("<unavailable>"));
}

void DebugViewTest::watchesAreAskedForAndShown() {
    DebugView view({});
    QVERIFY(ShowOffscreen(view));
    view.Tabs()->setCurrentWidget(view.Watches());
    QSignalSpy added(&view, &DebugView::watchAdded);
    QSignalSpy removed(&view, &DebugView::watchRemoved);
    // The widgets are found by object name. If a name changes in the panel, findChild gives null
    // and the test crashes instead of failing a check.
    auto* entry = view.findChild<QLineEdit*>(QStringLiteral("WatchEntry"));
    auto* button = view.findChild<QPushButton*>(QStringLiteral("WatchRemove"));
    QTreeWidget* list = view.Watches()->List();

    QTest::keyClicks(entry, QStringLiteral("  table[i] + 1 "));
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(added.count(), 1);
    // Blanks at the ends are taken off, those inside the expression stay.
    QCOMPARE(added.takeFirst().at(0).toString(), QStringLiteral("table[i] + 1"));
    QCOMPARE(entry->text(), QString());
    QTest::keyClicks(entry, QStringLiteral("   "));
    QTest::keyClick(entry, Qt::Key_Return);
    // An entry of blanks only is empty once trimmed, and asks for nothing.
    QCOMPARE(added.count(), 0);

    DebugSnapshot snapshot = StoppedAt("", 0);
    // After the expression and its text come two flags: the first says that the text is an error,
    // the second that the value changed. The second watch is an error, so its text is shown as a
    // note and not in red.
    snapshot.watches = {
        WatchValue{"count", "3", false, true},
        WatchValue{"nosuch", "No symbol \"nosuch\" in current context.", true, false},
        WatchValue{"table[i] + 1", "8", false, false}};
    view.Show(snapshot);
    QCOMPARE(list->topLevelItemCount(), 3);
    QVERIFY(Red(list->topLevelItem(0), 1));
    QVERIFY(kobaru::IsNote(list->topLevelItem(1), 1));
    QVERIFY(!Red(list->topLevelItem(1), 1));
    QVERIFY(!kobaru::IsNote(list->topLevelItem(2), 1));
    // No row is current yet, so there is nothing the button could remove.
    QVERIFY(!button->isEnabled());

    list->setFocus();
    list->setCurrentItem(list->topLevelItem(1));
    QVERIFY(button->isEnabled());
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(removed.count(), 1);
    // The signal gives the row's index in the list. The test then plays the owner of the watches
    // and takes that entry out of the snapshot.
    QCOMPARE(removed.takeFirst().at(0).toInt(), 1);
    // The next state without it: the row after it is current, the button
    // removes that one.
    snapshot.watches.erase(snapshot.watches.begin() + 1);
    view.Show(snapshot);
    QCOMPARE(list->topLevelItemCount(), 2);
    // Row 1 is now "table[i] + 1", which was row 2. With a current row kept, several watches can
    // be removed one after the other without choosing each time.
    QCOMPARE(list->currentItem(), list->topLevelItem(1));
    button->click();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.takeFirst().at(0).toInt(), 1);
}

void DebugViewTest::hexDumpLines_data() {
    // The column names and types must match the QFETCH lines of the test below, which look them up
    // by name.
    QTest::addColumn<quint64>("address");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("dump");
    QTest::newRow("empty") << quint64{0x8c010000} << QByteArray() << QString();
    // 14 characters, a zero byte and 0x7f make 16. The length is given because the zero byte would
    // end the string, and both odd bytes show as dots on the right.
    QTest::newRow("one whole line")
        << quint64{0x8c010000} << QByteArray("Hello, SuperH!\0\x7f", 16)
        << QStringLiteral(
               "0x8c010000: 48 65 6c 6c 6f 2c 20 53 75 70 65 72 48 21 00 7f  "
               "Hello, SuperH!..");
    // 20 bytes make one line of 16 and one of 4. Each missing byte is filled up with three blanks,
    // 12 * 3 = 36, so that the text column begins at the same place in both lines.
    QTest::newRow("a short last line keeps the columns")
        << quint64{0x10} << QByteArray("0123456789abcdef\xff\x80 z", 20)
        << QStringLiteral(
               "0x00000010: 30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66  "
               "0123456789abcdef\n"
               "0x00000020: ff 80 20 7a                                      "
               ".. z");
    // The address no longer fits in 8 digits and is written with 16. One byte is given, so 15 * 3
    // = 45 blanks stand for the others, followed by the two before the text.
    QTest::newRow("past 32 bits") << quint64{0x100000000} << QByteArray("\x01", 1)
                                  << QStringLiteral("0x0000000100000000: 01") + QString(45, u' ') +
                                         QStringLiteral("  .");
}

void DebugViewTest::hexDumpLines() {
    QFETCH(quint64, address);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, dump);
    MemoryBlock block;
    block.address = address;
    block.bytes.assign(bytes.begin(), bytes.end());
    // The lines are joined by "\n" with none after the last, and no bytes give an empty string.
    QCOMPARE(kobaru::HexDump(block), dump);
}

void DebugViewTest::memoryIsReadWhenAskedAndAtEachStop() {
    std::vector<std::pair<std::string, int>> reads;
    // The request below returns this by reference to the variable, so changing it later in the
    // test changes what the next read gets.
    MemoryBlock answer;
    answer.address = 0x8c010000;
    answer.bytes = {'A', 'B', 0, 0xff};
    // The first request, for children, is left empty. The lambda refers to `reads` and `answer`,
    // which are declared before the view and so outlive it.
    DebugView view({{}, [&](const std::string& expression, int bytes) {
                        reads.emplace_back(expression, bytes);
                        return answer;
                    }});
    auto* expression = view.findChild<QLineEdit*>(QStringLiteral("MemoryExpression"));
    auto* count = view.findChild<QSpinBox*>(QStringLiteral("MemoryBytes"));
    auto* read = view.findChild<QPushButton*>(QStringLiteral("MemoryRead"));
    auto* error = view.findChild<QLabel*>(QStringLiteral("MemoryError"));
    QCOMPARE(count->value(), 256);
    QCOMPARE(error->textFormat(), Qt::PlainText);

    // Nothing to read yet: a stop reads nothing.
    view.Show(StoppedAt("", 0));
    // With no expression entered, neither the stop nor the button may call the request.
    read->click();
    QVERIFY(reads.empty());

    QTest::keyClicks(expression, QStringLiteral("&table"));
    QTest::keyClick(expression, Qt::Key_Return);
    QCOMPARE(reads.size(), std::size_t{1});
    QCOMPARE(reads.back(), std::make_pair(std::string("&table"), 256));
    const QString dump = view.Memory()->DumpText();
    QVERIFY2(dump.startsWith(QStringLiteral("0x8c010000: 41 42 00 ff ")), qPrintable(dump));
    QVERIFY(dump.endsWith(QStringLiteral("  AB..")));
    // isHidden tells whether the label itself was hidden. The view is never shown in this test, so
    // isVisible would be false for the label in any case.
    QVERIFY(error->isHidden());

    // Each stop reads it again, at the expression and count last read; a
    // running program is not read.
    count->setValue(32);
    // The fields are edited but not confirmed, so the stop that follows must keep to "&table" and
    // 256. A half-typed expression would otherwise be read at each step.
    expression->setText(QStringLiteral("typed, not read"));
    view.Show(StoppedAt("", 0));
    QCOMPARE(reads.size(), std::size_t{2});
    QCOMPARE(reads.back(), std::make_pair(std::string("&table"), 256));
    DebugSnapshot running;
    running.phase = DebugPhase::Running;
    view.Show(running);
    QCOMPARE(reads.size(), std::size_t{2});

    expression->setText(QStringLiteral("0x0"));
    answer = MemoryBlock();
    answer.error = "Cannot access memory at address 0x0 <b>";
    read->click();
    // The button takes the fields as they are now, so the 32 set earlier finally counts.
    QCOMPARE(reads.back(), std::make_pair(std::string("0x0"), 32));
    // The old dump must go, or its bytes would seem to belong to the address that could not be
    // read.
    QCOMPARE(view.Memory()->DumpText(), QString());
    QVERIFY(!error->isHidden());
    // The Japanese words say that the memory cannot be read; the error follows unchanged, with its
    // "<b>" as plain characters.
    QCOMPARE(view.Memory()->ErrorText(),
             QStringLiteral("メモリを読めません: Cannot access memory at address 0x0 <b>"));
}

void DebugViewTest::programTextsArePlainTextAndBounded() {
    TempDir dir;
    // Holds what rich text would treat in its own way: tags, an ampersand, both kinds of quotes
    // and an image tag.
    const std::string marked = "<b>太字</b> & \"引用\" 'q' <img src=x>";
#ifdef _WIN32
    const std::string name = "my src/「テスト」 'q' <b>.c";
#else
    const std::string name = "my src/「テスト」 \"q\" <b>.c";
#endif
    const std::string file = dir.write(name, marked + "\n");
    // Longer than both the cell and the tool tip allow, so each of the two bounds is met.
    const std::string huge(100000, 'v');
    DebugSnapshot snapshot = StoppedAt(file, 1);
    snapshot.where.function = marked;
    // Takes a copy of `where`, so the function name has to be set before this line to reach the
    // stack tab too.
    snapshot.frames = {{0, snapshot.where}};
    VariableValue variable = Value("<i>name</i>", marked);
    variable.type = "char <u>*</u>";
    snapshot.variables = {variable, Value("long", huge), Value("lines", "a\nb\tc")};
    snapshot.watches = {WatchValue{marked, marked, true, false}};
    DebugView view({});
    QVERIFY(ShowOffscreen(view));
    view.Show(snapshot);

    QCOMPARE(view.ShownFile(), file);
    QCOMPARE(SourceLine(view, 1), QString::fromStdString(marked));
    auto* fileName = view.findChild<QLabel*>(QStringLiteral("SourceFileName"));
    QCOMPARE(fileName->textFormat(), Qt::PlainText);
    QCOMPARE(fileName->text(), QString::fromStdString(file));
    // A label can be set to plain text but a tool tip cannot: Qt guesses from the content whether
    // it is rich text. So the tip has to be escaped, and it is read back through the helper.
    QCOMPARE(ShownToolTip(fileName->toolTip()), QString::fromStdString(file));
    auto* status = view.findChild<QLabel*>(QStringLiteral("DebugStatus"));
    QCOMPARE(status->textFormat(), Qt::PlainText);
    // Just the end is compared, since the status has words of its own before the function name.
    QVERIFY(status->text().endsWith(QString::fromStdString(marked)));

    QTreeWidgetItem* row = view.Variables()->topLevelItem(0);
    QCOMPARE(row->text(VariablesPanel::kName), QStringLiteral("<i>name</i>"));
    QCOMPARE(row->text(VariablesPanel::kValue), QString::fromStdString(marked));
    QCOMPARE(row->text(VariablesPanel::kType), QStringLiteral("char <u>*</u>"));
    QCOMPARE(ShownToolTip(row->toolTip(VariablesPanel::kValue)), QString::fromStdString(marked));
    QCOMPARE(ShownToolTip(row->toolTip(VariablesPanel::kName)), QStringLiteral("<i>name</i>"));
    QCOMPARE(view.Stack()->topLevelItem(0)->text(kobaru::StackPanel::kFunction),
             QString::fromStdString(marked));
    QTreeWidgetItem* watch = view.Watches()->List()->topLevelItem(0);
    QCOMPARE(watch->text(0), QString::fromStdString(marked));
    QCOMPARE(ShownToolTip(watch->toolTip(1)), QString::fromStdString(marked));

    // A long value: cut in the cell, longer but bounded in the tool tip.
    QTreeWidgetItem* longRow = view.Variables()->topLevelItem(1);
    const QString cell = longRow->text(VariablesPanel::kValue);
    // One more than the limit because of the ellipsis, U+2026, that marks the cut.
    QCOMPARE(cell.size(), kobaru::kCellChars + 1);
    QVERIFY(cell.endsWith(QChar(0x2026)));
    const QString tip = ShownToolTip(longRow->toolTip(VariablesPanel::kValue));
    // The tip has its own larger bound and an ellipsis as well, so a value of 100000 characters
    // cannot make a tip that fills the screen.
    QCOMPARE(tip.size(), kobaru::kToolTipChars + 1);
    QVERIFY(tip.startsWith(QStringLiteral("vvvv")));
    // A line break does not make a row of two lines; the tool tip keeps it.
    QTreeWidgetItem* lines = view.Variables()->topLevelItem(2);
    // U+240A and U+2409 are the visible signs for line feed and tab, so the cell stays one line
    // high and still shows that the characters are there.
    QCOMPARE(lines->text(VariablesPanel::kValue), QStringLiteral("a\u240Ab\u2409c"));
    QCOMPARE(ShownToolTip(lines->toolTip(VariablesPanel::kValue)), QStringLiteral("a\nb\tc"));
    // Lets the waiting layout and paint events run with these texts while the view still exists.
    QCoreApplication::processEvents();
}

// Makes the QApplication that widgets need before any of them is built. The class is defined in
// this source file and not in a header, so the code moc makes for it is included right after.
QTEST_MAIN(DebugViewTest)
#include "DebugViewTest.moc"
