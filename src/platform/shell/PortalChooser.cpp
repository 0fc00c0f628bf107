/*
 * Opens the desktop portal's file chooser over a private D-Bus connection and waits for the user's
 * answer. The portal replies to the call with a request object and sends the result later as a
 * Response signal on that object, so run_portal_chooser subscribes before it calls, then reads
 * messages until the signal comes, the portal loses its bus name or the bus closes. open_file_call
 * builds the request; read_response and path_of_file_uri turn the signal into a path. Unavailable
 * lets the caller try another chooser, while Failed ends the attempt.
 */
#include "shell/PortalChooser.h"

#include <dbus/dbus.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <memory>
#include <vector>

namespace plat {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kChooser = "org.freedesktop.portal.FileChooser";
constexpr const char* kRequest = "org.freedesktop.portal.Request";
// The call only hands the request over; a portal that takes longer is not there for us.
constexpr int kCallTimeoutMs = 2000;

// A private connection must be closed before its last reference is dropped; a shared one must not
// be closed this way, so this deleter belongs with dbus_connection_open_private.
struct ConnectionCloser {
  void operator()(DBusConnection* c) const {
    dbus_connection_close(c);
    dbus_connection_unref(c);
  }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;

struct MessageUnref {
  void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

// libdbus wants an error initialised before use and not already set when a call gets it. The
// destructor frees the message, so text() copies it out into a string.
struct BusError {
  DBusError e;
  BusError() { dbus_error_init(&e); }
  ~BusError() { dbus_error_free(&e); }
  BusError(const BusError&) = delete;
  BusError& operator=(const BusError&) = delete;
  std::string text() const { return std::string(e.name ? e.name : "") + ": " + (e.message ? e.message : ""); }
};

PortalAnswer unavailable(std::string detail) { return PortalAnswer{PortalAnswer::Kind::Unavailable, {}, std::move(detail)}; }
PortalAnswer failed(std::string detail) { return PortalAnswer{PortalAnswer::Kind::Failed, {}, std::move(detail)}; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The request object the portal will create for `token`, known before the call so that no answer
// can slip past between the reply and the match.
std::string request_path(const char* unique_name, const std::string& token) {
  // The portal derives the path from the caller's bus name: :1.42 with token t gives
  // /org/freedesktop/portal/desktop/request/1_42/t. Dots are not allowed in object paths, hence
  // the underscore.
  std::string sender = unique_name[0] == ':' ? unique_name + 1 : unique_name;
  for (char& c : sender)
    if (c == '.') c = '_';
  return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

// Appends one {key: variant} entry to an open a{sv}; `fill` writes the variant's value.
template <typename Fill>
void add_option(DBusMessageIter* dict, const char* key, const char* signature, Fill fill) {
  // Containers nest and must be closed in reverse order of opening. signature has to describe just
  // what fill appends, or the message is malformed.
  DBusMessageIter entry, variant;
  dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
  fill(&variant);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(dict, &entry);
}

Message open_file_call(const ChooserRequest& request, const std::string& token) {
  Message call(dbus_message_new_method_call(kPortal, kPortalPath, kChooser, "OpenFile"));
  if (!call) return call;
  DBusMessageIter args, options;
  dbus_message_iter_init_append(call.get(), &args);
  const char* parent = "";
  const char* title = request.title.c_str();
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &parent);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &title);
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &options);
  // The portal builds the request path from this token, which is what makes the prediction of
  // request_path work.
  add_option(&options, "handle_token", "s", [&](DBusMessageIter* v) {
    const char* value = token.c_str();
    dbus_message_iter_append_basic(v, DBUS_TYPE_STRING, &value);
  });
  add_option(&options, "modal", "b", [](DBusMessageIter* v) {
    const dbus_bool_t yes = TRUE;
    dbus_message_iter_append_basic(v, DBUS_TYPE_BOOLEAN, &yes);
  });
  if (!request.patterns.empty()) {
    // The value is an array with a single filter, a struct of the name and an array of (kind,
    // pattern) structs; that is why four iterators are open at once.
    add_option(&options, "filters", "a(sa(us))", [&](DBusMessageIter* v) {
      DBusMessageIter filters, filter, globs, glob;
      dbus_message_iter_open_container(v, DBUS_TYPE_ARRAY, "(sa(us))", &filters);
      dbus_message_iter_open_container(&filters, DBUS_TYPE_STRUCT, nullptr, &filter);
      const char* name = request.filter_name.c_str();
      dbus_message_iter_append_basic(&filter, DBUS_TYPE_STRING, &name);
      dbus_message_iter_open_container(&filter, DBUS_TYPE_ARRAY, "(us)", &globs);
      for (const std::string& p : request.patterns) {
        const dbus_uint32_t kind = 0;  // a glob, not a MIME type
        const char* pattern = p.c_str();
        dbus_message_iter_open_container(&globs, DBUS_TYPE_STRUCT, nullptr, &glob);
        dbus_message_iter_append_basic(&glob, DBUS_TYPE_UINT32, &kind);
        dbus_message_iter_append_basic(&glob, DBUS_TYPE_STRING, &pattern);
        dbus_message_iter_close_container(&globs, &glob);
      }
      dbus_message_iter_close_container(&filter, &globs);
      dbus_message_iter_close_container(&filters, &filter);
      dbus_message_iter_close_container(v, &filters);
    });
  }
  if (!request.folder.empty()) {
    add_option(&options, "current_folder", "ay", [&](DBusMessageIter* v) {
      DBusMessageIter bytes;
      const char* data = request.folder.c_str();  // with its NUL, as the portal wants it
      dbus_message_iter_open_container(v, DBUS_TYPE_ARRAY, "y", &bytes);
      // /tmp has 4 characters and is sent as 5 bytes; libdbus takes the address of the data
      // pointer, not the pointer itself.
      dbus_message_iter_append_fixed_array(&bytes, DBUS_TYPE_BYTE, &data, static_cast<int>(request.folder.size() + 1));
      dbus_message_iter_close_container(v, &bytes);
    });
  }
  dbus_message_iter_close_container(&args, &options);
  return call;
}

// The first URI of the results' "uris", empty when there is none.
std::string first_uri(DBusMessageIter* results) {
  if (dbus_message_iter_get_arg_type(results) != DBUS_TYPE_ARRAY) return {};
  DBusMessageIter entries;
  dbus_message_iter_recurse(results, &entries);
  for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&entries)) {
    DBusMessageIter entry, variant, uris;
    dbus_message_iter_recurse(&entries, &entry);
    const char* key = nullptr;
    if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
    dbus_message_iter_get_basic(&entry, &key);
    if (std::string_view(key) != "uris" || !dbus_message_iter_next(&entry)) continue;
    dbus_message_iter_recurse(&entry, &variant);
    if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_ARRAY) return {};
    dbus_message_iter_recurse(&variant, &uris);
    if (dbus_message_iter_get_arg_type(&uris) != DBUS_TYPE_STRING) return {};
    const char* uri = nullptr;
    dbus_message_iter_get_basic(&uris, &uri);
    // The pointer belongs to the message; returning std::string copies the text before the message
    // goes.
    return uri;
  }
  return {};
}

