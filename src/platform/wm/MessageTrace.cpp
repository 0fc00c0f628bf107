/*
 * Creates the shared trace on first use and keeps it.
 */
#include "wm/MessageTrace.h"

namespace plat::wm {

MessageTrace& MessageTrace::instance() {
  static MessageTrace* trace = new MessageTrace;
  return *trace;
}

}  // namespace plat::wm
