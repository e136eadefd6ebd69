/*
 * Holds the fixed table of plant pages in left-bar order and looks entries up by page or class
 * name. Each entry pairs its button and page names, an untranslated caption, a picture index, a
 * panel id and two flags with a factory built from the make template. createPage goes through
 * findPageClass to that factory, so a name gives a page only when its entry exists and carries a
 * factory.
 */
#include "gui/plant/PageRegistry.h"
#include "gui/plant/pages/devices/ActivatorsPage.h"
#include "gui/plant/pages/settings/PanelSettingsPage.h"
#include "gui/plant/pages/devices/KeyCodesPage.h"
#include "gui/plant/pages/timers/TimeBandsPage.h"
#include "gui/plant/pages/inputs/WiredInputsPage.h"
#include "gui/plant/pages/inputs/RadioInputsPage.h"
#include "gui/plant/pages/inputs/TechnicalInputsPage.h"
#include "gui/plant/pages/inputs/EventLinksPage.h"
#include "gui/plant/pages/inputs/InputLinksPage.h"
#include "gui/plant/pages/timers/TimerPage.h"
#include "gui/plant/pages/settings/ProgramsPage.h"
#include "gui/plant/pages/dialler/PhoneBookPage.h"
#include "gui/plant/pages/settings/ScenariosPage.h"
#include "gui/plant/pages/dialler/TelephonySettingsPage.h"
#include "gui/plant/pages/devices/FogGeneratorPage.h"
#include "gui/plant/pages/settings/NetworkPage.h"
#include "gui/plant/pages/settings/PasswordsPage.h"
#include "gui/plant/pages/devices/KeypadsPage.h"
#include "gui/plant/pages/history/HistoryPage.h"
#include "gui/plant/pages/devices/PeripheralsPage.h"
#include "gui/plant/pages/devices/RemoteControlsPage.h"
#include "gui/plant/pages/devices/OutputsPage.h"
#include "gui/liveview/LiveViewPage.h"

#include <QCoreApplication>

namespace {
// There is one instantiation for each page class, and each matches the create pointer's signature.
// T must be constructible from (plant, parent) and convertible to PlantPage, or that table line
// does not compile.
template <typename T>
PlantPage *make(const PlantContext &plant, QWidget *parent)
{
    return new T(plant, parent);
}
}

