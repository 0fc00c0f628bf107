#pragma once
// The open MCI devices by id. Ids start at 1 and are never reused in a run, so a stale id never
// reaches a later device.

#include <functional>
#include <map>
#include <memory>

#include "mci/MciDevice.h"

namespace plat::mci {

class DeviceTable {
 public:
  static DeviceTable& instance();

  // The id the next opened device gets (a device may need it while it is made).
  MCIDEVICEID next_id() const { return m_next_id; }
  MCIDEVICEID add(std::unique_ptr<Device> device);
  Device* find(MCIDEVICEID id) const;
  void remove(MCIDEVICEID id);
  // Closes every device (tests start from none).
  void close_all();

 private:
  DeviceTable() = default;
  std::map<MCIDEVICEID, std::unique_ptr<Device>> m_devices;
  MCIDEVICEID m_next_id = 1;
};

}  // namespace plat::mci
