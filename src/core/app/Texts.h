/*
 * User messages of the program, each a function that passes its Italian source text through
 * QCoreApplication::translate in the "Trevolan" context. The language file loaded at run time
 * decides what the user reads. Because the text is looked up on every call, a translator installed
 * after start-up still applies.
 */
#pragma once
// The program's own user texts (Italian source, translated through the language files).
#include <QCoreApplication>

namespace texts {

inline QString userDirError() { return QCoreApplication::translate("Trevolan", "Problemi nella creazione della user directory."); }
inline QString readErrors() { return QCoreApplication::translate("Trevolan", "Lettura centrale avvenuta con errori!!!"); }
inline QString plantDeleteError() { return QCoreApplication::translate("Trevolan", "Problemi nella eliminazione dell'impianto."); }
inline QString customerNote() { return QCoreApplication::translate("Trevolan", "----Dati cliente----"); }
inline QString plantNote() { return QCoreApplication::translate("Trevolan", "----Dati centrale----"); }
inline QString linkActive() { return QCoreApplication::translate("Trevolan", "Esiste già una connessione attiva."); }
inline QString imageNotReadable() { return QCoreApplication::translate("Trevolan", "Impossibile leggere l'immagine dell'impianto: nessun dato inviato alla centrale."); }
// The %1 placeholder is left for the caller to fill with arg().
inline QString upgradeFailed() { return QCoreApplication::translate("Trevolan", "Aggiornamento del database utente non riuscito alla versione %1."); }
}
