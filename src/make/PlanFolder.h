#pragma once
// A make's plan tied to the folder the make started in. A bare source entry,
// and every file named after it, is a file of the current folder; the make
// takes that folder once, at its start, so that its deletions and its
// judgements stay on that folder's files whatever becomes current while it
// runs (a project opened between two tools, say).
#include <vector>

#include "make/MakePlan.h"

namespace kobaru {

// The steps with every file they delete or make named by its full path from
// the current folder; entries and command lines stay as they are.
std::vector<SourceStep> AnchoredToCurrentFolder(std::vector<SourceStep> steps);

}  // namespace kobaru
