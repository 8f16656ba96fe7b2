// The format the document and the files made from it are written in.
#pragma once
#include "common/encodings/text_encoding.h"

struct Editor;

// The document's format as it was read, except that a document that held
// nothing but ASCII (a new one from the template too) is UTF-8 exactly
// while one of its first 100 lines declares it so: nothing on disk ties
// it to either encoding.
TextFormat document_format(const Editor& ed);
