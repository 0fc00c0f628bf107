/*
 * Owns the open devices in a map and hands out ids from a counter that only goes up.
 */
#include "mci/DeviceTable.h"

namespace plat::mci {

DeviceTable& DeviceTable::instance() {
  // Allocated once and not freed, so no device is destroyed by static destruction at exit.
  static DeviceTable* table = new DeviceTable;
  return *table;
}

MCIDEVICEID DeviceTable::add(std::unique_ptr<Device> device) {
  const MCIDEVICEID id = m_next_id++;
  m_devices.emplace(id, std::move(device));
  return id;
}

// The pointer is borrowed: it is valid until the device is removed.
Device* DeviceTable::find(MCIDEVICEID id) const {
  auto it = m_devices.find(id);
  return it == m_devices.end() ? nullptr : it->second.get();
}

void DeviceTable::remove(MCIDEVICEID id) {
  // Moved out first: the device's destructor may look itself up.
  auto it = m_devices.find(id);
  if (it == m_devices.end()) return;
  std::unique_ptr<Device> device = std::move(it->second);
  m_devices.erase(it);
}

void DeviceTable::close_all() {
  while (!m_devices.empty()) remove(m_devices.begin()->first);
}

}  // namespace plat::mci
