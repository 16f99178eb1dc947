// Built into the programs of a sanitizer build: the leak checker's default suppressions for
// allocations that system libraries keep until exit on purpose (PLplot's driver loader keeps its
// module handles), so a normal run of a program does not end with a leak report.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libltdl\n"
           "leak:libplplot\n"
           "leak:libfontconfig\n"
           "leak:libQt6\n"
           "leak:libdbus\n"
           "leak:libglib\n"
           "leak:libX11\n"
           "leak:libxcb\n";
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
