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
int run_on_terminal(const std::function<void(Screen&, KeySource&)>& program);
