#pragma once

#include "platform/x11/desk_modes.h"

// A connection of the program's own that carries nothing but the requests that give the modes
// back. Opened before the switch, it is there at the end whatever the server does then: it needs
// no free client slot, and nobody else's call waits on it while the server holds still, so the
// requests are sent at once and the server takes them as soon as it reads from the program again,
// as when another client's server grab ends. The server drops what a client sent once the client
// is gone, so a process that ends before the answers came leaves the connection open in a small
// child process of its own until they come (keep_restore_pending).
namespace platform::x11 {

// Opens the connection, where the server takes one more client; false where it does not.
bool open_restore_connection();

// Sends `requests` without waiting for any answer; true once they are written to the connection.
// False where there is no working connection or nothing to send.
bool send_restore(const RestoreRequests& requests);

// Waits for the server's answers to what send_restore() sent: true when every crtc took its
// mode. Call once, after send_restore() returned true.
bool restore_taken();

// Where what send_restore() sent has not been answered yet, keeps the connection open in a child
// process that does nothing but wait, a few seconds at most, for the server's answer, so that
// this process may end now. Called once, before the process ends.
void keep_restore_pending();

}  // namespace platform::x11
