// The text tables of assets/ and their conversion to the program's Windows-1252.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "Texts.h"

namespace {

using namespace mkassets::ui;

TEST(Texts, ConvertsToWindows1252) {
  struct Case {
    const char* utf8;
    bool ok;
    const char* cp1252;
  };
  const Case cases[] = {
    {"Rows:", true, "Rows:"},
    {"Pe\xc3\xa7" "as", true, "Pe\xe7" "as"},              // U+00E7
    {"\xc2\xbf" "Seguro?", true, "\xbf" "Seguro?"},         // U+00BF
    {"\xe2\x82\xac" "5", true, "\x80" "5"},                 // euro sign, 0x80
    {"wait\xe2\x80\xa6", true, "wait\x85"},                 // ellipsis, 0x85
    {"\xe2\x80\x9cq\xe2\x80\x9d", true, "\x93q\x94"},       // curly quotes
    {"\xe4\xb8\xad", false, ""},                            // CJK: no Windows-1252 form
    {"\xc2\x81", false, ""},                                // a C1 control Windows-1252 leaves unassigned
    {"\xc3", false, ""},                                    // truncated sequence
    {"\xc3(", false, ""},                                   // bad continuation byte
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(to_cp1252(c.utf8, &out), c.ok) << c.utf8;
    if (c.ok) {
      EXPECT_EQ(out, c.cp1252) << c.utf8;
    }
  }
}

class TextTableFile : public ::testing::Test {
 protected:
  std::string write(const std::string& content) {
    const std::string path = ::testing::TempDir() + "velmora_texts_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                             std::to_string(m_paths.size()) + ".tsv";
    std::ofstream(path, std::ios::binary) << content;
    m_paths.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const std::string& p : m_paths) std::remove(p.c_str());
  }

 private:
  std::vector<std::string> m_paths;
};

TEST_F(TextTableFile, SpreadsLanguagesOverConsecutiveIds) {
  TextTable t;
  std::string error;
  ASSERT_TRUE(load_texts(write("# comment\n\n20\tes\ten\tpt\tit\tfr\tde\n90\tuno\tone\r\n5001\tCapibara\n"), &t, &error))
      << error;
  EXPECT_EQ(t.size(), 9u);
  EXPECT_EQ(t[20], "es");
  EXPECT_EQ(t[25], "de");
  EXPECT_EQ(t[91], "one");  // the CR of a CRLF line is not part of the text
  EXPECT_EQ(t[5001], "Capibara");
}

TEST_F(TextTableFile, UnescapesLineFeedsTabsAndBackslashes) {
  TextTable t;
  std::string error;
  ASSERT_TRUE(load_texts(write("7\t\\n\\nA\\tB\\\\C\n"), &t, &error)) << error;
  EXPECT_EQ(t[7], "\n\nA\tB\\C");
}

TEST_F(TextTableFile, RefusesMalformedLines) {
  const char* bad[] = {
    "20\tes\ten\tpt\n",  // three texts: neither one, two nor six
    "x20\ttext\n",       // not an id
    "20x\ttext\n",
    "20\tbad \\q escape\n",
    "20\tone\n20\tagain\n",  // an id given twice
    "20\tes\ten\n21\tagain\n",  // 21 is already English of 20
  };
  for (const char* content : bad) {
    TextTable t;
    std::string error;
    EXPECT_FALSE(load_texts(write(content), &t, &error)) << content;
    EXPECT_FALSE(error.empty()) << content;
  }
}

}  // namespace
