#pragma once
// The fuzz targets feed their bytes to the readers through the real file API: each input is written
// to one file of a temporary program folder (C:\VELMORA\) under $TMPDIR that lives as long as the
// process.

#include <cstddef>
#include <cstdint>
#include <string>

// Writes the input as `name` in the program folder and returns the program's path of it
// ("C:\VELMORA\<name>").
std::string fuzz_input_file(const char* name, const std::uint8_t* data, std::size_t size);

// The real (POSIX) folder that stands for C:\VELMORA\, for targets that lay out entries in it.
const std::string& fuzz_program_root();

// True in a bounded run (the runner named the folder): such a run must repeat exactly, so targets
// leave alone what changes under it, such as the real file system outside the sandbox.
bool fuzz_run_repeatable();
