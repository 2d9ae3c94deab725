// The file list widgets: drawing (stripes, highlight, shortened paths, file
// names only), the model's view of the project's vector, and the drag and
// drop rules of one list.
#include <QApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "app/FileListBox.h"
#include "app/FileListDelegate.h"
#include "app/FileListModel.h"

using namespace kobaru;

namespace {

// A shown list over a vector the test can change directly. The order of the members matters:
// entries and fileNamesOnly must exist before the model and the delegate that are built on them.
// After changing entries, call model.Sync(), since a plain vector tells nobody of a change.
struct ListFixture {
    explicit ListFixture(std::vector<std::string> initial, int width = 300)
        : entries(std::move(initial)),
          model(entries),
          list(QStringLiteral("ListBox1")),
          delegate(fileNamesOnly, &list) {
        list.setModel(&model);
        list.setItemDelegate(&delegate);
        QFont font = list.font();
        font.setPointSize(9);
        list.setFont(font);
        delegate.SetItemHeight(14);
        list.resize(width, 200);
        list.show();
        QVERIFY2(QTest::qWaitForWindowExposed(&list), "list not shown");
    }
    // Pending events go first, so that a resize or a Sync has taken effect before the picture is
    // taken. The viewport is grabbed without the list's frame, which gives the image the same
    // coordinates as RowRect.
    QImage Look() {
        QCoreApplication::processEvents();
        return list.viewport()->grab().toImage();
    }
    QRect RowRect(int row) { return list.visualRect(model.index(row)); }

    std::vector<std::string> entries;
    bool fileNamesOnly = false;
    FileListModel model;
    FileListBox list;
    FileListDelegate delegate;
};

// The colour in the middle of the row's right quarter, where no text reaches.
QColor BackgroundOf(const QImage& image, const QRect& row) {
    // The sample lies 3 pixels in from the right edge at mid height, far from the one-letter
    // entries the stripe test uses.
    return image.pixelColor(row.right() - 3, row.center().y());
}

// True as soon as one pixel differs from `background`. The scan leaves out the rectangle's last
// column but takes in its bottom row.
bool RowHasTextPixels(const QImage& image, const QRect& row, const QColor& background) {
    for (int x = row.left(); x < row.right(); ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            if (image.pixelColor(x, y) != background) return true;
    return false;
}

// Plays a drag by hand, without a real pointer. The enter has to come first, because QApplication
// passes moves and drops on only to the widget that accepted the enter. `accepted` reports the
// answer to the move, and `data` stays the caller's to delete.
void SendDrag(FileListBox& list, QMimeData* data, QPoint at, bool* accepted, bool drop) {
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &move);
    *accepted = move.isAccepted();
    // Sent whatever the answer to the move was, so that a refused drag can also be checked for
    // giving no signal.
    if (drop) {
        QDropEvent dropEvent(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list.viewport(), &dropEvent);
    }
}

}  // namespace

class FileListTest : public QObject {
    Q_OBJECT
private slots:
    void stripesRepeatEveryThreeRowsAndSelectionUsesHighlight();
    void displayTextShortensToTheWidthOrShowsTheName_data();
    void displayTextShortensToTheWidthOrShowsTheName();
    void drawnTextFollowsWidthAndSwitch();
    void syncKeepsSelectionOnAppendAndExchange();
    void pressSelectsAndDropIsTakenOnlyOverAnEntryOfThisList();
    void doubleClickAnywhereIsReported();
};

void FileListTest::stripesRepeatEveryThreeRowsAndSelectionUsesHighlight() {
    ListFixture f({"a", "b", "c", "d", "e", "f", "g"});
    QImage image = f.Look();
    const QColor stripes[3] = {QColor(192, 240, 192), QColor(240, 192, 192), QColor(192, 192, 240)};
    // Seven rows run through the pattern twice and begin it a third time: rows 0, 3 and 6 share
    // the first colour.
    for (int row = 0; row < 7; ++row)
        QCOMPARE(BackgroundOf(image, f.RowRect(row)), stripes[row % 3]);

    // Row 4 would have the second stripe (4 % 3 = 1), so the highlight must replace it, while its
    // neighbour, row 3, keeps the first.
    f.list.SelectRow(4);
    image = f.Look();
    const QColor highlight = f.list.palette().color(QPalette::Active, QPalette::Highlight);
    QCOMPARE(BackgroundOf(image, f.RowRect(4)), highlight);
    QCOMPARE(BackgroundOf(image, f.RowRect(3)), stripes[0]);
    // The highlight does not depend on the focus.
    f.list.clearFocus();
    QCOMPARE(BackgroundOf(f.Look(), f.RowRect(4)), highlight);

    // Stripes stay with the rows when entries move.
    std::swap(f.entries[0], f.entries[1]);
    // Row 0 now holds "b" and row 1 holds "a", yet the colours follow the row numbers.
    f.model.Sync();
    image = f.Look();
    QCOMPARE(BackgroundOf(image, f.RowRect(0)), stripes[0]);
    QCOMPARE(BackgroundOf(image, f.RowRect(1)), stripes[1]);
}

