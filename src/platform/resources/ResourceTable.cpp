/*
 * Holds a single process-wide table that install overwrites by assignment and installed returns by
 * reference.
 */
#include "resources/ResourceTable.h"

namespace plat::res {
namespace {
ResourceTable& slot() {
  static constinit ResourceTable table{};
  return table;
}
}  // namespace

void install(const ResourceTable& table) { slot() = table; }
const ResourceTable& installed() { return slot(); }

}  // namespace plat::res
