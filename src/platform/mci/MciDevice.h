#pragma once
// An open MCI device. mciSendCommand resolves the id and hands the device every command but
// MCI_OPEN; after MCI_CLOSE the device is gone.

#include "win32/mmsystem.h"

namespace plat::mci {

class Device {
 public:
  virtual ~Device() = default;
  // `parameters` is the command's parameter block (checked non-null where the command needs one).
  virtual MCIERROR command(UINT command, DWORD_PTR flags, DWORD_PTR parameters) = 0;
};

}  // namespace plat::mci