const QList<PageClass> &pageClasses()
{
    // The table is built on the first call and kept for the program's life, so the pointers that
    // findPageClass returns stay valid. QT_TRANSLATE_NOOP only marks a caption for the translation
    // tools: the stored text stays the Italian literal, and translating it is left to the code
    // that shows it.
    static const QList<PageClass> classes = {
        {"btnCentraleVarie", QT_TRANSLATE_NOOP("PlantWindow", "Centrale"), 21, "FmeCentraleVarie", 1, false, true, &make<PanelSettingsPage>},
        {"btnNetwork", QT_TRANSLATE_NOOP("PlantWindow", "Network"), 20, "FmeNetwork", 19, false, true, &make<NetworkPage>},
        {"btnIngressiFilari", QT_TRANSLATE_NOOP("PlantWindow", "Ingressi filari"), 27, "FmeIngressiFilari", 2, true, true, &make<WiredInputsPage>},
        {"btnIngressiTecnici", QT_TRANSLATE_NOOP("PlantWindow", "Ingressi tecnici"), 36, "FmeIngressiTecnici", 4, true, true, &make<TechnicalInputsPage>},
        {"btnIngressiRadio", QT_TRANSLATE_NOOP("PlantWindow", "Ingressi radio"), 25, "FmeIngressiRadio", 3, true, true, &make<RadioInputsPage>},
        {"btnUscite", QT_TRANSLATE_NOOP("PlantWindow", "Uscite"), 30, "FmeUscite", 5, true, true, &make<OutputsPage>},
        {"btnPeriferici", QT_TRANSLATE_NOOP("PlantWindow", "Periferici I/O"), 24, "FmePeriferici", 6, true, true, &make<PeripheralsPage>},
        {"btnPerifericiUscite", QT_TRANSLATE_NOOP("PlantWindow", "Periferici Uscite"), 39, "FmePerifericiUscite", 20, true, false, &make<OutputPeripheralsPage>},
        {"btnTastiereLCD", QT_TRANSLATE_NOOP("PlantWindow", "Tastiere LCD"), 29, "FmeTastiereLCD", 18, true, true, &make<KeypadsPage>},
        {"btnCodiciChiave", QT_TRANSLATE_NOOP("PlantWindow", "Codici Chiave"), 28, "FmeCodiciChiave", 7, true, true, &make<KeyCodesPage>},
        {"btnPasswords", QT_TRANSLATE_NOOP("PlantWindow", "Passwords"), 32, "FmePasswords", 8, true, true, &make<PasswordsPage>},
        {"btnAttivatori", QT_TRANSLATE_NOOP("PlantWindow", "Attivatori"), 33, "FmeAttivatori", 9, true, true, &make<ActivatorsPage>},
        {"btnTelecomandi", QT_TRANSLATE_NOOP("PlantWindow", "Telecomandi"), 22, "FmeTelecomandi", 10, true, true, &make<RemoteControlsPage>},
        {"btnProgrammi", QT_TRANSLATE_NOOP("PlantWindow", "Programmi"), 42, "FmeProgrammi", 23, true, false, &make<ProgramsPage>},
        {"btnScenari", QT_TRANSLATE_NOOP("PlantWindow", "Scenari"), 41, "FmeScenari", 22, true, false, &make<ScenariosPage>},
        {"btnNebbiogeno", QT_TRANSLATE_NOOP("PlantWindow", "Nebbiogeno"), 40, "FmeNebbiogeno", 21, false, false, &make<FogGeneratorPage>},
        {"btnTelefonia", QT_TRANSLATE_NOOP("PlantWindow", "Telefonia"), 34, "FmeTelefoniaVarie", 11, false, true, &make<TelephonySettingsPage>},
        {"btnRubrica", QT_TRANSLATE_NOOP("PlantWindow", "Rubrica"), 31, "FmeRubrica", 12, true, true, &make<PhoneBookPage>},
        {"btnAssIngressi", QT_TRANSLATE_NOOP("PlantWindow", "Ass. Ingressi"), 38, "FmeAssociazioneIngressi", 13, true, true, &make<InputLinksPage>},
        {"btnAssEventi", QT_TRANSLATE_NOOP("PlantWindow", "Ass. Eventi"), 23, "FmeAssociazioneEventi", 14, true, true, &make<EventLinksPage>},
        {"btnProgOrario", QT_TRANSLATE_NOOP("PlantWindow", "Prog. Orario"), 26, "FmeProgrammatoreOrario", 15, true, true, &make<TimerPage>},
        {"btnFasceOrarie", QT_TRANSLATE_NOOP("PlantWindow", "Fasce Orarie"), 35, "FmeFasceOrarie", 16, true, true, &make<TimeBandsPage>},
        {"btnStorico", QT_TRANSLATE_NOOP("PlantWindow", "Storico"), 37, "FmeStorico", 17, false, true, &make<HistoryPage>},
        {"btnSinottico", QT_TRANSLATE_NOOP("PlantWindow", "Sinottico"), 33, "FmeSinottico", 0, false, true, &make<LiveViewPage>},
    };
    return classes;
}

const PageClass *findPageClass(const QString &name)
{
    // Only a name that begins with TFme loses its first letter: TFmeUscite becomes FmeUscite,
    // while FmeUscite and any other name are compared as given. The match is case-sensitive, and
    // the first entry in table order wins.
    const QString page = name.startsWith(QLatin1String("TFme")) ? name.mid(1) : name;
    for (const PageClass &c : pageClasses())
        if (c.page == page)
            return &c;
    return nullptr;
}

PlantPage *createPage(const QString &name, const PlantContext &plant, QWidget *parent)
{
    const PageClass *c = findPageClass(name);
    // An unknown name and an entry without a factory both give nullptr. Every entry in this table
    // has a factory, so here only an unknown name does.
    return c && c->create ? c->create(plant, parent) : nullptr;
}
