#include "bench/BenchApplication.h"

#ifdef QUOR_BENCH_STAGE
#include <QApplication>
#include <QtGlobal>

void EnsureBenchApplication() {
    if (QApplication::instance() != nullptr) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "QuorBench";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's thread storage goes before a static application would, and
    // the application's end then fails on the report fonts it was given.
    new QApplication(argc, argv);
}
#endif
