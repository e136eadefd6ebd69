<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="it_IT">
<context>
    <name>TfrmMain</name>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>Centrale</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>test</source>
        <translation>test</translation>
    </message>
    <message>
        <source>Impostazioni</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Tipo connessione</source>
        <translation>Connection type</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>Connessione</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Vigilanza</source>
        <translation>Vigilance</translation>
    </message>
    <message>
        <source>Configurazione</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Collegamento</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>debug</source>
        <translation>debug</translation>
    </message>
    <message>
        <source>idata</source>
        <translation>idata</translation>
    </message>
    <message>
        <source>test1</source>
        <translation>test1</translation>
    </message>
    <message>
        <source>TestingConn</source>
        <translation>TestingConn</translation>
    </message>
    <message>
        <source>Utilità</source>
        <translation>Utilities</translation>
    </message>
    <message>
        <source>Conversione in Corvia2 120</source>
        <translation>Conversion to Corvia2 120</translation>
    </message>
    <message>
        <source>Lingua</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Italiano</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>Inglese</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>Trevolan</name>
    <message>
        <source>Operazione annullata!</source>
        <translation>Operation cancelled!</translation>
    </message>
    <message>
        <source>Errore trasmissione!</source>
        <translation>Transmission error!</translation>
    </message>
    <message>
        <source>Trasmissione</source>
        <translation>Transmission</translation>
    </message>
    <message>
        <source>Ricezione</source>
        <translation>Reception</translation>
    </message>
    <message>
        <source>Elaborazione</source>
        <translation>Processing</translation>
    </message>
    <message>
        <source>Inizio...</source>
        <translation>Starting...</translation>
    </message>
    <message>
        <source> Avanzamento: </source>
        <translation> Progress: </translation>
    </message>
    <message>
        <source>Trasmissione Ok!</source>
        <translation>Transmission Ok!</translation>
    </message>
    <message>
        <source>Nessuna connessione Attiva.</source>
        <translation>No active connection.</translation>
    </message>
    <message>
        <source>Procedo con la conversione?</source>
        <translation>Proceed with the conversion?</translation>
    </message>
    <message>
        <source>Conversione NON effettuata.</source>
        <translation>Conversion NOT done.</translation>
    </message>
    <message>
        <source>Problemi con la conversione.</source>
        <translation>Problems with the conversion.</translation>
    </message>
    <message>
        <source>Impianto convertito con successo.</source>
        <translation>Plant converted successfully.</translation>
    </message>
    <message>
        <source>Creato nuovo impianto: </source>
        <translation>New plant created: </translation>
    </message>
    <message>
        <source>Problemi nella creazione della user directory.</source>
        <translation>Problems creating the user folder.</translation>
    </message>
    <message>
        <source>Lettura centrale avvenuta con errori!!!</source>
        <translation>Panel read completed with errors!!!</translation>
    </message>
    <message>
        <source>Problemi nella eliminazione dell'impianto.</source>
        <translation>Problems deleting the plant.</translation>
    </message>
    <message>
        <source>----Dati cliente----</source>
        <translation>----Customer data----</translation>
    </message>
    <message>
        <source>----Dati centrale----</source>
        <translation>----Panel data----</translation>
    </message>
    <message>
        <source>Esiste già una connessione attiva.</source>
        <translation>A connection is already active.</translation>
    </message>
    <message>
        <source>Aggiornamento del database utente non riuscito alla versione %1.</source>
        <translation>The user database upgrade failed at version %1.</translation>
    </message>
    <message>
        <source>Il valore &quot;%1&quot; può contenere solo cifre.</source>
        <translation>The value &quot;%1&quot; may contain digits only.</translation>
    </message>
    <message>
        <source>Il valore %1 non può essere negativo.</source>
        <translation>The value %1 cannot be negative.</translation>
    </message>
