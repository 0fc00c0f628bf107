/*
 * Keeps each text in one owned heap buffer with two sizes: SizeString, the text length plus one,
 * and SizeBuffer, the capacity. Setting a text ends in Assign and adding one in Append; both reuse
 * the buffer when it is large enough and expect a length already measured by the caller.
 * Comparing, joining and appending rely on SizeString, so after a system call writes into the
 * buffer RecalculateSize must run before them.
 */
#include "util/zr_string.h"

#include <cstring>

#include "util/debug.h"

namespace {

// Length of a caller's text, stopping at MAX_STRING_SIZE (which then means "too long").
int MeasureText(const char* text) {
  return static_cast<int>(strnlen(text, MAX_STRING_SIZE));
}

// The decimal form of any 32-bit value, the most negative one included; returns its length.
int FormatNumber(int value, char (&out)[12]) {
  // Ten digits hold the largest magnitude, 2147483648; `out` adds room for the sign and the
  // terminator.
  char digits[10];
  int count = 0;
  // Work on the magnitude as unsigned: -INT_MIN does not fit an int.
  unsigned int magnitude = value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
  // Runs at least once so that 0 gives "0". Digits come out lowest first, 5, 0, 3 for 305, and are
  // reversed below.
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  int length = 0;
  if (value < 0) out[length++] = '-';
  while (count > 0) out[length++] = digits[--count];
  out[length] = '\0';
  return length;
}

}  // namespace

String::String() : Buffer(nullptr), SizeString(0), SizeBuffer(0) {}

// A size of zero or less leaves the string without a buffer.
String::String(int size) : Buffer(nullptr), SizeString(0), SizeBuffer(0) {
  if (size > 0) {
    Buffer = new char[size];
    SizeString = SizeBuffer = size;
  }
}

String::String(const char* text) : String() { Set(text); }

String::String(const String& other) : String() {
  if (other.Buffer != nullptr && other.SizeString > 0) {
    // The copy gets the used size, not the capacity: "abc" in a 260-byte buffer is copied into 4
    // bytes.
    Buffer = new char[other.SizeString];
    std::memcpy(Buffer, other.Buffer, other.SizeString);
    SizeString = SizeBuffer = other.SizeString;
  }
}

String::~String() { delete[] Buffer; }

void String::Reset() {
  delete[] Buffer;
  Buffer = nullptr;
  SizeString = SizeBuffer = 0;
}

// Needs a buffer; callers rule out null first.
int String::OwnLength() const {
  const int bound = SizeBuffer < MAX_STRING_SIZE ? SizeBuffer : MAX_STRING_SIZE;
  return static_cast<int>(strnlen(Buffer, bound));
}

void String::Reserve(int n) {
  if (SizeBuffer < n) {
    delete[] Buffer;
    Buffer = new char[n]();
    SizeBuffer = n;
  }
}

void String::Resize(int n) {
  if (n < 0) return;
  Reserve(n);
  // The size now claims all `n` bytes whatever the text, so RecalculateSize is needed once the
  // buffer has been filled.
  SizeString = n;
}

char* String::Assign(const char* text, int length) {
  const int n = length + 1;
  if (SizeBuffer < n) {
    // The text may live in the buffer being replaced (assignment from a part of itself).
    char* fresh = new char[n]();
    std::memcpy(fresh, text, length);
    delete[] Buffer;
    Buffer = fresh;
    SizeBuffer = n;
  } else {
    // memmove, because `text` may overlap this buffer, as when a string is set from its own tail.
    std::memmove(Buffer, text, length);
  }
  // Written after the move: setting "hello" from its own third character would otherwise lose an
  // "l" to the terminator.
  Buffer[length] = '\0';
  SizeString = n;
  return Buffer;
}

char* String::Set(const char* text) {
  if (text == nullptr) return Buffer;
  const int length = MeasureText(text);
  if (length >= MAX_STRING_SIZE) return Buffer;
  return Assign(text, length);
}

char* String::Set(const char* text, int n) {
  if (text == nullptr || n < 1) return Buffer;
  // The whole text is measured before the cut, so one of 1000 characters is refused even for a
  // small `n`.
  const int length = MeasureText(text);
  if (length >= MAX_STRING_SIZE) return Buffer;
  return Assign(text, length <= n ? length : n);
}

char* String::operator=(const char* text) { return Set(text); }

char* String::operator=(const String& other) {
  if (other.Buffer == nullptr) {
    // An empty source empties the text; the buffer stays, as an assignment never shrinks it.
    if (Buffer != nullptr) Assign("", 0);
    return Buffer;
  }
  // Measured by scanning, not taken from SizeString, so a source filled by a system call is copied
  // up to its terminator.
  const int length = other.OwnLength();
  if (length >= MAX_STRING_SIZE) return Buffer;
  return Assign(other.Buffer, length);
}

char* String::operator=(int value) {
  // Only a report: the assignment goes ahead whatever the result.
  VerifBuffer();
  char digits[12];
  return Assign(digits, FormatNumber(value, digits));
}

