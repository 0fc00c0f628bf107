// The Media Control Interface: opening by device type, then every command to the device by its id.

#include <strings.h>

#include "mci/CdAudioDevice.h"
#include "mci/DeviceTable.h"
#include "mci/MciLog.h"
#include "win32/mmsystem.h"

using namespace plat::mci;

namespace {

bool names_cd_audio(DWORD_PTR flags, const MCI_OPEN_PARMS& open) {
  if (!(flags & MCI_OPEN_TYPE)) return false;
  if (flags & MCI_OPEN_TYPE_ID) return LOWORD(reinterpret_cast<DWORD_PTR>(open.lpstrDeviceType)) == MCI_DEVTYPE_CD_AUDIO;
  return open.lpstrDeviceType && strcasecmp(open.lpstrDeviceType, "cdaudio") == 0;
}

MCIERROR open_device(DWORD_PTR flags, MCI_OPEN_PARMS& open) {
  std::unique_ptr<Device> device;
  const MCIDEVICEID id = DeviceTable::instance().next_id();
  if (names_cd_audio(flags, open)) {
    device = CdAudioDevice::open(id);
    if (!device) return MCIERR_DEVICE_NOT_READY;
  } else {
    return (flags & MCI_OPEN_ELEMENT) ? MCIERR_CANNOT_LOAD_DRIVER : MCIERR_INVALID_DEVICE_NAME;
  }
  open.wDeviceID = DeviceTable::instance().add(std::move(device));
  if (flags & MCI_NOTIFY) PostMessage(reinterpret_cast<HWND>(open.dwCallback), MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, open.wDeviceID);
  return 0;
}

MCIERROR send(MCIDEVICEID id, UINT command, DWORD_PTR flags, DWORD_PTR parameters) {
  if (command == MCI_OPEN) {
    if (!parameters) return MCIERR_NULL_PARAMETER_BLOCK;
    return open_device(flags, *reinterpret_cast<MCI_OPEN_PARMS*>(parameters));
  }
  Device* device = DeviceTable::instance().find(id);
  if (!device) return MCIERR_INVALID_DEVICE_ID;
  const MCIERROR result = device->command(command, flags, parameters);
  if (command == MCI_CLOSE) DeviceTable::instance().remove(id);
  return result;
}

}  // namespace

MCIERROR mciSendCommand(MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR parameters) {
  const MCIERROR result = send(device, command, flags, parameters);
  const MCIDEVICEID logged =
      command == MCI_OPEN && result == 0 ? reinterpret_cast<MCI_OPEN_PARMS*>(parameters)->wDeviceID : device;
  log_command(logged, command, flags, parameters, result);
  return result;
}
