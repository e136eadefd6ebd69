// The history table of 500 events: decoding the records of an image with a full, wrapped log
// and building the HTML and the CSV (history_500_ms), and putting that HTML into the page's
// viewer with the style sheet (view_500_ms). Medians of several runs.
#include "TestEnv.h"
#include "SimulatedEventLog.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/history/HistoryEvents.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextBrowser>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kModel = 12;
constexpr int kEvents = 500;
constexpr int kRuns = 15;

// Sorts its own copy and takes the element at size / 2; with kRuns = 15 that is index 7, the true
// middle. It needs a non-empty vector.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}

int main(int argc, char **argv)
{
    // This must come before the QApplication is built, so the offscreen platform is the one chosen
    // and the QTextBrowser below can exist without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testenv::Databases databases;
    RecordingNotifier notes;
    setNotifier(&notes);
    const TCentrals model = loadCentrals(kModel);
    const auto log = simevents::layoutForModel(kModel);
    if (!log) {
        std::fprintf(stderr, "model %d has no history area\n", kModel);
        return 1;
    }
    QByteArray image(65536, '\0');
    // Seeding more events than the log has slots makes the log wrap, which is the case being
    // measured.
    simevents::seed(image, *log, log->slots() + 37, 18);
    const THistoryArea area = historyArea(model);
    const int newest = area.slotAddress(simevents::newestSlot(image, *log));

    std::vector<double> build, view;
    // Declared outside the loop so the last build feeds the viewer runs and the final check.
    TFormatStorico table;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        table = buildStoricoFromImage(model, image, newest, kEvents);
        build.push_back(t.nsecsElapsed() / 1e6);
    }
    QFile css(testenv::stageDir() + QStringLiteral("/bin/storico.css"));
    // An unreadable style sheet yields an empty one, and the view is then timed without styling.
    const QString sheet = css.open(QIODevice::ReadOnly) ? QString::fromUtf8(css.readAll()) : QString();
    QTextBrowser browser;
    browser.resize(1000, 600);
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        // The default style sheet only affects content set after it, so it has to come before
        // setHtml.
        browser.document()->setDefaultStyleSheet(sheet);
        browser.setHtml(table.sHtml);
        view.push_back(t.nsecsElapsed() / 1e6);
    }
    // A complete CSV has one CRLF per row, so exactly 500. Any notifier message also fails the
    // run.
    if (table.sCsv.count(QStringLiteral("\r\n")) != kEvents || !notes.messages.isEmpty()) {
        std::fprintf(stderr, "the table is not complete\n");
        return 1;
    }
    std::printf("model=%d events=%d runs=%d\n", kModel, kEvents, kRuns);
    std::printf("history_500_ms=%.2f view_500_ms=%.2f\n", median(build), median(view));
    return 0;
}
