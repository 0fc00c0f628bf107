#include "screens/closing/video_dump.h"

#include "automation/Dump.h"
#include "mci/DigitalVideoDevice.h"
#include "screens/closing/video_window.h"

namespace {

using plat::automation::JsonWriter;

void EscribirVideo(JsonWriter& json) {
  json.key("video");
  json.begin_object();
  json.key("mode");
  if (ModoVideo() >= 0) json.value(ModoVideo());
  else json.null();
  const UINT id = DispositivoVideo();
  json.field("open", id != 0);
  json.key("frame");
  const plat::mci::DigitalVideoDevice* clip = nullptr;
  for (const auto* device : plat::mci::DigitalVideoDevice::open_devices())
    if (device->id() == id) clip = device;
  if (clip && clip->shown_frame() >= 0) json.value(clip->shown_frame());
  else json.null();
  json.end_object();
}

}  // namespace

void InstalarDumpVideo() { plat::automation::add_dump_provider(EscribirVideo); }
