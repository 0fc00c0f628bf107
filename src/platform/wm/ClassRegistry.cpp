/*
 * Keeps class records in a list that only grows, with lookups skipping those no longer registered.
 * Registering a removed name again therefore makes a new record with a new atom, while existing
 * windows keep the old one.
 */
#include "wm/ClassRegistry.h"

#include <strings.h>

#include "base/Verify.h"
#include "syscontrols/SystemClasses.h"

namespace plat::wm {

ClassRegistry& ClassRegistry::instance() {
  static ClassRegistry* registry = new ClassRegistry;
  return *registry;
}

ClassRegistry::ClassRegistry() { syscontrols::register_system_classes(*this); }

WindowClass* ClassRegistry::add(const WindowClass& cls) {
  if (cls.name.empty() || !cls.proc || find(cls.name)) return nullptr;
  m_classes.push_back(std::make_unique<WindowClass>(cls));
  WindowClass* added = m_classes.back().get();
  added->atom = m_next_atom++;
  added->registered = true;
  return added;
}

WindowClass* ClassRegistry::find(std::string_view name) {
  for (auto& cls : m_classes) {
    // Comparing lengths first stops "EDIT" from matching "EDITOR", and bounds the comparison, as a
    // string_view need not end in a zero.
    if (cls->registered && cls->name.size() == name.size() &&
        strncasecmp(cls->name.c_str(), name.data(), name.size()) == 0)
      return cls.get();
  }
  return nullptr;
}

bool ClassRegistry::remove(std::string_view name) {
  WindowClass* cls = find(name);
  if (!cls || cls->system) return false;
  cls->registered = false;
  return true;
}

void ClassRegistry::forget_program_classes() {
  for (auto& cls : m_classes) {
    if (!cls->system) cls->registered = false;
  }
}

}  // namespace plat::wm
