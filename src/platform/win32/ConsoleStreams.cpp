/*
 * Puts stdout and stderr into binary mode, so that \n is not written as \r\n.
 */
#include "platform/ConsoleStreams.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace kobaru {

void WriteStandardStreamsAsBytes() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace kobaru
