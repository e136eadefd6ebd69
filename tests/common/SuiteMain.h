#pragma once
// A test suite's entry. Each suite's source ends with TREVOLAN_TEST_MAIN(TestClass) (the suite runs
// under a QApplication where the program has widgets, as QTEST_MAIN) or
// TREVOLAN_TEST_GUILESS_MAIN(TestClass) (a QCoreApplication). The suites of one test folder share one
// program (suites_<folder>); its first argument names the suite to run, the suite's source file
// name without its extension (suites_gui test_pages_devices), and the rest go to QTest as usual.
// Each suite's code, its entry included, sits in a namespace of its own (suite_<name>), so the
// suites compiled in one batch never clash over their file-local helpers.

#include <QtTest>

namespace suites {
using Run = int (*)(int argc, char **argv);
// Lists a suite under its source file's name; returns true, so it can start a static's life.
bool add(const char *sourceFile, Run run);
} // namespace suites

#define TREVOLAN_SUITE_ENTRY(TestObject, ...)                                                                        \
    static int trevolanRun##TestObject(int argc, char *argv[])                                                      \
    {                                                                                                               \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                          \
        __VA_ARGS__                                                                                                 \
        TestObject tc;                                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                  \
        return QTest::qExec(&tc, argc, argv);                                                                       \
    }                                                                                                               \
    [[maybe_unused]] static const bool trevolanListed##TestObject = suites::add(__FILE__, &trevolanRun##TestObject);

#define TREVOLAN_TEST_MAIN(TestObject) TREVOLAN_SUITE_ENTRY(TestObject, QTEST_MAIN_SETUP())
#define TREVOLAN_TEST_GUILESS_MAIN(TestObject) TREVOLAN_SUITE_ENTRY(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