void String::RecalculateSize() {
  if (Buffer == nullptr || SizeBuffer < 1) return;
  const int length = OwnLength();
  // A 260-byte buffer holding "abc" gets size 4. If the capacity exceeds 1000 and no terminator
  // lies in the first 1000 bytes, the size stays as it was.
  if (length < SizeBuffer && length < MAX_STRING_SIZE) {
    SizeString = length + 1;
  } else if (SizeBuffer <= MAX_STRING_SIZE) {
    SizeString = SizeBuffer;  // the call filled the buffer without a terminator
  }
}

String String::Left(int n) {
  VerifBuffer();
  String result;
  if (Buffer == nullptr || n < 1) return result;
  const int length = OwnLength();
  if (length >= MAX_STRING_SIZE) return result;
  // Left(2) of "hello" is "he"; a larger `n` than the length gives the whole text.
  result.Assign(Buffer, length <= n ? length : n);
  return result;
}

// `text` may lie inside this string's own buffer: it is read before the old buffer is freed.
char* String::Append(const char* text, int length) {
  if (Buffer == nullptr) return Assign(text, length);
  // A sized string of 0 bytes has no text to append after: it is treated as empty.
  const int old_length = SizeString > 0 ? SizeString - 1 : 0;
  // "ab" plus "cde" needs 2 + 3 + 1 = 6 bytes; the new text starts over the old terminator.
  const int new_size = old_length + length + 1;
  if (new_size > SizeBuffer) {
    char* grown = new char[new_size];
    std::memcpy(grown, Buffer, old_length);
    std::memcpy(grown + old_length, text, length);
    delete[] Buffer;
    Buffer = grown;
    SizeBuffer = new_size;
  } else {
    std::memmove(Buffer + old_length, text, length);
  }
  Buffer[new_size - 1] = '\0';
  SizeString = new_size;
  return Buffer;
}

char* String::operator+=(const char* text) {
  VerifBuffer();
  // A null text returns null, not Buffer, and leaves the string unchanged.
  if (text == nullptr) return nullptr;
  const int length = MeasureText(text);
  if (length >= MAX_STRING_SIZE) return Buffer;
  return Append(text, length);
}

char* String::operator+=(const String& other) {
  VerifBuffer();
  if (other.Buffer == nullptr) return Buffer;  // nothing to append, and nothing to read
  const int length = other.OwnLength();
  if (length >= MAX_STRING_SIZE) return Buffer;
  return Append(other.Buffer, length);
}

char* String::operator+=(int value) {
  VerifBuffer();
  DebugStop(Buffer != nullptr && SizeString < 1, "este valor aqui es invalido\n");
  char digits[12];
  return Append(digits, FormatNumber(value, digits));
}

bool String::VerifBuffer() const {
  if (Buffer == nullptr) return true;
  bool valid = true;
  const int bound = SizeBuffer < MAX_STRING_SIZE ? SizeBuffer : MAX_STRING_SIZE;
  const int length = OwnLength();
  // Reaching the bound means no terminator was found. Otherwise the size must be exactly one more
  // than the text: a 260-byte output buffer holding "abc" is reported until RecalculateSize sets
  // its size to 4.
  if (length >= bound) {
    DebugStop(true,
              "este buffer es invalido, probablemente se uso este buffer para llamar un api, y fue muy "
              "peque\xF1o de tama\xF1o\n");
    valid = false;
  } else if (length + 1 != SizeString) {
    DebugStop(true,
              "este buffer es invalido, probablemente se uso este buffer para llamar un api, y no se "
              "llamo RecalculateSize para recalcular su tama\xF1o\n");
    valid = false;
  }
  if (SizeString > SizeBuffer) {
    DebugStop(true, "estos valores son invalidos, probablemente se trate de un error el la libreria\n");
    valid = false;
  }
  return valid;
}

bool operator==(const String& left, const char* text) {
  if (text == nullptr) return false;
  const int length = MeasureText(text);
  if (length >= MAX_STRING_SIZE) return false;
  // Sizes 0 (no buffer) and 1 (terminator alone) both count as empty. A null `text` equals
  // nothing, not even an empty string.
  if (left.SizeString < 2) return length == 0;
  return left.SizeString == length + 1 && std::memcmp(left.Buffer, text, length) == 0;
}

bool operator==(const String& left, const String& right) {
  if (right.Buffer == nullptr || right.SizeString < 2) return left.SizeString < 2;
  if (right.SizeString > MAX_STRING_SIZE) return false;
  // Equal sizes are checked first, which keeps memcmp inside both buffers.
  return left.SizeString == right.SizeString && std::memcmp(left.Buffer, right.Buffer, left.SizeString - 1) == 0;
}

String operator+(const String& left, const String& right) {
  if (left.SizeString < 2) return right.SizeString < 2 ? String() : String(right);
  if (right.SizeString < 2) return String(left);
  // Two terminators become one: sizes 3 and 3 for "ab" and "cd" give 5.
  String result(left.SizeString + right.SizeString - 1);
  std::memcpy(result.Buffer, left.Buffer, left.SizeString - 1);
  std::memcpy(result.Buffer + left.SizeString - 1, right.Buffer, right.SizeString - 1);
  result.Buffer[result.SizeString - 1] = '\0';
  return result;
}

String operator+(const String& left, const char* text) { return left + String(text); }

String operator+(const String& left, int value) {
  // Works on a copy, so `left` keeps its text; "x" and 7 give "x7".
  String result(left);
  result += value;
  return result;
}

String Str(int value) {
  String result;
  result = value;
  return result;
}
