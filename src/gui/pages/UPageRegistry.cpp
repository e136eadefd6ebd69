/*
 * Maps page names to a fixed table of page classes and builds page widgets from it. pageClasses
 * holds one TPageClass per page, each with a factory made from the make template. findPageClass
 * finds an entry by its page name, and also accepts the class name with its leading T. createPage
 * chains the two to build a page, or gives null for a name it does not know. The table is built
 * once and lives until the program ends, so pointers into it stay valid.
 */
#include "pages/UPageRegistry.h"
#include "pages/UFmeAttivatori.h"
#include "pages/UFmeCentraleVarie.h"
#include "pages/UFmeCodiciChiave.h"
#include "pages/UFmeFasceOrarie.h"
#include "pages/UFmeIngressiFilari.h"
#include "pages/UFmeIngressiRadio.h"
#include "pages/UFmeIngressiTecnici.h"
#include "pages/UFmeAssociazioneEventi.h"
#include "pages/UFmeAssociazioneIngressi.h"
#include "pages/UFmeProgrammatoreOrario.h"
#include "pages/UFmeProgrammi.h"
#include "pages/UFmeRubrica.h"
#include "pages/UFmeScenari.h"
#include "pages/UFmeTelefoniaVarie.h"
#include "pages/UFmeNebbiogeno.h"
#include "pages/UFmeNetwork.h"
#include "pages/UFmePasswords.h"
#include "pages/UFmeTastiereLCD.h"
#include "pages/UFmeStorico.h"
#include "pages/UFmePeriferici.h"
#include "pages/UFmeTelecomandi.h"
#include "pages/UFmeUscite.h"
#include "synoptic/UFmeSinottico.h"

#include <QCoreApplication>

namespace {
// There is one instance per page type, all with the same signature, so the table can hold them as
// plain function pointers.
template <typename T>
TFmeBase *make(const PlantContext &plant, QWidget *parent)
{
    // Each call builds a new page with the parent as given; nothing here keeps the pointer.
    return new T(plant, parent);
}
}

