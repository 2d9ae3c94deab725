/*
 * Writes the Motif hints property straight to the X server over Qt's own connection, and returns
 * without effect when there is no application object, no X11 connection or no reply for the atom.
 */
#include "widgets/WindowHints.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>

namespace kobaru {

namespace {

// The Motif window manager hints: flags, functions, decorations, input
// mode, status.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kDecorBorder = 1u << 1;
constexpr std::uint32_t kDecorTitle = 1u << 3;

}  // namespace

void OfferMoveOnly(QWidget* window) {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    static const char kName[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    if (!atom) return;
    // The flags 1 | 2 = 3 mark the next two words as set: functions 4 (move) and decorations 2 | 8
    // = 10. The last two words are not flagged and stay 0.
    const std::uint32_t hints[5] = {kHintsFunctions | kHintsDecorations, kFunctionMove,
                                    kDecorBorder | kDecorTitle, 0, 0};
    // winId() creates the native window if there is none yet.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), atom->atom, atom->atom, 32, 5,
                        hints);
    xcb_flush(connection);
    std::free(atom);
}

}  // namespace kobaru
