// The dialog of Ctrl+N that chooses a document from the name list
// (editor/core/name_list_file) or takes a new name.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "editor/core/name_list_file.h"

struct Editor;

// A name without a "." gets ".tex".
std::string with_default_extension(std::string name);

// The Ctrl+N dialog. True when a document was chosen: doc_name then names
// it and the cursor file has been written. False when it was cancelled:
// the entries and doc_name are as before and the editor window is active.
bool choose_from_name_list(Editor& ed);