const QList<TPageClass> &pageClasses()
{
    // This function-local static is built on the first call, thread-safely in C++11 and later, and
    // never rebuilt. QT_TRANSLATE_NOOP only marks each caption for translation in the TFrmBase
    // context, so the text stored is the Italian source and is translated where it is shown. The
    // fourth field is the name that findPageClass compares against.
    static const QList<TPageClass> classes = {
        {"btnCentraleVarie", QT_TRANSLATE_NOOP("TFrmBase", "Centrale"), 21, "FmeCentraleVarie", 1, false, true, &make<TFmeCentraleVarie>},
        {"btnNetwork", QT_TRANSLATE_NOOP("TFrmBase", "Network"), 20, "FmeNetwork", 19, false, true, &make<TFmeNetwork>},
        {"btnIngressiFilari", QT_TRANSLATE_NOOP("TFrmBase", "Ingressi filari"), 27, "FmeIngressiFilari", 2, true, true, &make<TFmeIngressiFilari>},
        {"btnIngressiTecnici", QT_TRANSLATE_NOOP("TFrmBase", "Ingressi tecnici"), 36, "FmeIngressiTecnici", 4, true, true, &make<TFmeIngressiTecnici>},
        {"btnIngressiRadio", QT_TRANSLATE_NOOP("TFrmBase", "Ingressi radio"), 25, "FmeIngressiRadio", 3, true, true, &make<TFmeIngressiRadio>},
        {"btnUscite", QT_TRANSLATE_NOOP("TFrmBase", "Uscite"), 30, "FmeUscite", 5, true, true, &make<TFmeUscite>},
        {"btnPeriferici", QT_TRANSLATE_NOOP("TFrmBase", "Periferici I/O"), 24, "FmePeriferici", 6, true, true, &make<TFmePeriferici>},
        {"btnPerifericiUscite", QT_TRANSLATE_NOOP("TFrmBase", "Periferici Uscite"), 39, "FmePerifericiUscite", 20, true, false, &make<TFmePerifericiUscite>},
        {"btnTastiereLCD", QT_TRANSLATE_NOOP("TFrmBase", "Tastiere LCD"), 29, "FmeTastiereLCD", 18, true, true, &make<TFmeTastiereLCD>},
        {"btnCodiciChiave", QT_TRANSLATE_NOOP("TFrmBase", "Codici Chiave"), 28, "FmeCodiciChiave", 7, true, true, &make<TFmeCodiciChiave>},
        {"btnPasswords", QT_TRANSLATE_NOOP("TFrmBase", "Passwords"), 32, "FmePasswords", 8, true, true, &make<TFmePasswords>},
        {"btnAttivatori", QT_TRANSLATE_NOOP("TFrmBase", "Attivatori"), 33, "FmeAttivatori", 9, true, true, &make<TFmeAttivatori>},
        {"btnTelecomandi", QT_TRANSLATE_NOOP("TFrmBase", "Telecomandi"), 22, "FmeTelecomandi", 10, true, true, &make<TFmeTelecomandi>},
        {"btnProgrammi", QT_TRANSLATE_NOOP("TFrmBase", "Programmi"), 42, "FmeProgrammi", 23, true, false, &make<TFmeProgrammi>},
        {"btnScenari", QT_TRANSLATE_NOOP("TFrmBase", "Scenari"), 41, "FmeScenari", 22, true, false, &make<TFmeScenari>},
        {"btnNebbiogeno", QT_TRANSLATE_NOOP("TFrmBase", "Nebbiogeno"), 40, "FmeNebbiogeno", 21, false, false, &make<TFmeNebbiogeno>},
        {"btnTelefonia", QT_TRANSLATE_NOOP("TFrmBase", "Telefonia"), 34, "FmeTelefoniaVarie", 11, false, true, &make<TFmeTelefoniaVarie>},
        {"btnRubrica", QT_TRANSLATE_NOOP("TFrmBase", "Rubrica"), 31, "FmeRubrica", 12, true, true, &make<TFmeRubrica>},
        {"btnAssIngressi", QT_TRANSLATE_NOOP("TFrmBase", "Ass. Ingressi"), 38, "FmeAssociazioneIngressi", 13, true, true, &make<TFmeAssociazioneIngressi>},
        {"btnAssEventi", QT_TRANSLATE_NOOP("TFrmBase", "Ass. Eventi"), 23, "FmeAssociazioneEventi", 14, true, true, &make<TFmeAssociazioneEventi>},
        {"btnProgOrario", QT_TRANSLATE_NOOP("TFrmBase", "Prog. Orario"), 26, "FmeProgrammatoreOrario", 15, true, true, &make<TFmeProgrammatoreOrario>},
        {"btnFasceOrarie", QT_TRANSLATE_NOOP("TFrmBase", "Fasce Orarie"), 35, "FmeFasceOrarie", 16, true, true, &make<TFmeFasceOrarie>},
        {"btnStorico", QT_TRANSLATE_NOOP("TFrmBase", "Storico"), 37, "FmeStorico", 17, false, true, &make<TFmeStorico>},
        {"btnSinottico", QT_TRANSLATE_NOOP("TFrmBase", "Sinottico"), 33, "FmeSinottico", 0, false, true, &make<TFmeSinottico>},
    };
    return classes;
}

const TPageClass *findPageClass(const QString &name)
{
    // Class names drop their first letter, so "TFmeUscite" becomes "FmeUscite", the form stored in
    // the table; any other name, such as "FmeUscite" itself, is compared as given.
    const QString page = name.startsWith(QLatin1String("TFme")) ? name.mid(1) : name;
    // The scan is linear and the first entry with that page name wins; the pointer returned points
    // into the static table.
    for (const TPageClass &c : pageClasses())
        if (c.page == page)
            return &c;
    return nullptr;
}

TFmeBase *createPage(const QString &name, const PlantContext &plant, QWidget *parent)
{
    const TPageClass *c = findPageClass(name);
    // The result is null both for an unknown name and for an entry that has no factory.
    return c && c->create ? c->create(plant, parent) : nullptr;
}
