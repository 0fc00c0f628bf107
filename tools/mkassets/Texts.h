#pragma once
// The text tables of assets/: tab-separated lines `id <TAB> text [<TAB> text ...]`. One text is the
// text of `id` itself; two or six are the texts of id + language index (Spanish, English,
// Portuguese, Italian, French, German). `\n`, `\t` and `\\` are escapes; `#` starts a comment line.
// Sources are UTF-8; the program reads Windows-1252.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mkassets::ui {

using TextTable = std::map<std::uint32_t, std::string>;  // id -> UTF-8 text

// The fields of a tab-separated line.
std::vector<std::string> split_tabs(const std::string& line);

// Adds the texts of `path` to `table`; false with a message on a malformed line or a repeated id.
bool load_texts(const std::string& path, TextTable* table, std::string* error);

// UTF-8 to Windows-1252; false when a character has no Windows-1252 form.
bool to_cp1252(const std::string& utf8, std::string* out);

// The text of `id`, or an empty string.
const std::string& text_of(const TextTable& table, std::uint32_t id);

}  // namespace mkassets::ui