PortalAnswer read_response(DBusMessage* response) {
  DBusMessageIter args;
  if (!dbus_message_iter_init(response, &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_UINT32)
    return failed("the portal's answer has no response code");
  dbus_uint32_t code = 2;
  dbus_message_iter_get_basic(&args, &code);
  if (code == 1) return PortalAnswer{PortalAnswer::Kind::Cancelled, {}, {}};
  if (code != 0) return failed("the portal ended the request with " + std::to_string(code));
  // Steps to the results. A missing or empty uris leaves uri empty, which path_of_file_uri
  // refuses, so code 0 without a file is Failed.
  dbus_message_iter_next(&args);
  const std::string uri = first_uri(&args);
  std::optional<std::string> path = path_of_file_uri(uri);
  if (!path) return failed("the portal chose no local file: \"" + uri + "\"");
  return PortalAnswer{PortalAnswer::Kind::Chosen, std::move(*path), {}};
}

bool add_match(DBusConnection* c, const std::string& rule, std::string* why) {
  BusError error;
  // With an error given, libdbus waits for the bus to confirm the rule, so the match is in force
  // once this returns true.
  dbus_bus_add_match(c, rule.c_str(), &error.e);
  if (dbus_error_is_set(&error.e)) *why = error.text();
  return !dbus_error_is_set(&error.e);
}

std::string response_rule(const std::string& path) {
  return std::string("type='signal',interface='") + kRequest + "',member='Response',path='" + path + "'";
}

}  // namespace

