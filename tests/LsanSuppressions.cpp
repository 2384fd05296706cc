// Fontconfig, which Pango loads for text, keeps its caches for the life of the process and frees them
// only through a call that is unsafe while anything still holds fonts; the leak checker would otherwise
// count that memory against every test that draws text.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
