#include "screens/closing/video_dump.h"

#include "plat/automation.h"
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
  if (const int frame = plat::automation::shown_video_frame(id); frame >= 0) json.value(frame);
  else json.null();
  json.end_object();
}

}  // namespace

void InstalarDumpVideo() { plat::automation::add_dump_provider(EscribirVideo); }
