#pragma once
// Every message box of the program, shown the one way.
#include "ports/MessageBoxes.h"

class QWidget;

namespace kobaru {

// Shows the box modally, centred on `parent` when given; true for Yes or OK.
// Questions start on Yes.
bool ShowMessageBox(QWidget* parent, const MessageBoxRequest& request);

}  // namespace kobaru
