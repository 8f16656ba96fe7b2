// What the driver reads from a typesetting run: the first error in the
// typeset file, and a job name that the typesetter can take.
#pragma once
#include <string>
#include <string_view>

// The line of the first error that the log (written with file:line error
// messages) reports in `file`, the typeset file as it was named to the
// typesetter ("./name.tex"); 0 when it reports none there.
int first_error_line(std::string_view log, std::string_view file);

// The file that a failed run looked for and did not find: X of
// "! LaTeX Error: File `X' not found."; empty when the log says no such
// thing.
std::string missing_tex_file(std::string_view log);

// The Debian package that brings `file` (a .sty or .cls) according to the
// table `table` (lines "file package", "#" lines comments); empty when the
// table does not know it.
std::string package_of_tex_file(std::string_view table, std::string_view file);

// The name under which a file with the stem `stem` is typeset: the stem
// itself when the typesetter and its helpers take it, else the stem with
// every character that they do not take replaced by "_", behind "pisar-"
// and before "-" and a hash of the stem, so that two names never share it.
std::string tex_job_name(std::string_view stem);
