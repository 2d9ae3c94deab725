// The face asked for in place of a named family: the name itself when
// installed, else its first installed substitute in the database's spelling.
#include <QFont>
#include <QFontDatabase>
#include <QTest>

#include "widgets/InstalledFamily.h"

using namespace kobaru;

class InstalledFamilyTest : public QObject {
    Q_OBJECT
private slots:
    void namesTheFaceThatDraws();
};

void InstalledFamilyTest::namesTheFaceThatDraws() {
    const QStringList known = QFontDatabase::families();
    if (known.isEmpty()) QSKIP("no fonts installed");
    const QString installed = known.first();
    const QString missing = QStringLiteral("Ｋｏｂａｒｕ ゴシック");
    const QString alsoMissing = QStringLiteral("Kobaru Missing Face");
    QVERIFY(!known.contains(missing) && !known.contains(alsoMissing));

    QCOMPARE(InstalledFamily(installed), installed);
    // Nothing stands in: the name stays as it is.
    QCOMPARE(InstalledFamily(missing), missing);
    // The first substitute the database has, spelled as the database spells it.
    QFont::insertSubstitutions(missing, {alsoMissing, installed.toUpper()});
    QCOMPARE(InstalledFamily(missing), installed);
    QFont::removeSubstitutions(missing);
}

QTEST_MAIN(InstalledFamilyTest)
#include "InstalledFamilyTest.moc"
