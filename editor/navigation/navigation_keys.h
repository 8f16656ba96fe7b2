// The keys of blocks, the line clip, search and replace, brackets and
// jumps.
#pragma once

class KeyMap;

void bind_navigation_keys(KeyMap& m);
