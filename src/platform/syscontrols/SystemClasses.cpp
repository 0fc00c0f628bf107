/*
 * Turns a fixed table into class records with the arrow cursor, marked as system so that
 * ClassRegistry::remove refuses them.
 */
#include "syscontrols/SystemClasses.h"

#include "wm/ClassRegistry.h"
#include "wm/CursorTable.h"

namespace plat::syscontrols {

// Runs inside the ClassRegistry constructor, so it must use the reference passed in; calling
// ClassRegistry::instance() here would re-enter its unfinished initialisation.
void register_system_classes(wm::ClassRegistry& registry) {
  struct Entry {
    const char* name;
    WNDPROC proc;
    UINT style;
    int extra;
  };
  const Entry entries[] = {
      {"EDIT", edit_proc, CS_DBLCLKS, 8},
      {"BUTTON", button_proc, 0, 8},
      {"STATIC", static_proc, 0, 8},
      {DIALOG_CLASS, dialog_proc, CS_SAVEBITS, 16},
  };
  for (const Entry& e : entries) {
    wm::WindowClass cls;
    cls.name = e.name;
    cls.proc = e.proc;
    cls.style = e.style;
    cls.window_extra = e.extra;
    cls.system = true;
    cls.cursor = wm::CursorTable::instance().arrow();
    wm::WindowClass* added = registry.add(cls);
    PLAT_VERIFY(added);
    added->system = true;
  }
}

}  // namespace plat::syscontrols
