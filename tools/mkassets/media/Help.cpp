// write_help: Help/0/Index.htm ... Help/5/Index.htm, each folder complete with its style sheet and
// pictures so that a page opened on its own finds everything beside it.

#include "Media.h"

#include "HelpPictures.h"
#include "MediaFiles.h"

#include <filesystem>

namespace mkassets {

namespace {

constexpr int LANGUAGE_COUNT = 6;
constexpr const char* SHARED_FILES[] = {"help.css", "screen.png", "pictures.png", "join.png", "box.png"};

bool copy_into(const std::string& from, const std::string& to, std::string* error)
{
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec)
        return true;
    *error = "cannot copy " + from + " to " + to + ": " + ec.message();
    return false;
}

}  // namespace

bool write_help(const std::string& assets_dir, const std::string& game_dir, std::string* error)
{
    const std::string sources = assets_dir + "/help";
    const std::string first = game_dir + "/Help/0";
    // The pictures carry no words, so they are drawn once and copied to every language.
    if (!make_folder(first, error) || !write_help_pictures(assets_dir, first, error)
        || !copy_into(sources + "/help.css", first + "/help.css", error))
        return false;
    for (int language = 0; language < LANGUAGE_COUNT; ++language) {
        const std::string folder = game_dir + "/Help/" + std::to_string(language);
        if (!make_folder(folder, error)
            || !copy_into(sources + "/" + std::to_string(language) + "/Index.htm", folder + "/Index.htm", error))
            return false;
        for (const char* name : SHARED_FILES) {
            if (language > 0 && !copy_into(first + "/" + name, folder + "/" + name, error))
                return false;
        }
    }
    return true;
}

}  // namespace mkassets
