// The script editor's tests lay out text in several scripts; with Qt Multimedia in the
// process, Qt keeps those font engines cached at exit. Only the full unwinder records
// the Qt frames that the leak checker's suppressions name (platform/gdi).
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
