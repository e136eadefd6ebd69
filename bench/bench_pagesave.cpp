// A confirm of the largest control page of model 12: the save as it was (the image file read,
// the values staged, the changed bytes written into the file) against the save through the
// plant's data (the image held in memory, staged there, written whole in one step). Each run
// changes one text, so every save writes. Medians of several runs, and their ratio.
#include "TestEnv.h"
#include "TestPlant.h"
#include "core/app/AppState.h"
#include "core/app/Notifier.h"
#include "core/image/PageCells.h"
#include "core/plant/PlantData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kModel = 12;
constexpr int kRuns = 41;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Controls as a page would hold them: what loading set, by name.
class ValueControls : public TCellControls {
public:
    void setControl(const QString &name, const QString &value, int) override { values.insert(name, value); }
    std::optional<QString> controlValue(const QString &name, int) const override
    {
        if (!values.contains(name))
            return std::nullopt;
        return values.value(name);
    }
    QHash<QString, QString> values;
};
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testenv::Databases databases;
    RecordingNotifier notes;
    setNotifier(&notes);
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("0001.map"));
    if (!QFile::copy(appState().defaultsDir + QString::number(kModel) + QStringLiteral(".map"), image)
        || !QFile::setPermissions(image, QFile::ReadOwner | QFile::WriteOwner)) {
        std::fprintf(stderr, "no default image for model %d\n", kModel);
        return 1;
    }
    const PlantContext plant = testPlant(kModel, image, 1);
    // The largest page a single confirm saves: the grid with the most cells.
    int gridId = 0;
    qsizetype cells = 0;
    for (int g = 1; g < 100; ++g)
        if (const qsizetype n = pageCells(plant, g, true).size(); n > cells) {
            cells = n;
            gridId = g;
        }
    PlantData data(plant);
    data.load();
    ValueControls controls;
    loadControlsFromImage(plant, data.image(), controls, gridId, 1);
    QString text;
    for (const TGrid_cellmap &c : pageCells(plant, gridId, true))
        if (c.component_name.startsWith(QLatin1String("txt")) && (c.datatype & 0xFF) == 1 && controls.values.contains(c.component_name)) {
            text = c.component_name;
            break;
        }
    if (text.isEmpty()) {
        std::fprintf(stderr, "grid %d has no text control to change\n", gridId);
        return 1;
    }

    std::vector<double> before, now;
    for (int i = 0; i < kRuns; ++i) {
        controls.values[text] = QStringLiteral("PROVA %1").arg(i % 2);
        QElapsedTimer t;
        t.start();
        const bool saved = saveControlsToImage(plant, controls, gridId, 1);
        before.push_back(t.nsecsElapsed() / 1e6);

        controls.values[text] = QStringLiteral("ALTRA %1").arg(i % 2);
        t.start();
        data.reloadIfChangedOnDisk();
        QStringList errors;
        const std::optional<TByteArray> edited = stageControlsSave(plant, controls, gridId, 1, data.image(), &errors);
        const bool applied = edited && data.applyEdit(*edited).ok;
        now.push_back(t.nsecsElapsed() / 1e6);
        if (!saved || !applied) {
            std::fprintf(stderr, "a save failed: %s\n", qPrintable(errors.join(QLatin1Char(' ')) + notes.messages.join(QLatin1Char(' '))));
            return 1;
        }
    }
    std::printf("model=%d grid=%d cells=%lld runs=%d\n", kModel, gridId, static_cast<long long>(cells), kRuns);
    std::printf("save_from_file_ms=%.3f save_in_memory_ms=%.3f in_memory_over_file=%.2f\n", median(before), median(now),
                median(now) / median(before));
    return 0;
}
