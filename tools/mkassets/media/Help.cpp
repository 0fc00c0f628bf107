// write_help: Help/0/Index.htm ... Help/5/Index.htm from one page template and a table of its texts
// in the six languages, so that every language's page has the same sections and controls. Each
// folder gets the style sheet beside its page; the screenshots the page shows are the game's own,
// taken after the game is built (tools/helpshots).

#include "Media.h"

#include "MediaFiles.h"
#include "Texts.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace mkassets {

namespace {

constexpr int LANGUAGE_COUNT = 6;

using HelpTexts = std::map<std::string, std::vector<std::string>>;  // key -> text of each language

bool read_file(const std::string& path, std::string* text, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    *text = all.str();
    return true;
}

// Lines `key <TAB> six texts`; `#` starts a comment line.
bool load_help_texts(const std::string& path, HelpTexts* texts, std::string* error)
{
    std::string all;
    if (!read_file(path, &all, error))
        return false;
    std::istringstream in(all);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields = ui::split_tabs(line);
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (fields.size() != 1 + LANGUAGE_COUNT) {
            *error = where + "expected a key and " + std::to_string(LANGUAGE_COUNT) + " texts";
            return false;
        }
        const std::string key = fields[0];
        fields.erase(fields.begin());
        for (const std::string& text : fields) {
            if (text.empty()) {
                *error = where + "'" + key + "' lacks a text";
                return false;
            }
        }
        if (!texts->emplace(key, fields).second) {
            *error = where + "'" + key + "' given twice";
            return false;
        }
    }
    return true;
}

// The template with every {{key}} replaced by the key's text in `language`; an unknown key is an error.
bool fill(const std::string& page, const HelpTexts& texts, int language, std::string* out, std::string* error)
{
    out->clear();
    std::size_t at = 0;
    for (std::size_t open; (open = page.find("{{", at)) != std::string::npos;) {
        const std::size_t close = page.find("}}", open);
        if (close == std::string::npos) {
            *error = "the help template has an unclosed {{";
            return false;
        }
        const std::string key = page.substr(open + 2, close - open - 2);
        const auto it = texts.find(key);
        if (it == texts.end()) {
            *error = "the help template names '" + key + "', which has no texts";
            return false;
        }
        *out += page.substr(at, open - at);
        *out += it->second[static_cast<std::size_t>(language)];
        at = close + 2;
    }
    *out += page.substr(at);
    return true;
}

}  // namespace

bool write_help(const std::string& assets_dir, const std::string& game_dir, std::string* error)
{
    const std::string sources = assets_dir + "/help";
    std::string page;
    HelpTexts texts;
    if (!read_file(sources + "/Index.htm.in", &page, error) || !load_help_texts(sources + "/texts.tsv", &texts, error))
        return false;
    for (int language = 0; language < LANGUAGE_COUNT; ++language) {
        const std::string folder = game_dir + "/Help/" + std::to_string(language);
        std::string filled;
        if (!make_folder(folder, error) || !fill(page, texts, language, &filled, error))
            return false;
        std::ofstream out(folder + "/Index.htm", std::ios::binary | std::ios::trunc);
        out << filled;
        if (!out.flush()) {
            *error = "cannot write " + folder + "/Index.htm";
            return false;
        }
        std::error_code ec;
        std::filesystem::copy_file(sources + "/help.css", folder + "/help.css",
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            *error = "cannot copy help.css into " + folder + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace mkassets
