#include "widgets/WindowHints.h"

namespace kobaru {

// Windows draws the title bar from the window's flags alone: without the
// minimise and maximise hints it offers neither, so nothing is left to add.
void OfferMoveOnly(QWidget*) {}

}  // namespace kobaru
