#pragma once
// A small streaming JSON writer for the automation dump. Strings are the program's (Windows-1252) and
// come out as UTF-8. Commas are placed by the writer; keys only inside objects.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::automation {

class JsonWriter {
 public:
  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  void key(std::string_view name);

  void value(std::string_view cp1252_text);
  void value(const char* cp1252_text) { value(std::string_view(cp1252_text)); }
  void value(std::int64_t number);
  void value(int number) { value(static_cast<std::int64_t>(number)); }
  void value(unsigned number) { value(static_cast<std::uint64_t>(number)); }  // UINT, DWORD
  void value(std::uint64_t number);
  void value(double number);  // non-finite numbers are written as null
  void value(bool flag);
  void null();

  // key(name) followed by value(v).
  template <typename T>
  void field(std::string_view name, const T& v) {
    key(name);
    value(v);
  }

  // The document so far; complete once every object and array is closed.
  const std::string& text() const { return m_text; }
  bool is_complete() const { return m_open.empty() && !m_text.empty(); }

 private:
  void before_value();
  void write_string(std::string_view utf8);

  std::string m_text;
  struct Level {
    bool is_object;
    bool empty;
  };
  std::vector<Level> m_open;
  bool m_after_key = false;
};

}  // namespace plat::automation
