// pisar [-f FORMULA_FILE] [DOCUMENT]: the editor and the steps around it
// (typesetting, viewing, spell checking, help) in one loop.
#include <string>
#include <vector>

#include "pisar/driver.h"

int main(int argc, char** argv) { return run_driver(std::vector<std::string>(argv + 1, argv + argc)); }
