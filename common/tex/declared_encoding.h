// The 8-bit encoding a document declares for its bytes, itself or, for a
// chapter that declares none, through the document it belongs to.
#pragma once
#include <string>
#include <string_view>

#include "common/encodings/text_encoding.h"

// The 8-bit encoding that one of the first 100 lines of a text declares
// (latin2, cp1250); the code page when none does.
Encoding declared_eight_bit_encoding(std::string_view text);

// The 8-bit encoding that the root document of `file` declares, when the
// root is another file; the code page otherwise.
Encoding root_eight_bit_encoding(const std::string& file);
