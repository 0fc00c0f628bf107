/*
 * Checks the String class through its text, its Len and the messages it logs. Len counts the
 * terminator, so "abc" has 4, an empty text 1 and a string without a buffer 0. Code that writes
 * through ptr() leaves Len unchanged; VerifBuffer then reports the mismatch and RecalculateSize
 * repairs it. The debug log is shared, so the fixture clears it before each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "kernel/DebugOutput.h"
#include "util/zr_string.h"

namespace {

// Logged when the text ends before the recorded size. The \xF1 is a single-byte n with tilde, and
// the final \r\n follows the message's own newline.
const char* const MSG_RECALCULATE =
    "este buffer es invalido, probablemente se uso este buffer para llamar un api, y no se llamo "
    "RecalculateSize para recalcular su tama\xF1o\n\r\n";
const char* const MSG_TOO_SMALL =
    "este buffer es invalido, probablemente se uso este buffer para llamar un api, y fue muy peque\xF1o de "
    "tama\xF1o\n\r\n";

class StringTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::clear_debug_output_log(); }
  // Building a std::string from a null pointer is undefined, so a string without a buffer is shown
  // as empty text.
  static std::string text(const String& s) { return s.ptr() ? std::string(s.ptr()) : std::string(); }
};

TEST_F(StringTest, EmptyStringHasNoBuffer) {
  String s;
  EXPECT_EQ(s.ptr(), nullptr);
  EXPECT_EQ(s.Len(), 0);
  EXPECT_TRUE(s.VerifBuffer());
}

// A null side stands for a String that was never assigned, unlike "", which is assigned as an
// empty text.
struct JoinCase {
  const char* left;
  const char* right;
  const char* joined;
};

class StringJoinTest : public StringTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(StringJoinTest, PlusJoinsTexts) {
  const JoinCase& c = GetParam();
  String left, right;
  if (c.left) left = c.left;
  if (c.right) right = c.right;
  String joined = left + right;
  EXPECT_EQ(text(joined), c.joined);
  // An empty result may have no buffer (0) or only a terminator (1); both are accepted.
  EXPECT_EQ(joined.Len() < 2, std::strlen(c.joined) == 0);
  if (joined.Len() >= 2) {
    EXPECT_EQ(joined.Len(), static_cast<int>(std::strlen(c.joined)) + 1);
  }
  // The same with a plain text on the right.
  EXPECT_EQ(text(left + (c.right ? c.right : "")), c.joined);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringJoinTest,
                         ::testing::Values(JoinCase{nullptr, "abc", "abc"}, JoinCase{"abc", nullptr, "abc"},
                                           JoinCase{nullptr, nullptr, ""}, JoinCase{"", "", ""},
                                           JoinCase{"C:\\VELMORA\\", "Velmora.rf", "C:\\VELMORA\\Velmora.rf"}));

TEST_F(StringTest, LeftTakesAtMostNCharacters) {
  String s("abcdef");
  EXPECT_EQ(text(s.Left(3)), "abc");
  // Three characters and the terminator.
  EXPECT_EQ(s.Left(3).Len(), 4);
  EXPECT_EQ(text(String("ab").Left(3)), "ab");
  EXPECT_EQ(text(s.Left(5000)), "abcdef");
}

TEST_F(StringTest, TextsOfAThousandCharactersAreRefused) {
  // With its terminator this text fills exactly 1000 bytes, the largest size accepted; one more
  // character is refused and the old text stays.
  const std::string longest(999, 'x');
  const std::string too_long(1000, 'y');
  String s("before");
  s = too_long.c_str();
  EXPECT_EQ(text(s), "before");
  s = std::string(1200, 'z').c_str();
  EXPECT_EQ(text(s), "before");
  s += too_long.c_str();
  EXPECT_EQ(text(s), "before");
  EXPECT_FALSE(s == too_long.c_str());
  s = longest.c_str();
  EXPECT_EQ(s.Len(), 1000);
  EXPECT_TRUE(s == longest.c_str());
}

TEST_F(StringTest, AssignmentKeepsALargerBufferAndAppendGrowsExactly) {
  String s(100);
  char* const buffer = s.ptr();
  s = "abc";
  // The 100-byte buffer is large enough, so the pointer stays the same while Len drops to 4, the
  // size of the text rather than of the allocation.
  EXPECT_EQ(s.ptr(), buffer);
  EXPECT_EQ(s.Len(), 4);
  s += "de";
  EXPECT_EQ(s.ptr(), buffer);
  EXPECT_EQ(s.Len(), 6);
  EXPECT_EQ(text(s), "abcde");

  String t("abc");
  t += "de";
  EXPECT_EQ(text(t), "abcde");
  // Three and two characters plus one terminator; the first text's terminator is overwritten.
  EXPECT_EQ(t.Len(), 6);
  EXPECT_TRUE(t.VerifBuffer());
}

TEST_F(StringTest, AppendingAStringWithoutBufferTakesOrAddsNothing) {
  String empty, other("xyz");
  empty += other;
  EXPECT_EQ(text(empty), "xyz");
  String s("ab"), none;
  s += none;
  EXPECT_EQ(text(s), "ab");
  // Source and target are the same buffer here, so the append must not lose its source while
  // growing: 2 + 2 + 1 gives 5.
  s += s;
  EXPECT_EQ(text(s), "abab");
  EXPECT_EQ(s.Len(), 5);
}

TEST_F(StringTest, AppendingANullTextReturnsNone) {
  String s("ab");
  EXPECT_EQ(s += static_cast<const char*>(nullptr), nullptr);
  EXPECT_EQ(text(s), "ab");
}

struct NumberCase {
  int value;
  const char* decimal;
};

class StringNumberTest : public StringTest, public ::testing::WithParamInterface<NumberCase> {};

// Covers construction, assignment, append and join. INT_MIN is the hard case, since its positive
// value does not fit in an int.
TEST_P(StringNumberTest, EveryNumberFormGivesPlainDecimal) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(text(Str(c.value)), c.decimal);
  String assigned("previous");
  assigned = c.value;
  EXPECT_EQ(text(assigned), c.decimal);
  String appended("n=");
  appended += c.value;
  EXPECT_EQ(text(appended), std::string("n=") + c.decimal);
  EXPECT_EQ(text(String("v") + c.value), std::string("v") + c.decimal);
  EXPECT_EQ(plat::debug_output_log(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, StringNumberTest,
                         ::testing::Values(NumberCase{0, "0"}, NumberCase{-305, "-305"}, NumberCase{7, "7"},
                                           NumberCase{-1, "-1"}, NumberCase{INT_MAX, "2147483647"},
                                           NumberCase{INT_MIN, "-2147483648"}));

TEST_F(StringTest, NumberAppendedToAZeroSizeBufferIsReportedAndBecomesTheText) {
  String s("abc");
  // Sets the recorded size to 0 without removing the text, so the two disagree when the number is
  // appended.
  s.Resize(0);
  s += 42;
  // The buffer still holds "abc", so the size check reports first.
  EXPECT_EQ(plat::debug_output_log(), std::string(MSG_RECALCULATE) + "este valor aqui es invalido\n\r\n");
  EXPECT_EQ(text(s), "42");
  EXPECT_EQ(s.Len(), 3);
}

TEST_F(StringTest, SizedBufferNeedsRecalculateSize) {
  String s(260);
  // strcpy goes around the class, so Len stays at 260 although the text needs only 6 bytes.
  std::strcpy(s.ptr(), "hello");
  EXPECT_EQ(s.Len(), 260);
  EXPECT_FALSE(s.VerifBuffer());
  EXPECT_EQ(plat::debug_output_log(), MSG_RECALCULATE);
  s.RecalculateSize();
  EXPECT_EQ(s.Len(), 6);
  plat::clear_debug_output_log();
  EXPECT_TRUE(s.VerifBuffer());
  EXPECT_EQ(plat::debug_output_log(), "");
}

TEST_F(StringTest, BufferFilledWithoutTerminatorIsReportedAndNotReadPast) {
  String s(5);
  // All five bytes are text with no terminator, so any search for the end must stop at the
  // recorded size.
  std::memcpy(s.ptr(), "abcde", 5);
  EXPECT_FALSE(s.VerifBuffer());
  EXPECT_EQ(plat::debug_output_log(), MSG_TOO_SMALL);
  s.RecalculateSize();
  EXPECT_EQ(s.Len(), 5);
  // Left reads only the 5 bytes the buffer has.
  EXPECT_EQ(text(s.Left(10)), "abcde");
}

struct EqualCase {
  const char* left;  // null: a string without buffer
  const char* right;
  bool equal;
};

class StringEqualTest : public StringTest, public ::testing::WithParamInterface<EqualCase> {};

TEST_P(StringEqualTest, ComparesSizeAndBytes) {
  const EqualCase& c = GetParam();
  String left;
  if (c.left) left = c.left;
  // A left side without a buffer equals "", but a null right side does not equal "abc".
  EXPECT_EQ(left == c.right, c.equal);
  if (c.right) {
    String right(c.right);
    EXPECT_EQ(left == right, c.equal);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StringEqualTest,
                         ::testing::Values(EqualCase{"abc", "abc", true}, EqualCase{"abc", "abd", false},
                                           EqualCase{"abc", "ab", false}, EqualCase{"ab", "abc", false},
                                           EqualCase{"abc", "ABC", false}, EqualCase{"", "", true},
                                           EqualCase{nullptr, "", true}, EqualCase{nullptr, "a", false},
                                           EqualCase{"abc", nullptr, false}));

TEST_F(StringTest, CopyTakesExactlyTheSourceSize) {
  String s(100);
  s = "abc";
  String copy(s);
  // The copy needs a buffer of its own, or changing one string would change the other.
  EXPECT_NE(copy.ptr(), s.ptr());
  EXPECT_EQ(copy.Len(), 4);
  EXPECT_TRUE(copy == "abc");
  String empty;
  String copy_of_empty(empty);
  EXPECT_EQ(copy_of_empty.ptr(), nullptr);
}

}  // namespace
