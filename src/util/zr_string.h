#pragma once
// The program's string: an owned, NUL-terminated single-byte buffer that knows its size (text length
// + 1, 0 without a buffer) and its capacity. Every growth allocates exactly what is needed. Texts of
// MAX_STRING_SIZE characters or more are refused, leaving the string as it was. `+` with a text is how
// the program joins paths (AppPath + "Velmora.rf"); no separator is inserted.
//
// A sized string (String(n)) is an output buffer for a system call; its owner calls RecalculateSize
// afterwards. Every read of the string's own buffer stays inside its capacity, even when a call left
// it without a terminator.

constexpr int MAX_STRING_SIZE = 1000;

class String {
 public:
  String();
  explicit String(int size);  // `size` uninitialised bytes; size = capacity = `size`
  String(const char* text);
  String(const String& other);
  ~String();

  void Reset();
  char* Set(const char* text);
  char* Set(const char* text, int n);  // at most the first n characters
  void Resize(int n);                  // contents are lost when the buffer is replaced

  char* operator=(const char* text);
  char* operator=(const String& other);
  char* operator=(int value);

  void RecalculateSize();
  String Left(int n);

  char* operator+=(const char* text);
  char* operator+=(const String& other);
  char* operator+=(int value);

  int Len() const { return SizeString; }
  char& operator[](int index) { return Buffer[index]; }
  char* ptr() const { return Buffer; }
  operator char*() const { return Buffer; }

  // Reports a broken invariant through DebugStop; true when none was found.
  bool VerifBuffer() const;

  friend bool operator==(const String& left, const char* text);
  friend bool operator==(const String& left, const String& right);
  friend String operator+(const String& left, const String& right);

 private:
  // Length of the text in the own buffer, never looking past the capacity nor past MAX_STRING_SIZE
  // characters; equal to the bound when no terminator was found.
  int OwnLength() const;
  char* Assign(const char* text, int length);
  char* Append(const char* text, int length);
  // Makes room for `n` bytes, throwing the old contents away when the buffer is replaced.
  void Reserve(int n);

  char* Buffer;
  int SizeString;
  int SizeBuffer;
};

String operator+(const String& left, const char* text);
String operator+(const String& left, int value);
String Str(int value);
