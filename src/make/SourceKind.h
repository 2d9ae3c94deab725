#pragma once
// Which tools a source list entry goes through, decided by its extension.
#include <string_view>

#include "text/PathRules.h"

namespace kobaru {

enum class SourceKind { CSource, AssemblerSource, Other };

// ".c", ".cc", ".cpp" are C sources and ".src", ".mar", ".asm" assembler
// sources, without regard to letter case; anything else, no extension
// included, is other.
SourceKind SourceKindOf(std::string_view entry, PathStyle style = NativePathStyle);

}  // namespace kobaru
