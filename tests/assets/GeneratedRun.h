#pragma once
// The run folder the build generated, mapped as the program folder (C:\VELMORA\) so that the
// program's readers open its files by their program paths.

#include <string>

namespace assets_check {

// The POSIX path of a file of the run folder; `relative` uses '/'.
std::string game_file(const std::string& relative);

// Points the virtual drive at the run folder (once per process).
void map_run_folder();

}  // namespace assets_check
