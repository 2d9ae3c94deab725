#include "platform/ConsoleStreams.h"

namespace kobaru {

// Byte streams already.
void WriteStandardStreamsAsBytes() {}

}  // namespace kobaru
