/*
 * User messages passed through QCoreApplication::translate in the "Trevolan" context via a short
 * tr helper, so the installed language file chooses the text shown.
 */
#pragma once
// The program's own user texts (Italian source, translated through the language files).
#include <QCoreApplication>

namespace texts {
// Takes the Italian source text and looks it up at call time.
inline QString tr(const char *s) { return QCoreApplication::translate("Trevolan", s); }

inline QString userDirError() { return tr("Problemi nella creazione della user directory."); }
inline QString readErrors() { return tr("Lettura centrale avvenuta con errori!!!"); }
inline QString plantDeleteError() { return tr("Problemi nella eliminazione dell'impianto."); }
inline QString customerNote() { return tr("----Dati cliente----"); }
inline QString plantNote() { return tr("----Dati centrale----"); }
inline QString linkActive() { return tr("Esiste già una connessione attiva."); }
inline QString upgradeFailed() { return tr("Aggiornamento del database utente non riuscito alla versione %1."); }
}
