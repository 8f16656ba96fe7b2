// Where the position line of a converted document (one read and written in
// another encoding than the code page) is kept: beside the document, not
// in it, so that its file holds only what its author wrote. Each document
// has a file of its own under $XDG_STATE_HOME/pisar/ (by default
// ~/.local/state/pisar/), named after a hash of the document's absolute
// path; the file holds that path and then the position line, so that a
// file of another document is never taken for it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A short name of fixed length (16 hex digits) for a path of any length.
std::string path_hash(std::string_view path);

// The suite's directory for the user's state, $XDG_STATE_HOME/pisar (or
// ~/.local/state/pisar), from the process's environment; empty without a
// home.
std::string state_directory();

// The store's file for the document `doc_name` (relative to the current
// directory or absolute), from the given environment values (nullptr when
// unset); empty when there is no home to keep it in.
std::string position_store_file(std::string_view doc_name, const char* xdg_state_home, const char* home);
// The same from the process's environment.
std::string position_store_file(std::string_view doc_name);

// A file of the document's own in the state directory, named like its
// position store with another `extension`; its first line is the
// document's absolute path, so that another document's is never taken for
// it. Empty without a home.
std::string document_state_file(std::string_view doc_name, std::string_view extension);
// Its lines after the path (at most `max_lines`); nothing when there is no
// such file of this document.
std::optional<std::vector<std::string>> read_document_state(std::string_view doc_name, std::string_view extension,
                                                            size_t max_lines);
// Writes it, replacing what was there; throws the RuntimeError of a
// failure.
void write_document_state(std::string_view doc_name, std::string_view extension, const std::vector<std::string>& lines);

// The position line kept for the document; nothing when there is none.
std::optional<std::string> read_stored_position_line(std::string_view doc_name);

// The columns of the cursor and the jump mark in their lines of the file,
// which the position line's narrow column fields cannot hold for a long
// line: kept on the store's third line, "COLUMN JUMP_COLUMN".
struct StoredColumns {
  int cur_col = 1;
  int jump_col = 1;
  bool operator==(const StoredColumns&) const = default;
};
std::optional<StoredColumns> read_stored_columns(std::string_view doc_name);

// Keeps the position line for the document (and the columns, when given),
// written as every work file is (a new file that takes the name in one
// step), its directory made when it is missing. A failure throws the
// RuntimeError "position file".
void store_position_line(std::string_view doc_name, std::string_view line,
                         const std::optional<StoredColumns>& columns = std::nullopt);
