/*
 * Each function judges the end state, whether the folder exists or the stream is still good, and
 * fills *error only on failure.
 */
#include "MediaFiles.h"

#include <filesystem>
#include <fstream>

namespace mkassets {

bool make_folder(const std::string& path, std::string* error)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (std::filesystem::is_directory(path))
        return true;
    *error = "cannot create folder " + path + ": " + ec.message();
    return false;
}

bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so a late write error reaches the test below.
    out.close();
    if (out)
        return true;
    *error = "cannot write " + path;
    return false;
}

}  // namespace mkassets
