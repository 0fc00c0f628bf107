/*
 * Generates the help folders and scans each page as plain text with regular expressions, checking
 * link targets against the page's own ids and the files on disk.
 */
#include "GeneratedFolder.h"
#include "media/Media.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace {

// A file that cannot be opened reads as an empty string, which the test's check for an empty page
// turns into a failure.
std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// Each page is opened on its own by the shell: everything it uses must lie beside it, and nothing
// may reach outside (no web addresses, no absolute paths, no fonts from elsewhere).
TEST(Help, EveryLanguageHasAPageThatUsesOnlyLocalFiles)
{
    GeneratedFolder folder("help");
    std::string error;
    ASSERT_TRUE(mkassets::write_help(assets_dir(), folder.path(), &error)) << error;
    // Group 1 is the quoted target: src="a.png" gives a.png. The last quote is escaped because a
    // bare one after the parenthesis would end the raw string.
    const std::regex reference(R"((?:src|href)\s*=\s*"([^"]*)\")");
    const std::regex anchor(R"(id\s*=\s*"([^"]*)\")");
    for (int language = 0; language < 6; ++language) {
        SCOPED_TRACE(language);
        const std::string dir = folder.path() + "/Help/" + std::to_string(language);
        const std::string page = read_text(dir + "/Index.htm");
        ASSERT_FALSE(page.empty());
        // Collected before the links are walked, since a link may point to an id further down the
        // page.
        std::set<std::string> ids;
        for (std::sregex_iterator it(page.begin(), page.end(), anchor), end; it != end; ++it)
            ids.insert((*it)[1]);
        int files = 0;
        for (std::sregex_iterator it(page.begin(), page.end(), reference), end; it != end; ++it) {
            const std::string target = (*it)[1];
            if (target.starts_with("#")) {
                EXPECT_TRUE(ids.count(target.substr(1))) << target;
                continue;
            }
            // A colon would mean a scheme such as https: or a drive letter.
            EXPECT_EQ(target.find(':'), std::string::npos) << target;
            EXPECT_FALSE(target.starts_with("/") || target.find("..") != std::string::npos) << target;
            EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/" + target)) << target;
            // Counts references, not distinct files: a picture used twice adds two.
            ++files;
        }
        EXPECT_GE(files, 5) << "the style sheet and the pictures";
        const std::string css = read_text(dir + "/help.css");
        EXPECT_EQ(css.find("url("), std::string::npos);
        EXPECT_EQ(css.find("@import"), std::string::npos);
        EXPECT_EQ(css.find("@font-face"), std::string::npos);
    }
}
