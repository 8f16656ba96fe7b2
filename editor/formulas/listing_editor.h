// The listing editor (Alt+F2): the listing pages and the expression pages
// shown as for insertion, a label chosen to type a new text for its entry,
// and Enter to write the formula file back.
#pragma once

struct Editor;

void edit_listings(Editor& ed);
