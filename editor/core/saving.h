// Saving the document with its backup and position line, the autosave and
// the save prompt.
#pragma once
#include <string>
#include <string_view>

#include "common/hand_over/position_store.h"

struct Editor;
struct RuntimeError;
class TextWriter;
struct PositionFields;

// Writes the formula file when it changed, then the document (backup file,
// position line). Returns false when a file could not be written: the
// message window has then been shown, and the document on disk is as it
// was unless only the formula file failed, which leaves formula_dirty set.
bool save_document(Editor& ed);
void save_key(Editor& ed);                        // Alt+F9
void save_without_position_line_key(Editor& ed);  // Ctrl+F7
void autosave(Editor& ed);
enum class PromptAnswer { Saved, Dropped, Failed, DroppedFormulaUnwritten };
// The save prompt, "Save file??  y/n ", with its answer: saved on "y", dropped on "n" or Esc,
// failed when the save on "y" could not write a file (the editor then goes on);
// DroppedFormulaUnwritten: dropped, but the changed formula file could not be
// written (it stays changed in memory).
PromptAnswer ask_to_save(Editor& ed);

// Writes the formula file back; on a failure shows the file error window
// and returns false, the flag formula_dirty still set.
bool write_formula_file_or_report(Editor& ed);

// The window that reports a file that could not be written: the DOS error
// number and the file name. Waits for a key, then redraws the editor.
void show_file_error(Editor& ed, const RuntimeError& error, std::string_view name);

// "zzzzzzzz.~~~" in the document's directory when the name starts with
// "/", else in the current directory.
std::string backup_name(std::string_view doc_name);

// The document as a save writes it: its lines and, unless Ctrl+F7 left it
// out, the position line with the colour field `colour`. The position line
// of a converted document (UTF-8) is not written into it but kept beside
// it (common/position_store.h).
void write_document(const Editor& ed, TextWriter& out, int colour);
bool position_line_in_file(const Editor& ed);
// Lines first..last of the document as a file of their own, without a
// position line (a part of a text too long to be opened whole).
void write_document_lines(const Editor& ed, TextWriter& out, int first, int last);
// A start loads at most lines_max - 1 lines (the position line apart): a
// longer document is not saved, or it could never be opened again.
bool fits_a_load(const Editor& ed);

// What the position line records of the editor, with the colour field; of
// a today's document by the file's lines and the columns in them.
PositionFields position_fields(const Editor& ed, int colour);
// The columns of the cursor and the jump mark in their lines of the file,
// which a today's document's store keeps beside its position line.
StoredColumns stored_columns(const Editor& ed);
