#include "widgets/InstalledFamily.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace kobaru {

// Looks for the exact name first, then tries the substitutes in their listed order, so an earlier
// substitute wins over a later one that is also installed.
QString InstalledFamily(const QString& family) {
    const QStringList known = QFontDatabase::families();
    if (known.contains(family)) return family;
    // Substitutes come back in lower case.
    for (const QString& substitute : QFont::substitutes(family))
        for (const QString& name : known)
            if (name.compare(substitute, Qt::CaseInsensitive) == 0) return name;
    return family;
}

}  // namespace kobaru
