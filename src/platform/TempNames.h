#pragma once
// The names of the temporary files a save writes beside its target before it
// puts them in the target's place: "." base ".tmp-" then
// "<process id>-<counter>-<random>", so that a later save can tell whose a
// left-over file was.
#include <string>
#include <string_view>

namespace kobaru {

std::string TempPrefix(const std::string& base);

// A name for a new temporary file of base made by the process processId; the
// counter and the random part differ from call to call.
std::string NewTempName(const std::string& base, unsigned long processId);

// The process id in `rest`, the part of a temporary file's name after
// TempPrefix; 0 when rest is not of that form or the id is above `largest`.
unsigned long TempOwner(std::string_view rest, unsigned long largest);

}  // namespace kobaru
