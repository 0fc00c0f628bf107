#pragma once
// The registered window classes, found by name without regard to case. The layer's own classes
// (EDIT, BUTTON, STATIC and the dialog class) are registered on first use of the registry.
// A class record is never freed: windows keep a plain pointer to theirs, and unregistering only
// hides the name.

#include <memory>
#include <string_view>
#include <vector>

#include "wm/WindowClass.h"

namespace plat::wm {

class ClassRegistry {
 public:
  static ClassRegistry& instance();

  // Null when a class of that name is registered already.
  WindowClass* add(const WindowClass& cls);
  WindowClass* find(std::string_view name);
  bool remove(std::string_view name);
  // Tests: forgets every class the program registered.
  void forget_program_classes();

 private:
  ClassRegistry();

  std::vector<std::unique_ptr<WindowClass>> m_classes;
  ATOM m_next_atom = 0xC000;
};

}  // namespace plat::wm
