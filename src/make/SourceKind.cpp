/*
 * Compares an entry's extension, dot included, with two fixed lists: "MAIN.C" gives CSource,
 * "a.mar" AssemblerSource and "a.h" Other.
 */
#include "make/SourceKind.h"

#include <string>

#include "text/TextRules.h"

namespace kobaru {

SourceKind SourceKindOf(std::string_view entry, PathStyle style) {
    const std::string ext = ExtensionPart(entry, style);
    for (const char* c : {".c", ".cc", ".cpp"})
        if (EqualsNoCase(ext, c)) return SourceKind::CSource;
    for (const char* a : {".src", ".mar", ".asm"})
        if (EqualsNoCase(ext, a)) return SourceKind::AssemblerSource;
    return SourceKind::Other;
}

}  // namespace kobaru
