/*
 * Keeps a name-to-entry registry that the suites' static initializers fill through add. main hands
 * the command line to the suite its first argument names.
 */
#include "SuiteMain.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

// A function-local static exists before its first use, so the registry is ready whichever file's
// initializer calls add first.
std::map<std::string, suites::Run> &listed()
{
    static std::map<std::string, suites::Run> suites;
    return suites;
}

} // namespace

bool suites::add(const char *sourceFile, Run run)
{
    // For example, tests/gui/test_pages_devices.cpp becomes test_pages_devices; a later suite with
    // the same name replaces the earlier one.
    std::string name(sourceFile);
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    listed()[name] = run;
    return true;
}

// Runs the suite its first argument names (or the only one it holds) with the other arguments.
int main(int argc, char **argv)
{
    const auto &suites = listed();
    if (argc >= 2) {
        const auto it = suites.find(argv[1]);
        if (it != suites.end()) {
            // argv[0] moves into argv[1]'s place, so the suite sees the program name followed by
            // its own arguments.
            argv[1] = argv[0];
            return it->second(argc - 1, argv + 1);
        }
    }
    // With only one suite, no name is needed and every argument passes through.
    if (suites.size() == 1)
        return suites.begin()->second(argc, argv);
    std::fprintf(stderr, "Which suite? The first argument names one of:\n");
    for (const auto &[name, run] : suites)
        std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
}
