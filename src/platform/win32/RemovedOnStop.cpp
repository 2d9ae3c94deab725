#include "platform/RemovedOnStop.h"

namespace kobaru {

// A stopped tool's job is terminated: no code of the tool runs any more.
RemovedOnStop::RemovedOnStop(const std::string&) {}

RemovedOnStop::~RemovedOnStop() = default;

}  // namespace kobaru