std::optional<std::string> path_of_file_uri(std::string_view uri) {
  constexpr std::string_view scheme = "file://";
  if (uri.size() < scheme.size()) return std::nullopt;
  for (std::size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(uri[i])) != scheme[i]) return std::nullopt;
  uri.remove_prefix(scheme.size());
  const std::size_t slash = uri.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view host = uri.substr(0, slash);
  if (!host.empty() && host != "localhost") return std::nullopt;
  uri.remove_prefix(slash);
  // Cuts a raw query or fragment before decoding, so an encoded %3F still becomes a question mark
  // in the path.
  uri = uri.substr(0, uri.find_first_of("?#"));
  std::string path;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] != '%') {
      path += uri[i];
      continue;
    }
    // Both digits must exist: %41 gives 4 * 16 + 1 = 65, the letter A. The low digit is read only
    // after the high one passed, and %00 is refused because a NUL would cut the path short in C
    // calls.
    const int high = i + 2 < uri.size() ? hex_value(uri[i + 1]) : -1;
    const int low = high >= 0 ? hex_value(uri[i + 2]) : -1;
    if (low < 0 || (high == 0 && low == 0)) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

PortalAnswer run_portal_chooser(const ChooserRequest& request, const std::string& bus_address) {
  if (bus_address.empty()) return unavailable("no session bus");
  BusError error;
  // Private, so the loop below can pop and drop messages without taking them from another user of
  // a shared connection.
  Connection bus(dbus_connection_open_private(bus_address.c_str(), &error.e));
  if (!bus) return unavailable("the session bus cannot be reached: " + error.text());
  // With this off, losing the bus does not end the process; the loop below sees it and returns
  // Failed.
  dbus_connection_set_exit_on_disconnect(bus.get(), FALSE);
  // Registering gives the connection its unique name, which request_path needs below.
  if (!dbus_bus_register(bus.get(), &error.e)) return unavailable("the session bus refused us: " + error.text());

  static std::atomic<unsigned> serial{0};
  // The process id and the atomic counter tell requests apart, even from two threads. Letters,
  // digits and underscores are what an object path element may hold.
  const std::string token = "velmora" + std::to_string(::getpid()) + "_" + std::to_string(++serial);
  const std::string predicted = request_path(dbus_bus_get_unique_name(bus.get()), token);
  std::string why;
  if (!add_match(bus.get(), response_rule(predicted), &why)) return unavailable("the session bus refused a match: " + why);
  // A portal that goes away mid-dialog will never answer.
  const std::string gone = std::string("type='signal',sender='") + DBUS_SERVICE_DBUS + "',interface='" + DBUS_INTERFACE_DBUS +
                           "',member='NameOwnerChanged',arg0='" + kPortal + "'";
  if (!add_match(bus.get(), gone, &why)) return unavailable("the session bus refused a match: " + why);

  Message call = open_file_call(request, token);
  if (!call) return unavailable("out of memory");
  Message reply(dbus_connection_send_with_reply_and_block(bus.get(), call.get(), kCallTimeoutMs, &error.e));
  if (!reply) return unavailable("the portal did not take the request: " + error.text());
  const char* handle_c = nullptr;
  if (!dbus_message_get_args(reply.get(), &error.e, DBUS_TYPE_OBJECT_PATH, &handle_c, DBUS_TYPE_INVALID))
    return unavailable("the portal's reply has no request: " + error.text());
  const std::string handle = handle_c;
  // An older portal makes up its own request path.
  if (handle != predicted && !add_match(bus.get(), response_rule(handle), &why))
    return failed("the session bus refused a match: " + why);

  // The answer may already be queued, having come in while the call waited for its reply.
  for (;;) {
    Message message(dbus_connection_pop_message(bus.get()));
    // The queue is emptied before blocking. -1 waits without limit, as the user may take any time
    // to choose, and read_write returns false once the connection is gone.
    if (!message) {
      if (!dbus_connection_read_write(bus.get(), -1)) break;
      continue;
    }
    if (dbus_message_is_signal(message.get(), kRequest, "Response")) {
      const char* path = dbus_message_get_path(message.get());
      // Responses to other requests are ignored. Both paths count, since rules for both may be
      // active.
      if (path && (handle == path || predicted == path)) return read_response(message.get());
    } else if (dbus_message_is_signal(message.get(), DBUS_INTERFACE_DBUS, "NameOwnerChanged")) {
      const char *name = nullptr, *old_owner = nullptr, *new_owner = nullptr;
      // An empty new owner means the name was given up; a portal replaced by a new owner does not
      // end the wait here. The error is null because a signal with other arguments is simply
      // skipped.
      if (dbus_message_get_args(message.get(), nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &old_owner,
                                DBUS_TYPE_STRING, &new_owner, DBUS_TYPE_INVALID) &&
          std::string_view(name) == kPortal && new_owner[0] == '\0')
        return failed("the portal went away before answering");
    }
  }
  return failed("the session bus closed before the portal answered");
}

}  // namespace plat
