#pragma once
// What a window offers the user through the window manager's title bar.
class QWidget;

namespace kobaru {

// On an X display: tells the window manager (through the Motif hints) that
// the window can be moved and nothing else: no minimise, maximise, resize or
// close, and a title bar without buttons or system menu. Qt asks for no
// buttons when the window flags hold none, but then leaves the functions
// open, so a window manager still offers minimising. To be called when the
// window is about to be shown (Qt sets the hints anew when it creates the
// native window or its flags change). On other displays it does nothing; on
// Windows (win32/) the window flags alone decide the title bar.
void OfferMoveOnly(QWidget* window);

}  // namespace kobaru