</context>
<context>
    <name>TfrmCustomers</name>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Test ranges</source>
        <translation>Test ranges</translation>
    </message>
    <message>
        <source>Clienti</source>
        <translation>Customers</translation>
    </message>
    <message>
        <source>Search / Cerca</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Cancel filter / Annulla Filtro</source>
        <translation>Cancel filter</translation>
    </message>
    <message>
        <source>Aggiungi Cliente</source>
        <translation>Add customer</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Conferma modifiche</source>
        <translation>Confirm changes</translation>
    </message>
    <message>
        <source>Annulla modifiche</source>
        <translation>Cancel changes</translation>
    </message>
    <message>
        <source>Elimina cliente</source>
        <translation>Delete customer</translation>
    </message>
    <message>
        <source>   Impianti</source>
        <translation>   Plants</translation>
    </message>
    <message>
        <source>Aggiungi Impianto</source>
        <translation>Add plant</translation>
    </message>
    <message>
        <source>Elimina impianto</source>
        <translation>Delete plant</translation>
    </message>
    <message>
        <source>Elaborazione dati Centrale</source>
        <translation>Panel data processing</translation>
    </message>
    <message>
        <source>Espansioni</source>
        <translation>Expansions</translation>
    </message>
    <message>
        <source>Descrizione Programmi:</source>
        <translation>Program descriptions:</translation>
    </message>
    <message>
        <source>cod.</source>
        <translation>code</translation>
    </message>
    <message>
        <source>Export in CSV</source>
        <translation>Export to CSV</translation>
    </message>
    <message>
        <source>Salvataggi:</source>
        <translation>Backups:</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Nuovo Cliente</source>
        <translation>New customer</translation>
    </message>
    <message>
        <source>Nome Cliente</source>
        <translation>Customer name</translation>
    </message>
    <message>
        <source>Nessun Cliente selezionato</source>
        <translation>No customer selected</translation>
    </message>
    <message>
        <source>Attenzione, procedendo si eliminerà il Cliente selezionato con tutti gli impianti ad esso associati, sei sicuro di voler continuare?</source>
        <translation>Warning: this deletes the selected customer with all of its plants. Do you want to continue?</translation>
    </message>
    <message>
        <source>Nessun Impianto selezionato</source>
        <translation>No plant selected</translation>
    </message>
    <message>
        <source>Attenzione, sei sicuro di voler eliminare l'impianto selezionato?</source>
        <translation>Warning: are you sure you want to delete the selected plant?</translation>
    </message>
</context>
<context>
    <name>TfrmAddPlant</name>
    <message>
        <source>Nuovo Impianto</source>
        <translation>New plant</translation>
    </message>
    <message>
        <source>Nome:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Tipo:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>TFrmModifica</name>
    <message>
        <source>Modifica</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Conferma modifiche</source>
        <translation>Confirm changes</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TFrmMonitor</name>
    <message>
        <source>Monitor</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>Elaborazione in corso...</source>
        <translation>Processing...</translation>
    </message>
    <message>
        <source>Cancel Transf</source>
        <translation>Cancel Transf</translation>
    </message>
    <message>
        <source>View Format</source>
        <translation>View Format</translation>
    </message>
    <message>
        <source>Intervallo timer</source>
        <translation>Timer interval</translation>
    </message>
    <message>
        <source>Usb Sleep time</source>
        <translation>Usb Sleep time</translation>
    </message>
    <message>
        <source>Debug level</source>
        <translation>Debug level</translation>
    </message>
    <message>
        <source>Debug Process</source>
        <translation>Debug Process</translation>
    </message>
    <message>
        <source>Unformat Trame</source>
        <translation>Unformat Trame</translation>
    </message>
    <message>
        <source>Passo solo a tempo</source>
        <translation>Timer stepping only</translation>
    </message>
    <message>
        <source>Pulisci Log</source>
        <translation>Clear Log</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
</context>
<context>
    <name>TFrmTipoConn</name>
    <message>
        <source>Tipo Connessione</source>
        <translation>Connection type</translation>
    </message>
    <message>
        <source>Conferma modifiche</source>
        <translation>Confirm changes</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Dati per pacchetto</source>
        <translation>Data per packet</translation>
    </message>
</context>
</TS>
