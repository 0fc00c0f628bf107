// Cairo's text drawing leaves fontconfig's caches allocated until the process ends; that is the
// library's design, not a leak of ours, so the leak checker skips it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
