// The real terminal behind the text screen and the key source.
#pragma once
#include <functional>

#include "key_source.h"
#include "screen.h"

// Runs a program on the terminal: raw mode, the screen's changes sent each
// time the program waits for a key (and once more at the end), the terminal
// restored on every way out. A RuntimeError thrown by the program is
// reported on standard error after the terminal is restored, followed by
// its farewell (where the program saved its work). Returns the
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
// signal handler. Further requests are the same request (closing a
// terminal brings several): once the program has learnt that no key will
// come, they wait for its end, so that its save is never cut short; only a
// program that has not come to a key two seconds after the first request
// is ended at once by a further one. After such an end the exit code is
// 128 + the signal number.
//
// Keys: an editor (Editing) has the terminal mark pasted text and report
// keys with modifiers (Ctrl+Enter) for the run, and switched back at its
// end; the key decoder reads both.
//
// Rows: a program of TheTerminal's rows gets a screen of as many rows as
// the terminal has (at least 24; a changed number of rows comes as the key
// scan::kResize, the screen resized already); one of ThePc's keeps 25 and
// asks for a window of 80 x 25.
enum class EndRequests { AtOnce, AtNextKey };
enum class TerminalKeyModes { Plain, Editing };
enum class WindowRows { ThePc, TheTerminal };
int run_on_terminal(const std::function<void(Screen&, KeySource&)>& program,
                    EndRequests end_requests = EndRequests::AtOnce,
                    TerminalKeyModes key_modes = TerminalKeyModes::Plain, WindowRows rows = WindowRows::ThePc);
