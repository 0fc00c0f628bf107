// fontconfig keeps its caches and a few bytes of parsed configuration until the process ends, by
// design; the leak checker would report them against every program that draws text (through the
// layer or through cairo). libdbus, which SDL opens for the desktop's services, keeps its
// per-process state until dbus_shutdown, which nothing may call while a library could still use
// the bus. Sanitizer builds only.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VELMORA_LEAK_CHECKED)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
#endif
