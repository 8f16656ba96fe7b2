// The formula listing pages and the expression pages laid over the text:
// every entry stands beside a label character, and pressing the label
// inserts the entry at the cursor. A listing page shows 69 entries of the
// formula listings in three columns; an expression page the 92 expression
// slots of one letter in four.
#pragma once
#include <string>
#include <string_view>

struct Editor;
class KeyMap;

constexpr int kListingPageEntries = 69;
constexpr int kExpressionPageEntries = 92;
// The first listing entry of the pages of Esc, F1, F2 and F3.
constexpr int kListingPageStarts[] = {1, 71, 141, 211};

// The label of page position p (1 to 92).
char label_of(int p);
// The page position that a key labels, 0 for a key that is no label.
int label_position(unsigned char key);
// The first expression slot of a letter's page; a capital has the page of
// its lower-case letter. 0 for a key that is no ASCII letter.
int expression_page_start(unsigned char key);

// The environment name of a "\begin{" listing entry: from the "{" up to and
// including the next "}" (the 25 characters from the "{" when none
// follows), at most 20 characters kept. Empty without "\begin{".
std::string environment_name(std::string_view entry);
// Whether an environment name opens a display formula.
bool is_math_environment(std::string_view name);

// Draw the listing page of ed.pages.page_start, or the expression page of
// ed.pages.page_letter from ed.pages.page_start, over the text rows. An
// expression page asked for with a capital shows each expression with the
// capital.
void show_listing_page(Editor& ed);
void show_expression_page(Editor& ed);

// Insert listing entry or expression slot page_start + p - 1.
void insert_listing_entry(Editor& ed, int p);
void insert_expression(Editor& ed, int p);

// Binds Esc, F1 to F4, Alt+Z, Alt+X, the letters for the expression mode,
// Alt+F2 and Alt+F4.
void bind_formula_keys(KeyMap& m);
