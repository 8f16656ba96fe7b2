// The real terminal behind the text screen and the key source.
#pragma once
#include <functional>

#include "key_source.h"
#include "screen.h"

// Runs a program on the terminal: raw mode, the screen's changes sent each
// time the program waits for a key (and once more at the end), the terminal
// restored on every way out. A RuntimeError thrown by the program is
// reported on standard error after the terminal is restored. Returns the
// exit code: 0, or the run-time error's number; 1 when the input ended
// (end of file on a pipe, the terminal gone) while the program waited for
// a key. When standard input or output is not a terminal, raw mode and the
// size check are left out and the output is written all the same.
//
// Ending: a termination request (SIGHUP when the terminal goes away,
// SIGTERM, SIGQUIT, SIGINT) ends the program at once, the terminal
// restored, unless the program asks for AtNextKey: then the request ends
// the key source's wait (or the next one) with InputClosed carrying the
// signal, so that the program can save its work in its own flow, not in a
// signal handler; a second request ends it at once. After such an end the
// exit code is 128 + the signal number.
enum class EndRequests { AtOnce, AtNextKey };
int run_on_terminal(const std::function<void(Screen&, KeySource&)>& program,
                    EndRequests end_requests = EndRequests::AtOnce);
