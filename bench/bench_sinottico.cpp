// Memory of the live view polling the simulated panel at its fastest interval for a long time
// (600 s unless a number of seconds is given). The resident set is sampled from
// /proc/self/status every 30 s; the growth after the first minute is printed last.

#include "TestEnv.h"
#include "TestPlant.h"
#include "SimulatedPanel.h"
#include "SimulatedLanServer.h"
#include "PanelResponder.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/image/MemoryImage.h"
#include "gui/liveview/LiveViewPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <cstdio>

namespace {
long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(60, atoi(argv[1])) : 600;
    RecordingNotifier notes;
    setNotifier(&notes);
    testenv::Databases dbs;
    constexpr int model = 12;
    // Plant 12 of model 12, with the model's default image.
    const PlantContext plant = testPlant(model, appState().mapsDir + mapFileNameFor(model), model);
    copyDefaultImage(model, model);

    SimulatedPanel sim;
    SimulatedLanServer server(panelResponder(sim));
    if (!server.listen(QHostAddress::LocalHost))
        return 1;
    writeImage(QByteArray("127.0.0.1").leftJustified(16, ' '), 28688, plant.imagePath);
    writeImage(QByteArray::number(server.port()).leftJustified(8, ' '), 28736, plant.imagePath);

    LiveViewPage page(plant);
    page.resize(1100, 760);
    page.show();
    page.jvspndtPollInterval->setValue(page.jvspndtPollInterval->minimum());
    page.btnStartPolling->click();

    QList<std::pair<int, long>> samples;
    bool pollingToTheEnd = false;
    QElapsedTimer clock;
    clock.start();
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const int at = int(clock.elapsed() / 1000);
        samples.append({at, residentKb()});
        std::printf("%4d s  %6ld KiB  %d status answers  polling %s\n", at, samples.last().second, sim.requestCount('I'),
                    page.isPolling() ? "on" : "OFF");
        std::fflush(stdout);
        if (at >= seconds) {
            // Quitting closes the windows, and a closed page stops: the state is taken before.
            pollingToTheEnd = page.isPolling();
            app.quit();
        }
    });
    sampler.start(30000);
    app.exec();

    long atMinute = -1;
    for (const auto &[at, kb] : samples)
        if (at >= 60 && atMinute < 0)
            atMinute = kb;
    const long last = samples.isEmpty() ? -1 : samples.last().second;
    std::printf("polls %d, messages %lld; resident after 1 min %ld KiB, at the end %ld KiB, growth %ld KiB (%.2f%%)\n",
                sim.requestCount('I'), qint64(notes.messages.size()), atMinute, last, last - atMinute,
                atMinute > 0 ? 100.0 * double(last - atMinute) / double(atMinute) : 0.0);
    setNotifier(nullptr);
    return pollingToTheEnd ? 0 : 1;
}
