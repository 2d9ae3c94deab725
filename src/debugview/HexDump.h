#pragma once
// The memory view's text: 16 bytes a line, "0x8c010000: 00 01 … 0f  ascii",
// characters outside printable ASCII as ".".
#include <QString>

#include "debug/DebugState.h"

namespace kobaru {

QString HexDump(const MemoryBlock& block);

}  // namespace kobaru