void FileListTest::displayTextShortensToTheWidthOrShowsTheName_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("namesOnly");
    QTest::addColumn<QString>("wideEnoughFor");  // the client width is this text's width + 4
    QTest::addColumn<QString>("shown");

    const QString path = QStringLiteral("/work/proj/src/main.c");
    QTest::newRow("fits") << path << false << path << path;
    // Leading folders give way to "..." one after the other until the text fits: without "work" it
    // is "/.../proj/src/main.c", without "proj" as well it is "/.../src/main.c".
    QTest::newRow("one folder cut") << path << false << "/.../proj/src/main.c"
                                    << "/.../proj/src/main.c";
    QTest::newRow("two folders cut") << path << false << "/.../src/main.c"
                                     << "/.../src/main.c";
    // Room for a single "m" is too little even for the file name, which is then shown whole all
    // the same.
    QTest::newRow("only the name left") << path << false << "m"
                                        << "main.c";
    QTest::newRow("bare name never cut") << "main.c" << false << "m"
                                         << "main.c";
    QTest::newRow("names only") << path << true << path << "main.c";
    QTest::newRow("names only, bare name") << "main.c" << true << "m"
                                           << "main.c";
}

void FileListTest::displayTextShortensToTheWidthOrShowsTheName() {
    QFETCH(QString, entry);
    QFETCH(bool, namesOnly);
    QFETCH(QString, wideEnoughFor);
    QFETCH(QString, shown);
    QFont font;
    font.setPointSize(9);
    // The width is exact: a text that just fills the room must count as fitting, or each cut row
    // would come out one step shorter than expected.
    const int width = QFontMetrics(font).horizontalAdvance(wideEnoughFor) + 4;
    QCOMPARE(FileListDelegate::DisplayText(entry, font, width, namesOnly), shown);
}

// What is drawn is what DisplayText gives for the list's own width: a list
// just wide enough for the full path shows it; narrowed it shows a shorter
// form; with the switch on it shows the name (compared against a list that
// holds the expected text itself).
void FileListTest::drawnTextFollowsWidthAndSwitch() {
    const std::string path = "/work/proj/src/main.c";
    ListFixture f({path});
    QFont font = f.list.font();
    const int fullWidth = QFontMetrics(font).horizontalAdvance(QString::fromStdString(path)) + 4;
    // The list is resized by its outer width but the text is fitted to the viewport, so the frame
    // is added back: for a text needing 134 pixels and a frame of 2, the list is made 136 wide.
    const int frame = f.list.width() - f.list.viewport()->width();

    // Draws `text` as the entry of a second list of the same outer size and font, so that whole
    // images can be compared and only the text can make them differ.
    const auto drawnAs = [&](const QString& text, int width) {
        ListFixture reference({text.toStdString()}, width);
        reference.list.setFont(font);
        // The reference text is never shortened: it has room.
        return reference.Look();
    };

    f.list.resize(fullWidth + frame, 200);
    QCOMPARE(f.Look(), drawnAs(QString::fromStdString(path), fullWidth + frame));

    const int narrow = QFontMetrics(font).horizontalAdvance(QStringLiteral("/.../src/main.c")) + 4;
    f.list.resize(narrow + frame, 200);
    const QImage narrowed = f.Look();
    QCOMPARE(narrowed, drawnAs(QStringLiteral("/.../src/main.c"), narrow + frame));

    f.fileNamesOnly = true;
    // Changing the plain bool asks for no repaint, so one is requested here.
    f.list.viewport()->update();
    QCOMPARE(f.Look(), drawnAs(QStringLiteral("main.c"), narrow + frame));

    // An empty list draws nothing but its background.
    ListFixture empty({});
    const QImage blank = empty.Look();
    // The corner pixel serves as the background colour; a single pixel of another colour anywhere
    // in the scanned area fails the check.
    QVERIFY(!RowHasTextPixels(blank, blank.rect().adjusted(0, 0, -1, -1), blank.pixelColor(0, 0)));
}

