#pragma once
// Standard output and error as byte streams (posix/ and win32/ implement it):
// on Windows the C library would otherwise put a CR before every LF, and the
// tools' own CR LF line ends would come out as CR CR LF.
namespace kobaru {

void WriteStandardStreamsAsBytes();

}  // namespace kobaru
