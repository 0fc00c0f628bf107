// A stand-in desktop portal for the file chooser's tests: `fake_portal ADDRESS MODE RECORD` owns
// the portal's name on the bus at ADDRESS, says "ready" on stdout, and answers each OpenFile as
// MODE says, writing what it was asked into RECORD. Started under the name "zenity" it is instead
// the stand-in chooser program, answering one fixed path.
#include <dbus/dbus.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";

struct Asked {
  std::string title, token, folder, filter, patterns;
  bool modal = false;
};

std::string text_of(DBusMessageIter* v) {
  const char* s = nullptr;
  dbus_message_iter_get_basic(v, &s);
  return s;
}

// Reads the filters' a(sa(us)): the first filter's name and its globs, one "kind:glob" each.
void read_filters(DBusMessageIter* v, Asked* asked) {
  DBusMessageIter filters, filter, globs, glob;
  dbus_message_iter_recurse(v, &filters);
  dbus_message_iter_recurse(&filters, &filter);
  asked->filter = text_of(&filter);
  dbus_message_iter_next(&filter);
  dbus_message_iter_recurse(&filter, &globs);
  for (; dbus_message_iter_get_arg_type(&globs) == DBUS_TYPE_STRUCT; dbus_message_iter_next(&globs)) {
    dbus_message_iter_recurse(&globs, &glob);
    dbus_uint32_t kind = 9;
    dbus_message_iter_get_basic(&glob, &kind);
    dbus_message_iter_next(&glob);
    asked->patterns += std::to_string(kind) + ":" + text_of(&glob) + " ";
  }
}

Asked read_call(DBusMessage* call) {
  Asked asked;
  DBusMessageIter args, options, entry, value;
  dbus_message_iter_init(call, &args);
  dbus_message_iter_next(&args);  // the parent window
  asked.title = text_of(&args);
  dbus_message_iter_next(&args);
  dbus_message_iter_recurse(&args, &options);
  for (; dbus_message_iter_get_arg_type(&options) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&options)) {
    dbus_message_iter_recurse(&options, &entry);
    const std::string key = text_of(&entry);
    dbus_message_iter_next(&entry);
    dbus_message_iter_recurse(&entry, &value);
    if (key == "handle_token") asked.token = text_of(&value);
    if (key == "modal") {
      dbus_bool_t b = FALSE;
      dbus_message_iter_get_basic(&value, &b);
      asked.modal = b;
    }
    if (key == "filters") read_filters(&value, &asked);
    if (key == "current_folder") {
      DBusMessageIter bytes;
      const char* data = nullptr;
      int n = 0;
      dbus_message_iter_recurse(&value, &bytes);
      dbus_message_iter_get_fixed_array(&bytes, &data, &n);
      asked.folder.assign(data, static_cast<std::size_t>(n));  // with its NUL, if sent
    }
  }
  return asked;
}

void send_response(DBusConnection* bus, const std::string& path, const char* to, dbus_uint32_t code, const std::string& uri) {
  DBusMessage* signal = dbus_message_new_signal(path.c_str(), "org.freedesktop.portal.Request", "Response");
  dbus_message_set_destination(signal, to);
  DBusMessageIter args, results, entry, variant, uris;
  dbus_message_iter_init_append(signal, &args);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &code);
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &results);
  if (!uri.empty()) {
    const char* key = "uris";
    const char* value = uri.c_str();
    dbus_message_iter_open_container(&results, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "as", &variant);
    dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "s", &uris);
    dbus_message_iter_append_basic(&uris, DBUS_TYPE_STRING, &value);
    dbus_message_iter_close_container(&variant, &uris);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&results, &entry);
  }
  dbus_message_iter_close_container(&args, &results);
  dbus_connection_send(bus, signal, nullptr);
  dbus_message_unref(signal);
}

// MODE: "chosen" (a picture with a space in the folder asked for), "cancelled", "failed" (code 2),
// "early" (chosen, with the answer sent before the reply), "ownpath" (chosen, on a request path of
// the portal's own making), "refuse" (an error reply), "silent" (never replies), "vanish"
// (replies, then leaves the bus without an answer).
void answer(DBusConnection* bus, DBusMessage* call, const std::string& mode, const std::string& record) {
  const Asked asked = read_call(call);
  std::ofstream(record) << asked.title << "\n"
                        << std::string(asked.folder.c_str()) << "|" << asked.folder.size() << "\n"
                        << asked.filter << "\n"
                        << asked.patterns << "\n"
                        << (asked.modal ? "modal" : "modeless") << "\n";
  if (mode == "silent") return;
  if (mode == "refuse") {
    DBusMessage* error = dbus_message_new_error(call, "org.freedesktop.DBus.Error.AccessDenied", "no");
    dbus_connection_send(bus, error, nullptr);
    dbus_message_unref(error);
    return;
  }
  std::string sender = dbus_message_get_sender(call) + 1;
  for (char& c : sender)
    if (c == '.') c = '_';
  const std::string handle = std::string(kPortalPath) + "/request/" + sender + "/" +
                             (mode == "ownpath" ? std::string("t42") : asked.token);
  const std::string uri = "file://" + std::string(asked.folder.c_str()) + "/My%20Picture.png";
  const dbus_uint32_t code = mode == "cancelled" ? 1 : mode == "failed" ? 2 : 0;
  const std::string results = code == 0 ? uri : "";
  if (mode == "early") send_response(bus, handle, dbus_message_get_sender(call), code, results);
  DBusMessage* reply = dbus_message_new_method_return(call);
  const char* path = handle.c_str();
  dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &path, DBUS_TYPE_INVALID);
  dbus_connection_send(bus, reply, nullptr);
  dbus_message_unref(reply);
  if (mode == "vanish") {
    dbus_connection_flush(bus);
    std::exit(0);
  }
  if (mode != "early") send_response(bus, handle, dbus_message_get_sender(call), code, results);
  dbus_connection_flush(bus);
}

}  // namespace

int main(int argc, char** argv) {
  const char* base = std::strrchr(argv[0], '/');
  if (std::strcmp(base ? base + 1 : argv[0], "zenity") == 0) {
    std::puts("/picked/by/zenity.png");
    return 0;
  }
  if (argc != 4) return 2;
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_connection_open_private(argv[1], &error);
  if (!bus || !dbus_bus_register(bus, &error)) return 3;
  if (dbus_bus_request_name(bus, "org.freedesktop.portal.Desktop", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
      DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
    return 4;
  std::puts("ready");
  std::fflush(stdout);
  while (dbus_connection_read_write(bus, -1)) {
    while (DBusMessage* message = dbus_connection_pop_message(bus)) {
      if (dbus_message_is_method_call(message, "org.freedesktop.portal.FileChooser", "OpenFile"))
        answer(bus, message, argv[2], argv[3]);
      dbus_message_unref(message);
    }
  }
  return 0;
}
