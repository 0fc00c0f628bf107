// The Media Control Interface: opening by device type, then every command to the device by its id.

#include <strings.h>

#include <cstring>

#include "mci/CdAudioDevice.h"
#include "mci/DeviceTable.h"
#include "mci/DigitalVideoDevice.h"
#include "mci/MciLog.h"
#include "win32/mmsystem.h"

using namespace plat::mci;

namespace {

// With MCI_OPEN_TYPE_ID the type pointer carries a number in its low word, so it must not be read
// as a string. Otherwise the name is compared without regard to case.
bool names_cd_audio(DWORD_PTR flags, const MCI_OPEN_PARMS& open) {
  if (!(flags & MCI_OPEN_TYPE)) return false;
  if (flags & MCI_OPEN_TYPE_ID) return LOWORD(reinterpret_cast<DWORD_PTR>(open.lpstrDeviceType)) == MCI_DEVTYPE_CD_AUDIO;
  return open.lpstrDeviceType && strcasecmp(open.lpstrDeviceType, "cdaudio") == 0;
}

// A clip: the type "avivideo", or an element whose name ends in ".avi".
bool names_digital_video(DWORD_PTR flags, const MCI_OPEN_PARMS& open) {
  // A given type decides alone: the element's ending counts only when no type was named.
  if (flags & MCI_OPEN_TYPE)
    return !(flags & MCI_OPEN_TYPE_ID) && open.lpstrDeviceType && strcasecmp(open.lpstrDeviceType, "avivideo") == 0;
  if (!(flags & MCI_OPEN_ELEMENT) || !open.lpstrElementName) return false;
  const std::size_t n = std::strlen(open.lpstrElementName);
  // Requiring more than four characters keeps the pointer inside the name and refuses a bare
  // ".avi"; "1.avi" has five and passes.
  return n > 4 && strcasecmp(open.lpstrElementName + n - 4, ".avi") == 0;
}

MCIERROR open_digital_video(MCIDEVICEID id, DWORD_PTR flags, const MCI_OPEN_PARMS& open,
                            std::unique_ptr<Device>& device) {
  // The type "avivideo" alone is enough to get here, so the file name still has to be checked.
  if (!(flags & MCI_OPEN_ELEMENT) || !open.lpstrElementName) return MCIERR_MISSING_PARAMETER;
  auto clip = DigitalVideoDevice::open(id, open.lpstrElementName);
  if (clip.is_error()) return clip.error().code == plat::ErrorCode::NotFound ? MCIERR_FILE_NOT_FOUND : MCIERR_INVALID_FILE;
  device = clip.release_value();
  return 0;
}

MCIERROR open_device(DWORD_PTR flags, MCI_OPEN_PARMS& open) {
  std::unique_ptr<Device> device;
  // The device is told its id as it opens, before the table holds it.
  const MCIDEVICEID id = DeviceTable::instance().next_id();
  if (names_cd_audio(flags, open)) {
    device = CdAudioDevice::open(id);
    if (!device) return MCIERR_DEVICE_NOT_READY;
  } else if (names_digital_video(flags, open)) {
    if (MCIERROR error = open_digital_video(id, flags, open, device)) return error;
  } else {
    // With an element the complaint is that nothing can play it; without one, that the device name
    // is unknown.
    return (flags & MCI_OPEN_ELEMENT) ? MCIERR_CANNOT_LOAD_DRIVER : MCIERR_INVALID_DEVICE_NAME;
  }
  open.wDeviceID = DeviceTable::instance().add(std::move(device));
  // Opening is already finished here, so the notice is posted at once and waits in the queue until
  // the window's thread fetches it.
  if (flags & MCI_NOTIFY) PostMessage(reinterpret_cast<HWND>(open.dwCallback), MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, open.wDeviceID);
  return 0;
}

// MCI_OPEN is handled first because no device exists yet: the id is ignored and the parameter
// block is required. Other commands need an id found in the table.
MCIERROR send(MCIDEVICEID id, UINT command, DWORD_PTR flags, DWORD_PTR parameters) {
  if (command == MCI_OPEN) {
    if (!parameters) return MCIERR_NULL_PARAMETER_BLOCK;
    return open_device(flags, *reinterpret_cast<MCI_OPEN_PARMS*>(parameters));
  }
  Device* device = DeviceTable::instance().find(id);
  if (!device) return MCIERR_INVALID_DEVICE_ID;
  const MCIERROR result = device->command(command, flags, parameters);
  // The device leaves the table even when its close command returned an error. The result is taken
  // beforehand, as the device must not be used after this.
  if (command == MCI_CLOSE) DeviceTable::instance().remove(id);
  return result;
}

}  // namespace

MCIERROR mciSendCommand(MCIDEVICEID device, UINT command, DWORD_PTR flags, DWORD_PTR parameters) {
  const MCIERROR result = send(device, command, flags, parameters);
  // A successful open is logged under the id it has just produced, since the id passed in names no
  // device yet.
  const MCIDEVICEID logged =
      command == MCI_OPEN && result == 0 ? reinterpret_cast<MCI_OPEN_PARMS*>(parameters)->wDeviceID : device;
  log_command(logged, command, flags, parameters, result);
  return result;
}
