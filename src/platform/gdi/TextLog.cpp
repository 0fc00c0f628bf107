/*
 * Passes records to one replaceable observer, kept on the heap and never freed so static
 * destructors can still use it.
 */
#include "gdi/TextLog.h"

namespace plat {
namespace {
TextObserver& observer() {
  static auto* current = new TextObserver;
  return *current;
}
}  // namespace

void set_text_observer(TextObserver o) { observer() = std::move(o); }

void notify_text(const TextRecord& record) {
  if (observer()) observer()(record);
}

bool text_observed() { return static_cast<bool>(observer()); }

}  // namespace plat