void FileListTest::syncKeepsSelectionOnAppendAndExchange() {
    ListFixture f({"a", "b", "c", "d"});
    f.list.SelectRow(1);

    f.entries.push_back("e");
    f.model.Sync();
    QCOMPARE(f.model.rowCount(), 5);
    QCOMPARE(f.list.SelectedRow(), 1);

    // The selection belongs to the row, not to the entry: row 1 stays selected though it now holds
    // "d" instead of "b".
    std::swap(f.entries[1], f.entries[3]);
    f.model.Sync();
    QCOMPARE(f.list.SelectedRow(), 1);
    QCOMPARE(f.model.index(1).data().toString(), QStringLiteral("d"));

    // The selected entry itself goes, five entries becoming four; the selection is dropped (-1)
    // and does not pass to the entry that moves up.
    f.entries.erase(f.entries.begin() + 1);
    f.model.Sync();
    QCOMPARE(f.model.rowCount(), 4);
    QCOMPARE(f.list.SelectedRow(), -1);

    // Replacing the whole content, four entries by one, must leave neither old rows nor old text
    // behind.
    f.entries = {"x"};
    f.model.Sync();
    QCOMPARE(f.model.rowCount(), 1);
    QCOMPARE(f.model.index(0).data().toString(), QStringLiteral("x"));
}

void FileListTest::pressSelectsAndDropIsTakenOnlyOverAnEntryOfThisList() {
    ListFixture f({"a", "b", "c", "d"});
    // Never shown; it only supplies drag data that comes from a different list.
    FileListBox other(QStringLiteral("ListBox2"));
    QSignalSpy dropped(&f.list, &FileListBox::entryDropped);

    QTest::mousePress(f.list.viewport(), Qt::LeftButton, {}, f.RowRect(0).center());
    // Checked before the release, because the press alone must select.
    QCOMPARE(f.list.SelectedRow(), 0);
    QTest::mouseRelease(f.list.viewport(), Qt::LeftButton, {}, f.RowRect(0).center());

    struct Case {
        const char* what;
        QMimeData* data;
        QPoint at;
        bool accepted;
    } cases[] = {
        {"onto an entry of this list", f.list.EntryDragMimeData(), f.RowRect(3).center(), true},
        {"below the last entry", f.list.EntryDragMimeData(), f.RowRect(3).center() + QPoint(0, 60),
         false},
        {"from the other list", other.EntryDragMimeData(), f.RowRect(2).center(), false},
        {"from outside the program", new QMimeData, f.RowRect(2).center(), false},
    };
    // The index is tied to the order of the table: the last case carries a file, as a drag from a
    // file manager would.
    cases[3].data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.c"))});
    for (Case& c : cases) {
        dropped.clear();
        bool accepted = false;
        SendDrag(f.list, c.data, c.at, &accepted, true);
        QVERIFY2(accepted == c.accepted, c.what);
        QVERIFY2(dropped.size() == (c.accepted ? 1 : 0), c.what);
        // The signal carries the row dropped on, here row 3.
        if (c.accepted) QCOMPARE(dropped.front().front().toInt(), 3);
        delete c.data;
    }
    // Reordering itself is the window's business; the list is unchanged.
    QCOMPARE(f.entries, (std::vector<std::string>{"a", "b", "c", "d"}));
}

void FileListTest::doubleClickAnywhereIsReported() {
    ListFixture f({"a"});
    QSignalSpy spy(&f.list, &FileListBox::doubleClickedList);
    QTest::mouseDClick(f.list.viewport(), Qt::LeftButton, {}, f.RowRect(0).center());
    // With one entry, y = 150 is empty space below it, where a left double click still counts. The
    // right button's does not, hence two signals from three double clicks.
    QTest::mouseDClick(f.list.viewport(), Qt::LeftButton, {}, QPoint(10, 150));
    QTest::mouseDClick(f.list.viewport(), Qt::RightButton, {}, QPoint(10, 150));
    QCOMPARE(spy.size(), 2);
}

QTEST_MAIN(FileListTest)
#include "FileListTest.moc"
