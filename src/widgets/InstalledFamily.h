#pragma once
#include <QString>

namespace kobaru {

// The family that draws a named one: itself when the font database has it,
// else the first of its substitutes that it has, in the database's spelling;
// the name itself when none is installed. Asking Qt for a family it lacks
// makes it search every font for stand-ins, script by script.
QString InstalledFamily(const QString& family);

}  // namespace kobaru
