<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="it_IT">
<context>
    <name>BackupsDialog</name>
    <message>
        <source>Copie di sicurezza</source>
        <translation>Backups</translation>
    </message>
    <message>
        <source>Data e ora</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Origine</source>
        <translation>Made by</translation>
    </message>
    <message>
        <source>Impostazioni diverse</source>
        <translation>Differing settings</translation>
    </message>
    <message>
        <source>Confronta</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Ripristina</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>non leggibile</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>Immagine attuale</source>
        <translation>Current image</translation>
    </message>
    <message>
        <source>Copia del %1</source>
        <translation>Copy of %1</translation>
    </message>
    <message>
        <source>Ripristinare la copia del %1? L&apos;immagine attuale viene prima salvata tra le copie di sicurezza.</source>
        <translation>Restore the copy of %1? The current image is first kept among the backups.</translation>
    </message>
    <message>
        <source>Ripristino non effettuato: %1</source>
        <translation>Not restored: %1</translation>
    </message>
</context>
<context>
    <name>ChangesDialog</name>
    <message>
        <source>Invia modifiche</source>
        <translation>Send changes</translation>
    </message>
    <message>
        <source>Queste modifiche non sono ancora nella centrale. Inviarle ora?</source>
        <translation>These changes are not in the panel yet. Send them now?</translation>
    </message>
    <message>
        <source>Pagina</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Riga</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Valore in centrale</source>
        <translation>Value in the panel</translation>
    </message>
    <message>
        <source>Nuovo valore</source>
        <translation>New value</translation>
    </message>
    <message>
        <source>(non inviato sul collegamento remoto)</source>
        <translation>(not sent over the remote link)</translation>
    </message>
    <message>
        <source>Sì</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Nota</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>CompareDialog</name>
    <message>
        <source>Confronta</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Pagina:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>Tutte le pagine</source>
        <translation>All pages</translation>
    </message>
    <message>
        <source>Pagina</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Riga</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Esporta CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Nessuna differenza: le due immagini hanno le stesse impostazioni.</source>
        <translation>No differences: both images hold the same settings.</translation>
    </message>
    <message>
        <source>1 impostazione diversa</source>
        <translation>1 differing setting</translation>
    </message>
    <message>
        <source>%1 impostazioni diverse</source>
        <translation>%1 differing settings</translation>
    </message>
    <message>
        <source>Impossibile salvare il file %1: %2</source>
        <translation>Cannot save the file %1: %2</translation>
    </message>
    <message>
        <source>Esporta CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>File CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
</context>
<context>
    <name>DatabaseDialog</name>
    <message>
        <source>La variabile %1 è impostata e prevale su questa scelta.</source>
        <translation>The variable %1 is set and overrides this choice.</translation>
    </message>
    <message>
        <source>Nessun server indicato: si usa il database locale.</source>
        <translation>No server given: the local database is used.</translation>
    </message>
    <message>
        <source>Server raggiungibile, database pronto.</source>
        <translation>Server reachable, database ready.</translation>
    </message>
    <message>
        <source>Copia nel server non riuscita, il server è rimasto com&apos;era: %1</source>
        <translation>Copy to the server failed, the server is as it was: %1</translation>
    </message>
    <message>
        <source>Copiati nel server: %1 clienti, %2 impianti, %3 immagini, %4 riferimenti, %5 copie di sicurezza; %6 erano già presenti.</source>
        <translation>Copied to the server: %1 customers, %2 plants, %3 images, %4 baselines, %5 backups; %6 were already there.</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Vuoto: il database locale di questo computer. Per un server condiviso: postgresql://UTENTE@HOST:PORTA/NOME. La password non viene mai scritta nelle impostazioni: va nel portachiavi del sistema oppure nel file delle password di PostgreSQL.</source>
        <translation>Empty: this computer&apos;s local database. For a shared server: postgresql://USER@HOST:PORT/NAME. The password is never written to the settings: it goes to the system keyring or to PostgreSQL&apos;s password file.</translation>
    </message>
    <message>
        <source>Indirizzo del server</source>
        <translation>Server address</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Prova connessione</source>
        <translation>Test connection</translation>
    </message>
    <message>
        <source>Copia nel server</source>
        <translation>Copy to the server</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message numerus="yes">
        <source>%n impianti senza cliente non sono stati copiati.</source>
        <translation>
            <numerusform>%n plant without a customer was not copied.</numerusform>
            <numerusform>%n plants without a customer were not copied.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlantTools</name>
    <message>
        <source>L&apos;immagine dell&apos;impianto non può essere letta: %1</source>
        <translation>The plant&apos;s image cannot be read: %1</translation>
    </message>
    <message>
        <source>Centrale</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Confronta</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Con la centrale</source>
        <translation>With the panel</translation>
    </message>
    <message>
        <source>Con una copia di sicurezza…</source>
        <translation>With a backup…</translation>
    </message>
    <message>
        <source>Con un file…</source>
        <translation>With a file…</translation>
    </message>
    <message>
        <source>Copie di sicurezza</source>
        <translation>Backups</translation>
    </message>
    <message>
        <source>Stampa</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Stampa…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Esporta PDF…</source>
        <translation>Export PDF…</translation>
    </message>
    <message>
        <source>Nessuna connessione Attiva!</source>
        <translation>No active connection!</translation>
    </message>
    <message>
        <source>Confronta con un file</source>
        <translation>Compare with a file</translation>
    </message>
    <message>
        <source>Immagini (*.map);;Tutti i file (*)</source>
        <translation>Images (*.map);;All files (*)</translation>
    </message>
    <message>
        <source>Immagine dell&apos;impianto</source>
        <translation>Plant&apos;s image</translation>
    </message>
</context>
<context>
    <name>ServerImageSync</name>
    <message>
        <source>La finestra mostra ora la versione di %1. Confrontare le due versioni?</source>
        <translation>The window now shows %1&apos;s version. Compare the two versions?</translation>
    </message>
    <message>
        <source>La tua versione (non salvata)</source>
        <translation>Your version (not stored)</translation>
    </message>
    <message>
        <source>Le modifiche non sono state salvate nel server. Restano su questo computer e saranno salvate alla prossima apertura dell&apos;impianto. Chiudere comunque?</source>
        <translation>The changes were not stored on the server. They stay on this computer and will be stored the next time the plant is opened. Close anyway?</translation>
    </message>
    <message>
        <source>Impianto eliminato dal server</source>
        <translation>Plant deleted from the server</translation>
    </message>
    <message>
        <source>Non salvato nel server</source>
        <translation>Not stored on the server</translation>
    </message>
    <message>
        <source>Server: versione %1</source>
        <translation>Server: version %1</translation>
    </message>
</context>
<context>
    <name>PanelSettingsPage</name>
    <message>
        <source>Varie Centrale</source>
        <translation>Panel options</translation>
    </message>
    <message>
        <source>Tempo Uscita (sec)</source>
        <translation>Exit time (sec)</translation>
    </message>
    <message>
        <source>Attivazione rapida</source>
        <translation>Quick arming</translation>
    </message>
    <message>
        <source>Blocco inserimento</source>
        <translation>Arming lock</translation>
    </message>
    <message>
        <source>Abilita suono</source>
        <translation>Sound level</translation>
    </message>
    <message>
        <source>Preallarme monitor</source>
        <translation>Monitor pre-alarm</translation>
    </message>
    <message>
        <source>Preallarme tastiera</source>
        <translation>Keypad pre-alarm</translation>
    </message>
    <message>
        <source>Gong monitor</source>
        <translation>Monitor chime</translation>
    </message>
    <message>
        <source>Preset eco %1</source>
        <translation>Echo preset %1</translation>
    </message>
    <message>
        <source>Manutenzione programmata</source>
        <translation>Scheduled maintenance</translation>
    </message>
    <message>
        <source>Disabilitato</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>1 Giorno</source>
        <translation>1 Day</translation>
    </message>
    <message>
        <source>6 Mesi</source>
        <translation>6 Months</translation>
    </message>
    <message>
        <source>12 Mesi</source>
        <translation>12 Months</translation>
    </message>
    <message>
        <source>18 Mesi</source>
        <translation>18 Months</translation>
    </message>
    <message>
        <source>24 Mesi</source>
        <translation>24 Months</translation>
    </message>
    <message>
        <source>Numero manutenzione</source>
        <translation>Maintenance number</translation>
    </message>
    <message>
        <source>Logica attivazione</source>
        <translation>Arming logic</translation>
    </message>
    <message>
        <source>Aree</source>
        <translation>Areas</translation>
    </message>
    <message>
        <source>Esclusione buzzer</source>
        <translation>Buzzer off</translation>
    </message>
    <message>
        <source>Tipo USB</source>
        <translation>USB type</translation>
    </message>
    <message>
        <source>Testo iniziale</source>
        <translation>Start text</translation>
    </message>
    <message>
        <source>Programmatore orario</source>
        <translation>Timer programmer</translation>
    </message>
    <message>
        <source>Allarme sconnessione</source>
        <translation>Disconnection alarm</translation>
    </message>
    <message>
        <source>Allarme sconnessione B</source>
        <translation>Disconnection alarm B</translation>
    </message>
    <message>
        <source>Varie Telecomandi</source>
        <translation>Remote control options</translation>
    </message>
    <message>
        <source>Radio Old</source>
        <translation>Radio Old</translation>
    </message>
    <message>
        <source>Radio New</source>
        <translation>Radio New</translation>
    </message>
    <message>
        <source>Uscita radio</source>
        <translation>Radio output</translation>
    </message>
    <message>
        <source>Radio Comando Serie 500</source>
        <translation>Series 500 remote control</translation>
    </message>
    <message>
        <source>Telecomandi 8 pulsanti</source>
        <translation>8-button remote controls</translation>
    </message>
    <message>
        <source>Ver. firmware</source>
        <translation>Firmware ver.</translation>
    </message>
    <message>
        <source>Reset Timer Manutenzione</source>
        <translation>Reset maintenance timer</translation>
    </message>
</context>
<context>
    <name>ControlPage</name>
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
    <name>GridPage</name>
    <message>
        <source>Copia</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Incolla</source>
        <translation>Paste</translation>
    </message>
</context>
<context>
    <name>FogGeneratorPage</name>
    <message>
        <source>Varie Nebbiogeno</source>
        <translation>Fog generator options</translation>
    </message>
    <message>
        <source>Tempo sparo %1 (sec)</source>
        <translation>Shot time %1 (sec)</translation>
    </message>
    <message>
        <source>Tempo pausa %1 (sec)</source>
        <translation>Pause time %1 (sec)</translation>
    </message>
    <message>
        <source>Uscita Fog</source>
        <translation>Fog output</translation>
    </message>
    <message>
        <source>Id Nebbiogeno</source>
        <translation>Fog generator id</translation>
    </message>
</context>
<context>
    <name>NetworkPage</name>
    <message>
        <source>Orbicloud</source>
        <translation>Orbicloud</translation>
    </message>
    <message>
        <source>Vettore</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Tempo Connessione (sec.)</source>
        <translation>Connection time (sec.)</translation>
    </message>
    <message>
        <source>Indirizzo cloud</source>
        <translation>Cloud address</translation>
    </message>
    <message>
        <source>Alphacode</source>
        <translation>Alphacode</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>IMEI</source>
        <translation>IMEI</translation>
    </message>
    <message>
        <source>Registrazione</source>
        <translation>Registration</translation>
    </message>
    <message>
        <source>Registrato</source>
        <translation>Registered</translation>
    </message>
    <message>
        <source>Compilare solo a seguito della registrazione al cloud</source>
        <translation>Fill in only after registering with the cloud</translation>
    </message>
    <message>
        <source>Utente cloud</source>
        <translation>Cloud user</translation>
    </message>
    <message>
        <source>Password cloud</source>
        <translation>Cloud password</translation>
    </message>
    <message>
        <source>Rete</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>IP locale:</source>
        <translation>Local IP:</translation>
    </message>
    <message>
        <source>Netmask:</source>
        <translation>Netmask:</translation>
    </message>
    <message>
        <source>GW:</source>
        <translation>GW:</translation>
    </message>
    <message>
        <source>Porta:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>APN Gprs:</source>
        <translation>GPRS APN:</translation>
    </message>
    <message>
        <source>MAC:</source>
        <translation>MAC:</translation>
    </message>
    <message>
        <source>IP remoto:</source>
        <translation>Remote IP:</translation>
    </message>
    <message>
        <source>Porta remota:</source>
        <translation>Remote port:</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Porta web server:</source>
        <translation>Web server port:</translation>
    </message>
    <message>
        <source>Wifi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Abilita Wifi</source>
        <translation>Enable Wi-Fi</translation>
    </message>
    <message>
        <source>Modo Access Point</source>
        <translation>Access point mode</translation>
    </message>
    <message>
        <source>SSID</source>
        <translation>SSID</translation>
    </message>
    <message>
        <source>Password Wifi</source>
        <translation>Wi-Fi password</translation>
    </message>
    <message>
        <source>Vigilanza</source>
        <translation>Vigilance</translation>
    </message>
    <message>
        <source>Abilita vigilanza</source>
        <translation>Enable vigilance</translation>
    </message>
    <message>
        <source>Ingresso
KO Vigilanza</source>
        <translation>Input
Vigilance KO</translation>
    </message>
    <message>
        <source>Indirizzo 1</source>
        <translation>Address 1</translation>
    </message>
    <message>
        <source>Porta 1</source>
        <translation>Port 1</translation>
    </message>
    <message>
        <source>Indirizzo 2</source>
        <translation>Address 2</translation>
    </message>
    <message>
        <source>Porta 2</source>
        <translation>Port 2</translation>
    </message>
    <message>
        <source>Protocollo 1</source>
        <translation>Protocol 1</translation>
    </message>
    <message>
        <source>Protocollo 2</source>
        <translation>Protocol 2</translation>
    </message>
    <message>
        <source>SIA ricevitore</source>
        <translation>SIA receiver</translation>
    </message>
    <message>
        <source>SIA linea</source>
        <translation>SIA line</translation>
    </message>
    <message>
        <source>SIA account</source>
        <translation>SIA account</translation>
    </message>
    <message>
        <source>SIA timestamp</source>
        <translation>SIA timestamp</translation>
    </message>
    <message>
        <source>Orbicloud - Registrato</source>
        <translation>Orbicloud - Registered</translation>
    </message>
    <message>
        <source>inserire un numero valido!</source>
        <translation>enter a valid number!</translation>
    </message>
    <message>
        <source>inserire un ip corretto!</source>
        <translation>enter a valid IP address!</translation>
    </message>
</context>
<context>
    <name>LiveViewPage</name>
    <message>
        <source>Ingressi</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Uscite</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>Inseritori</source>
        <translation>Arming devices</translation>
    </message>
    <message>
        <source>Tastiere</source>
        <translation>Keypads</translation>
    </message>
    <message>
        <source>Sinottico</source>
        <translation>Synoptic</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Config</translation>
    </message>
    <message>
        <source>Ingressi Tecnici</source>
        <translation>Technical inputs</translation>
    </message>
    <message>
        <source>Programmi</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>Rete:</source>
        <translation>Mains:</translation>
    </message>
    <message>
        <source>Batteria:</source>
        <translation>Battery:</translation>
    </message>
    <message>
        <source>Campo:</source>
        <translation>Signal:</translation>
    </message>
    <message>
        <source>Stop Polling</source>
        <translation>Stop Polling</translation>
    </message>
    <message>
        <source>Start Polling</source>
        <translation>Start Polling</translation>
    </message>
    <message>
        <source>La centrale ha chiuso la connessione.</source>
        <translation>The panel closed the connection.</translation>
    </message>
    <message>
        <source>La centrale non risponde.</source>
        <translation>The panel does not answer.</translation>
    </message>
    <message>
        <source>La centrale non risponde: polling fermato.</source>
        <translation>The panel does not answer: polling stopped.</translation>
    </message>
</context>
<context>
    <name>HistoryPage</name>
    <message>
        <source>Storico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Nr. Eventi da 
richiedere/visualizzare</source>
        <translation>No. of events to
request/show</translation>
    </message>
    <message>
        <source>Resetta Storico</source>
        <translation>Reset history</translation>
    </message>
    <message>
        <source>Esporta CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Salva gli eventi mostrati in un file CSV</source>
        <translation>Save the events shown to a CSV file</translation>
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
        <source>Impossibile salvare il file %1: %2</source>
        <translation>Cannot save the file %1: %2</translation>
    </message>
    <message>
        <source>File CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
</context>
<context>
    <name>TelephonySettingsPage</name>
    <message>
        <source>Telefonia</source>
        <translation>Telephony</translation>
    </message>
    <message>
        <source>Modulo GSM</source>
        <translation>GSM module</translation>
    </message>
    <message>
        <source>Modulo PSTN</source>
        <translation>PSTN module</translation>
    </message>
    <message>
        <source>Reti</source>
        <translation>Networks</translation>
    </message>
    <message>
        <source>Test orario</source>
        <translation>Timed test call</translation>
    </message>
    <message>
        <source>SMS credito residuo</source>
        <translation>Balance SMS</translation>
    </message>
    <message>
        <source>Allarme campo GSM</source>
        <translation>GSM signal alarm</translation>
    </message>
    <message>
        <source>Allarme 24h a impianto spento</source>
        <translation>24h alarm with system disarmed</translation>
    </message>
    <message>
        <source>Abilita SMS da Installatore</source>
        <translation>Enable SMS from installer</translation>
    </message>
    <message>
        <source>Carta prepagata</source>
        <translation>Prepaid card</translation>
    </message>
    <message>
        <source>Salto segreteria</source>
        <translation>Answering machine bypass</translation>
    </message>
    <message>
        <source>Campo minimo GSM</source>
        <translation>Minimum GSM signal</translation>
    </message>
    <message>
        <source>Numero squilli</source>
        <translation>Number of rings</translation>
    </message>
    <message>
        <source>Priorità</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>standard: SMS - Fonia</source>
        <translation>standard: SMS - Voice</translation>
    </message>
    <message>
        <source>invertita: Fonia - SMS</source>
        <translation>reversed: Voice - SMS</translation>
    </message>
    <message>
        <source>Oscuramento sensore (sec)</source>
        <translation>Sensor masking (sec)</translation>
    </message>
    <message>
        <source>Presenza In Vita</source>
        <translation>Life Signal</translation>
    </message>
    <message>
        <source>Abilita</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Ogni (giorni)</source>
        <translation>Every (days)</translation>
    </message>
    <message>
        <source>Ora</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>Minuti</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Scadenza SIM</source>
        <translation>SIM Expiry</translation>
    </message>
    <message>
        <source>Giorno</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Mese</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Anno</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Anelli</source>
        <translation>Rings</translation>
    </message>
    <message>
        <source>Minuti anello Tx</source>
        <translation>Tx ring minutes</translation>
    </message>
    <message>
        <source>Minuti anello Rx</source>
        <translation>Rx ring minutes</translation>
    </message>
    <message>
        <source>Caller ID</source>
        <translation>Caller ID</translation>
    </message>
    <message>
        <source>Anello Rx 1</source>
        <translation>Rx ring 1</translation>
    </message>
    <message>
        <source>Anello Rx 2</source>
        <translation>Rx ring 2</translation>
    </message>
    <message>
        <source>Testi Sms</source>
        <translation>SMS Texts</translation>
    </message>
    <message>
        <source>Titolo SMS 1</source>
        <translation>SMS title 1</translation>
    </message>
    <message>
        <source>Titolo SMS 2</source>
        <translation>SMS title 2</translation>
    </message>
    <message>
        <source>Operatore</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Richiesta credito</source>
        <translation>Balance request</translation>
    </message>
    <message>
        <source>Chiave per credito</source>
        <translation>Balance key text</translation>
    </message>
    <message>
        <source>Testo per credito</source>
        <translation>Balance text</translation>
    </message>
    <message>
        <source>Abilita SMS da Installatore.</source>
        <translation>SMS from installer enabled.</translation>
    </message>
    <message>
        <source>Si ricorda che è necessaria l’approvazione del proprietario dell’impianto</source>
        <translation>Please remember that the approval of the system owner is required</translation>
    </message>
</context>
<context>
    <name>PlantWindow</name>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Conn. USB</source>
        <translation>USB conn.</translation>
    </message>
    <message>
        <source>Conn. ETH</source>
        <translation>ETH conn.</translation>
    </message>
    <message>
        <source>Conn. Remota</source>
        <translation>Remote conn.</translation>
    </message>
    <message>
        <source>Seleziona tutto</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Ricevi</source>
        <translation>Receive</translation>
    </message>
    <message>
        <source>Tutto</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Invia</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Centrale</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Ingressi filari</source>
        <translation>Wired inputs</translation>
    </message>
    <message>
        <source>Ingressi tecnici</source>
        <translation>Technical inputs</translation>
    </message>
    <message>
        <source>Ingressi radio</source>
        <translation>Radio inputs</translation>
    </message>
    <message>
        <source>Uscite</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>Periferici I/O</source>
        <translation>I/O peripherals</translation>
    </message>
    <message>
        <source>Periferici Uscite</source>
        <translation>Output peripherals</translation>
    </message>
    <message>
        <source>Tastiere LCD</source>
        <translation>LCD keypads</translation>
    </message>
    <message>
        <source>Codici Chiave</source>
        <translation>Key codes</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Passwords</translation>
    </message>
    <message>
        <source>Attivatori</source>
        <translation>Activators</translation>
    </message>
    <message>
        <source>Telecomandi</source>
        <translation>Remote controls</translation>
    </message>
    <message>
        <source>Programmi</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>Scenari</source>
        <translation>Scenarios</translation>
    </message>
    <message>
        <source>Nebbiogeno</source>
        <translation>Fog generator</translation>
    </message>
    <message>
        <source>Telefonia</source>
        <translation>Telephony</translation>
    </message>
    <message>
        <source>Rubrica</source>
        <translation>Phone book</translation>
    </message>
    <message>
        <source>Ass. Ingressi</source>
        <translation>Input assoc.</translation>
    </message>
    <message>
        <source>Ass. Eventi</source>
        <translation>Event assoc.</translation>
    </message>
    <message>
        <source>Prog. Orario</source>
        <translation>Timer prog.</translation>
    </message>
    <message>
        <source>Fasce Orarie</source>
        <translation>Time bands</translation>
    </message>
    <message>
        <source>Storico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Sinottico</source>
        <translation>Synoptic</translation>
    </message>
    <message>
        <source>Nessuna connessione Attiva!</source>
        <translation>No active connection!</translation>
    </message>
    <message>
        <source>Attenzione, si stanno per inviare i dati alla centrale, continuo?</source>
        <translation>Warning: the data are about to be sent to the panel. Continue?</translation>
    </message>
    <message>
        <source>Vuoi inviare anche i CODICI RADIO?</source>
        <translation>Do you want to send the RADIO CODES too?</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>La centrale collegata non corrisponde a quella selezionata.</source>
        <translation>The connected panel does not match the selected one.</translation>
    </message>
    <message>
        <source>Impianto attivo: </source>
        <translation>Active plant: </translation>
    </message>
    <message>
        <source>Centrale collegata: </source>
        <translation>Connected panel: </translation>
    </message>
    <message>
        <source>La centrale ha chiuso la connessione.</source>
        <translation>The panel closed the connection.</translation>
    </message>
    <message>
        <source>Nessuna riga selezionata: selezionare le righe da trasferire.</source>
        <translation>No row selected: select the rows to transfer.</translation>
    </message>
    <message>
        <source>Il collegamento è già usato dalla finestra dell&apos;impianto &quot;%1&quot;.</source>
        <translation>The link is already used by the window of plant &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Ricezione incompleta: nulla è stato memorizzato, l&apos;immagine dell&apos;impianto è quella di prima.</source>
        <translation>Receive incomplete: nothing was stored, the plant&apos;s image is as it was.</translation>
    </message>
    <message>
        <source>Verifica dopo l&apos;invio (rilegge i dati inviati)</source>
        <translation>Verify after sending (reads the sent data back)</translation>
    </message>
    <message>
        <source>Ci sono 1 modifica non inviata alla centrale: la ricezione la sostituisce con il valore della centrale. Con &quot;Ricevi comunque&quot; l&apos;immagine attuale resta tra le &quot;Copie di sicurezza&quot;.</source>
        <translation>There is 1 change not sent to the panel: the receive replaces it with the panel&apos;s value. With &quot;Receive anyway&quot; the current image stays among the &quot;Backups&quot;.</translation>
    </message>
    <message>
        <source>Ci sono %1 modifiche non inviate alla centrale: la ricezione le sostituisce con i valori della centrale. Con &quot;Ricevi comunque&quot; l&apos;immagine attuale resta tra le &quot;Copie di sicurezza&quot;.</source>
        <translation>There are %1 changes not sent to the panel: the receive replaces them with the panel&apos;s values. With &quot;Receive anyway&quot; the current image stays among the &quot;Backups&quot;.</translation>
    </message>
    <message>
        <source>Invia modifiche</source>
        <translation>Send changes</translation>
    </message>
    <message>
        <source>Ricevi comunque</source>
        <translation>Receive anyway</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Le righe modificate %1 non sono selezionate: saranno inviate anche loro, con le righe da %2 a %3.</source>
        <translation>The edited rows %1 are not selected: they are sent as well, with rows %2 to %3.</translation>
    </message>
    <message>
        <source>Il tipo di connessione sarà applicato al termine del trasferimento in corso.</source>
        <translation>The connection type will be applied when the running transfer ends.</translation>
    </message>
    <message>
        <source>Le modifiche non sono state salvate nel server: ricezione non effettuata.</source>
        <translation>The changes were not stored on the server: nothing was received.</translation>
    </message>
</context>
<context>
    <name>CloudWindow</name>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>In attesa di connessione....</source>
        <translation>Waiting for the connection....</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>User ID</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Aggiorna Cloud con testi centrale</source>
        <translation>Update the cloud with the panel&apos;s texts</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Connessione attiva, invio dati...</source>
        <translation>Connected, sending data...</translation>
    </message>
    <message>
        <source>Dati inviati correttamente</source>
        <translation>Data sent successfully</translation>
    </message>
    <message>
        <source>Centrale non registrata al cloud o username e password non validi.</source>
        <translation>Panel not registered with the cloud, or invalid user name and password.</translation>
    </message>
    <message>
        <source>Problemi nell&apos;invio dati</source>
        <translation>Problems sending the data</translation>
    </message>
    <message>
        <source>Errore: Impossibile aggiornare i testi, controllare che la centrale sia registrata sul cloud e che le credenziali siano corrette.</source>
        <translation>Error: the texts could not be updated; check that the panel is registered with the cloud and that the credentials are right.</translation>
    </message>
</context>
<context>
    <name>DeviceConfigDialog</name>
    <message>
        <source>Associato xxx</source>
        <translation>Associated xxx</translation>
    </message>
    <message>
        <source>Allarme 24h xxx</source>
        <translation>24h alarm xxx</translation>
    </message>
    <message>
        <source>Rete xxx</source>
        <translation>Mains xxx</translation>
    </message>
    <message>
        <source>Batteria xxx</source>
        <translation>Battery xxx</translation>
    </message>
    <message>
        <source>Guasto xxx</source>
        <translation>Fault xxx</translation>
    </message>
    <message>
        <source>Dispositivo: </source>
        <translation>Device: </translation>
    </message>
</context>
<context>
    <name>RadioCodeDialog</name>
    <message>
        <source>Codice Radio gia&apos; presente. Impossibile duplicare.</source>
        <translation>Radio code already present. It cannot be duplicated.</translation>
    </message>
    <message>
        <source>Codice Radio</source>
        <translation>Radio Code</translation>
    </message>
    <message>
        <source>-*-*-*-* ATTENZIONE!!! -*-*-*-*</source>
        <translation>-*-*-*-* WARNING!!! -*-*-*-*</translation>
    </message>
    <message>
        <source>State modificando manualmente un codice radio!</source>
        <translation>You are changing a radio code by hand!</translation>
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
        <source>Il codice DEVE essere di 16 caratteri.</source>
        <translation>The code MUST be 16 characters long.</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Passwords</source>
        <translation>Passwords</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Testo Codice</source>
        <translation>Code text</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>(fino a fw 1.0.38)</source>
        <translation>(up to fw 1.0.38)</translation>
    </message>
    <message>
        <source>Il codice può avere al massimo %1 cifre.</source>
        <translation>The code may have at most %1 digits.</translation>
    </message>
</context>
<context>
    <name>ProgramDialog</name>
    <message>
        <source>Programma</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Descrizione</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Scenario OFF</source>
        <translation>Scenario OFF</translation>
    </message>
    <message>
        <source>Scenario ON</source>
        <translation>Scenario ON</translation>
    </message>
</context>
<context>
    <name>ScenarioDialog</name>
    <message>
        <source>Scenario</source>
        <translation>Scenario</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Descrizione</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>LanAddressDialog</name>
    <message>
        <source>Connessione ethernet</source>
        <translation>Ethernet connection</translation>
    </message>
    <message>
        <source>IP locale:</source>
        <translation>Local IP:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>IP remoto:</source>
        <translation>Remote IP:</translation>
    </message>
    <message>
        <source>remote port:</source>
        <translation>remote port:</translation>
    </message>
    <message>
        <source>Connessione Locale</source>
        <translation>Local connection</translation>
    </message>
    <message>
        <source>Connessione Remota</source>
        <translation>Remote connection</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>NameEditDialog</name>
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
    <name>TransferMonitorWindow</name>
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
    <message>
        <source>Nessuna trasmissione in corso</source>
        <translation>No transfer in progress</translation>
    </message>
</context>
<context>
    <name>GuardWindow</name>
    <message>
        <source>Credenziali</source>
        <translation>Credentials</translation>
    </message>
    <message>
        <source>user</source>
        <translation>user</translation>
    </message>
    <message>
        <source>password</source>
        <translation>password</translation>
    </message>
    <message>
        <source>Memorizza credenziali</source>
        <translation>Save credentials</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Anagrafica</source>
        <translation>Customer details</translation>
    </message>
    <message>
        <source>cliente</source>
        <translation>customer</translation>
    </message>
    <message>
        <source>Indirizzo</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>telefono</source>
        <translation>phone</translation>
    </message>
    <message>
        <source>Codice Vigilanza</source>
        <translation>Vigilance code</translation>
    </message>
    <message>
        <source>Vigilanza 1</source>
        <translation>Vigilance 1</translation>
    </message>
    <message>
        <source>Vigilanza 2</source>
        <translation>Vigilance 2</translation>
    </message>
    <message>
        <source>Memorizza dati cliente</source>
        <translation>Save customer details</translation>
    </message>
    <message>
        <source>Collega ed invia dati</source>
        <translation>Connect and send data</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Connessione attiva, invio dati...</source>
        <translation>Connected, sending data...</translation>
    </message>
    <message>
        <source>Dati inviati correttamente</source>
        <translation>Data sent successfully</translation>
    </message>
    <message>
        <source>Problemi nell&apos;invio dati</source>
        <translation>Problems sending the data</translation>
    </message>
    <message>
        <source>Errore nella lettura della risposta del servizio di vigilanza</source>
        <translation>Error reading the vigilance service&apos;s answer</translation>
    </message>
</context>
<context>
    <name>GuardSettingsDialog</name>
    <message>
        <source>Configurazione connessione vigilanza</source>
        <translation>Vigilance connection settings</translation>
    </message>
    <message>
        <source>IP/URL</source>
        <translation>IP/URL</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Salva</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>SmsDialog</name>
    <message>
        <source>Compositore SMS</source>
        <translation>SMS composer</translation>
    </message>
    <message>
        <source>Tipo Connessione</source>
        <translation>Connection type</translation>
    </message>
    <message>
        <source>Inserire codice</source>
        <translation>Enter code</translation>
    </message>
    <message>
        <source>Ip esterno del router</source>
        <translation>Router&apos;s external IP</translation>
    </message>
    <message>
        <source>Porta in ascolto TCP nel PC</source>
        <translation>TCP listening port on the PC</translation>
    </message>
    <message>
        <source>APN</source>
        <translation>APN</translation>
    </message>
    <message>
        <source>SMS da inviare</source>
        <translation>SMS to send</translation>
    </message>
    <message>
        <source>Avvia Connessione</source>
        <translation>Start connection</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ricerca dell&apos;IP esterno in corso...</source>
        <translation>Looking up the external IP...</translation>
    </message>
    <message>
        <source>inserire l&apos;IP esterno del router.</source>
        <translation>enter the router&apos;s external IP.</translation>
    </message>
</context>
<context>
    <name>LinkTestWindow</name>
    <message>
        <source>TestingConn</source>
        <translation>TestingConn</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Read Data</source>
        <translation>Read Data</translation>
    </message>
    <message>
        <source>Write Logbyte</source>
        <translation>Write Logbyte</translation>
    </message>
</context>
<context>
    <name>LinkProfileDialog</name>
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
    <message>
        <source>Con 32 e 43 la risposta della centrale non riporta l&apos;indirizzo: non si può verificare che sia quella della richiesta. Con 670 e 1024 l&apos;indirizzo è verificato.</source>
        <translation>With 32 and 43 the panel&apos;s answer does not carry the address: it cannot be verified that it answers the request. With 670 and 1024 the address is verified.</translation>
    </message>
</context>
<context>
    <name>WaitConnectionDialog</name>
    <message>
        <source>GPRS</source>
        <translation>GPRS</translation>
    </message>
    <message>
        <source>In attesa di connessione....</source>
        <translation>Waiting for the connection....</translation>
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
    <name>PlantLinks</name>
    <message>
        <source>Connessione alla centrale non riuscita: </source>
        <translation>Connection to the panel failed: </translation>
    </message>
    <message>
        <source>Impossibile attivare il server della connessione remota.</source>
        <translation>The server of the remote connection cannot be started.</translation>
    </message>
    <message>
        <source>Il dispositivo all&apos;indirizzo %1:%2 non risponde come una centrale.</source>
        <translation>The device at %1:%2 does not answer as a panel.</translation>
    </message>
</context>
<context>
    <name>ServiceExchange</name>
    <message>
        <source>Nessuna connessione entro %1 ms</source>
        <translation>No connection within %1 ms</translation>
    </message>
    <message>
        <source>Nessuna risposta entro %1 ms</source>
        <translation>No answer within %1 ms</translation>
    </message>
    <message>
        <source>Risposta oltre %1 byte</source>
        <translation>Answer longer than %1 bytes</translation>
    </message>
    <message>
        <source>Connessione chiusa dal servizio</source>
        <translation>Connection closed by the service</translation>
    </message>
    <message>
        <source>Scambio non concluso entro %1 ms</source>
        <translation>Exchange not completed within %1 ms</translation>
    </message>
</context>
<context>
    <name>TStorico</name>
    <message>
        <source>data</source>
        <translation>date</translation>
    </message>
    <message>
        <source>tipo</source>
        <translation>type</translation>
    </message>
    <message>
        <source>evento</source>
        <translation>event</translation>
    </message>
    <message>
        <source>sotto evento 1</source>
        <translation>sub-event 1</translation>
    </message>
    <message>
        <source>sotto evento 2</source>
        <translation>sub-event 2</translation>
    </message>
    <message>
        <source>num.</source>
        <translation>no.</translation>
    </message>
    <message>
        <source>Impossibile leggere l&apos;immagine di memoria dell&apos;impianto: %1</source>
        <translation>Cannot read the plant&apos;s memory image: %1</translation>
    </message>
</context>
<context>
    <name>AddPlantDialog</name>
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
    <name>CustomersWindow</name>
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
        <source>Attenzione, sei sicuro di voler eliminare l&apos;impianto selezionato?</source>
        <translation>Warning: are you sure you want to delete the selected plant?</translation>
    </message>
    <message>
        <source>Esporta CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Esporta clienti e impianti in un file CSV</source>
        <translation>Export customers and plants to a CSV file</translation>
    </message>
    <message>
        <source>Esporta in CSV</source>
        <translation>Export to CSV</translation>
    </message>
    <message>
        <source>File CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Esportazione non riuscita: </source>
        <translation>Export failed: </translation>
    </message>
    <message>
        <source>Esportati %1 clienti e %2 impianti in
%3</source>
        <translation>Exported %1 customers and %2 plants to
%3</translation>
    </message>
</context>
<context>
    <name>InputLinkDialog</name>
    <message>
        <source>Auto Sel</source>
        <translation>Auto Sel</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Riferimento</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Messaggio</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Sequenza DTMF</source>
        <translation>DTMF Sequence</translation>
    </message>
    <message>
        <source>Sequenza DTMF - (fino a fw 1.0.38)</source>
        <translation>DTMF Sequence - (up to fw 1.0.38)</translation>
    </message>
    <message>
        <source>Sequenza Vigilanza</source>
        <translation>Vigilance Sequence</translation>
    </message>
    <message>
        <source>Sequenza Fonia</source>
        <translation>Voice Sequence</translation>
    </message>
    <message>
        <source>Sequenza SMS</source>
        <translation>SMS Sequence</translation>
    </message>
    <message>
        <source>Modifica Associazione Evento</source>
        <translation>Edit Event Association</translation>
    </message>
    <message>
        <source>Numeri Telefonici da associare all&apos;evento</source>
        <translation>Phone numbers to associate with the event</translation>
    </message>
    <message>
        <source>Modifica Associazione Ingresso</source>
        <translation>Edit Input Association</translation>
    </message>
    <message>
        <source>Numeri Telefonici da associare all&apos;ingresso</source>
        <translation>Phone numbers to associate with the input</translation>
    </message>
</context>
<context>
    <name>ActivatorDialog</name>
    <message>
        <source>Modifica Attivatore</source>
        <translation>Edit activator</translation>
    </message>
    <message>
        <source>Nr. Attivatore</source>
        <translation>Activator no.</translation>
    </message>
    <message>
        <source>Nota: Locazione dedicata SOLO a tastiera</source>
        <translation>Note: location reserved for a keypad ONLY</translation>
    </message>
    <message>
        <source>Programmi</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>Nr. Tastiera</source>
        <translation>Keypad no.</translation>
    </message>
</context>
<context>
    <name>RowEditDialog</name>
    <message>
        <source>Conferma modifiche</source>
        <translation>Confirm changes</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Auto Sel</source>
        <translation>Auto Sel</translation>
    </message>
</context>
<context>
    <name>KeyCodeDialog</name>
    <message>
        <source>Modifica Codice Chiave</source>
        <translation>Edit key code</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Descrizione</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Codice</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Fascia Associata</source>
        <translation>Associated time band</translation>
    </message>
    <message>
        <source>Ciclico</source>
        <translation>Cyclic</translation>
    </message>
    <message>
        <source>Attiva Uscita</source>
        <translation>Activate output</translation>
    </message>
    <message>
        <source>(da fw 0.0.52)</source>
        <translation>(from fw 0.0.52)</translation>
    </message>
    <message>
        <source>Sequenziale</source>
        <translation>Sequential</translation>
    </message>
    <message>
        <source>Attiva Scenario</source>
        <translation>Activate scenario</translation>
    </message>
    <message>
        <source>Gong</source>
        <translation>Chime</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Ronda</source>
        <translation>Patrol</translation>
    </message>
    <message>
        <source>Programmi</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>Minimo 3 caratteri!</source>
        <translation>At least 3 characters!</translation>
    </message>
</context>
<context>
    <name>TimeBandDialog</name>
    <message>
        <source>Fascia Oraria</source>
        <translation>Time band</translation>
    </message>
    <message>
        <source>Nr. Fascia Oraria</source>
        <translation>Time band no.</translation>
    </message>
    <message>
        <source>Ora On</source>
        <translation>Hour On</translation>
    </message>
    <message>
        <source>Min On</source>
        <translation>Min On</translation>
    </message>
    <message>
        <source>Ora Off</source>
        <translation>Hour Off</translation>
    </message>
    <message>
        <source>Min Off</source>
        <translation>Min Off</translation>
    </message>
    <message>
        <source>Giorni</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Azione</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>lun</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>mar</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>mer</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>gio</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>ven</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>sab</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>dom</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>lun/ven</source>
        <translation>Mon-Fri</translation>
    </message>
    <message>
        <source>lun/sab</source>
        <translation>Mon-Sat</translation>
    </message>
    <message>
        <source>lun/dom</source>
        <translation>Mon-Sun</translation>
    </message>
    <message>
        <source>sab/dom</source>
        <translation>Sat-Sun</translation>
    </message>
</context>
<context>
    <name>WiredInputDialog</name>
    <message>
        <source>Modifica Ingresso</source>
        <translation>Edit Input</translation>
    </message>
    <message>
        <source>Ingresso</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Nr. Ingresso</source>
        <translation>Input no.</translation>
    </message>
    <message>
        <source>Descrizione</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Testo attivazione</source>
        <translation>Activation text</translation>
    </message>
    <message>
        <source>Testo disattivazione</source>
        <translation>Deactivation text</translation>
    </message>
    <message>
        <source>Stato</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Incluso</source>
        <translation>Included</translation>
    </message>
    <message>
        <source>Escluso</source>
        <translation>Bypassed</translation>
    </message>
    <message>
        <source>Annullato</source>
        <translation>Annulled</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Furto</source>
        <translation>Intrusion</translation>
    </message>
    <message>
        <source>Chiave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Rapina/Tecnico</source>
        <translation>Hold-up/Technical</translation>
    </message>
    <message>
        <source>Modalità</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>D/Bil.</source>
        <translation>D/Bal.</translation>
    </message>
    <message>
        <source>Tipo sensore</source>
        <translation>Sensor kind</translation>
    </message>
    <message>
        <source>Filare</source>
        <translation>Wired</translation>
    </message>
    <message>
        <source>Tempo ritardo</source>
        <translation>Delay time</translation>
    </message>
    <message>
        <source>Unità ritardo</source>
        <translation>Delay unit</translation>
    </message>
    <message>
        <source>Secondi</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>Minuti</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Eco</source>
        <translation>Echo</translation>
    </message>
    <message>
        <source>Autoesclusione</source>
        <translation>Self-bypass</translation>
    </message>
    <message>
        <source>Tempo filtro</source>
        <translation>Filter time</translation>
    </message>
    <message>
        <source>Chiave emulata</source>
        <translation>Emulated key</translation>
    </message>
    <message>
        <source>Opzioni</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Gong</source>
        <translation>Chime</translation>
    </message>
    <message>
        <source>Ripristino ritardato</source>
        <translation>Delayed restore</translation>
    </message>
    <message>
        <source>24h</source>
        <translation>24h</translation>
    </message>
    <message>
        <source>Tx ripristino</source>
        <translation>Send restore</translation>
    </message>
    <message>
        <source>Autoreset</source>
        <translation>Auto reset</translation>
    </message>
    <message>
        <source>Chiave impulsiva</source>
        <translation>Impulse key</translation>
    </message>
    <message>
        <source>Tx stato</source>
        <translation>Send state</translation>
    </message>
    <message>
        <source>Rx presenza in vita</source>
        <translation>Life signal</translation>
    </message>
    <message>
        <source>Codice radio</source>
        <translation>Radio code</translation>
    </message>
    <message>
        <source>Modifica cod. radio</source>
        <translation>Edit radio code</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Programmi</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>Auto Sel</source>
        <translation>Auto Sel</translation>
    </message>
    <message>
        <source>Salva e passa all&apos;ingresso successivo</source>
        <translation>Save and go to the next input</translation>
    </message>
    <message>
        <source>impulsi</source>
        <translation>pulses</translation>
    </message>
    <message>
        <source>sensibilità</source>
        <translation>sensitivity</translation>
    </message>
</context>
<context>
    <name>PeripheralDialog</name>
    <message>
        <source>Modifica Periferico</source>
        <translation>Edit peripheral</translation>
    </message>
    <message>
        <source>Rete</source>
        <translation>Mains</translation>
    </message>
    <message>
        <source>Batteria</source>
        <translation>Battery</translation>
    </message>
    <message>
        <source>Guasto</source>
        <translation>Fault</translation>
    </message>
    <message>
        <source>Tx Radio</source>
        <translation>Radio tx</translation>
    </message>
    <message>
        <source>Riferimento Negativo</source>
        <translation>Negative reference</translation>
    </message>
</context>
<context>
    <name>PeripheralDialogBase</name>
    <message>
        <source>Nr. Periferico</source>
        <translation>Peripheral no.</translation>
    </message>
    <message>
        <source>Uscita U1</source>
        <translation>Output O1</translation>
    </message>
    <message>
        <source>Uscita U2</source>
        <translation>Output O2</translation>
    </message>
    <message>
        <source>Uscita U3</source>
        <translation>Output O3</translation>
    </message>
    <message>
        <source>Uscita U4</source>
        <translation>Output O4</translation>
    </message>
    <message>
        <source>Uscita U5</source>
        <translation>Output O5</translation>
    </message>
    <message>
        <source>Uscita UBL</source>
        <translation>Output OBL</translation>
    </message>
</context>
<context>
    <name>OutputPeripheralDialog</name>
    <message>
        <source>Modifica Periferico Uscite</source>
        <translation>Edit output peripheral</translation>
    </message>
    <message>
        <source>Ingresso Associato nr. 1</source>
        <translation>Associated input no. 1</translation>
    </message>
    <message>
        <source>Ingresso Associato nr. 2</source>
        <translation>Associated input no. 2</translation>
    </message>
</context>
<context>
    <name>TimerDialog</name>
    <message>
        <source>Programmatore Orario</source>
        <translation>Timer Programmer</translation>
    </message>
    <message>
        <source>Nr. Prog. Orario</source>
        <translation>Timer No.</translation>
    </message>
    <message>
        <source>Giorni</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>lun</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>mar</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>mer</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>gio</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>ven</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>sab</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>dom</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>lun/ven</source>
        <translation>Mon-Fri</translation>
    </message>
    <message>
        <source>lun/sab</source>
        <translation>Mon-Sat</translation>
    </message>
    <message>
        <source>lun/dom</source>
        <translation>Mon-Sun</translation>
    </message>
    <message>
        <source>sab/dom</source>
        <translation>Sat-Sun</translation>
    </message>
    <message>
        <source>Ora</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Azione</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Uscita</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Programmi</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>Auto Sel</source>
        <translation>Auto Sel</translation>
    </message>
</context>
<context>
    <name>PhoneBookDialog</name>
    <message>
        <source>Abilita il numero alla ricezione dell&apos;SMS di avviso scadenza SIM</source>
        <translation>Enables the number to receive the SIM expiry warning SMS</translation>
    </message>
    <message>
        <source>Abilita il numero della vigilanza alla ricezione di presenza in vita</source>
        <translation>Enables the vigilance number to receive the life signal</translation>
    </message>
    <message>
        <source>Abilita il numero alla ricezione dell&apos;SMS periodico di presenza in vita</source>
        <translation>Enables the number to receive the periodic life signal SMS</translation>
    </message>
    <message>
        <source>Attiva P1</source>
        <translation>Activates P1</translation>
    </message>
    <message>
        <source>Abilita il numero alla ricezione del credito residuo Eco Credito</source>
        <translation>Enables the number to receive the Eco Credit balance</translation>
    </message>
    <message>
        <source>Aumenta il numero di tentativi di chiamata al numero da 3 a 6 tentativi</source>
        <translation>Raises the call attempts to the number from 3 to 6</translation>
    </message>
    <message>
        <source>Introduce una pausa breve nella selezione</source>
        <translation>Inserts a short pause in the dialling</translation>
    </message>
    <message>
        <source>Introduce una pausa lunga nella selezione</source>
        <translation>Inserts a long pause in the dialling</translation>
    </message>
    <message>
        <source>Elimina il controllo tono di linea prima della selezione</source>
        <translation>Skips the dial tone check before dialling</translation>
    </message>
    <message>
        <source>Introduce il controllo tono di linea prima della selezione</source>
        <translation>Adds the dial tone check before dialling</translation>
    </message>
    <message>
        <source>Elimina il controllo alla risposta</source>
        <translation>Skips the answer check</translation>
    </message>
    <message>
        <source>Abilita il numero alla funzione numero chiave</source>
        <translation>Enables the number for the key number function</translation>
    </message>
    <message>
        <source>Aumenta la ripetizione del messaggio di allarme fonico da 2 a 4 volte</source>
        <translation>Raises the repetitions of the voice alarm message from 2 to 4</translation>
    </message>
    <message>
        <source>Abilita il numero a dialogare/interagire col combinatore tramite toni DTMF</source>
        <translation>Enables the number to interact with the dialler by DTMF tones</translation>
    </message>
    <message>
        <source> e segnalazione nebbiogeno in riserva</source>
        <translation> and of the fog generator running low</translation>
    </message>
    <message>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Importante:</source>
        <translation>Important:</translation>
    </message>
    <message>
        <source>i caratteri per le funzioni vanno inseriti prima del numero di telefono</source>
        <translation>the function characters go before the phone number</translation>
    </message>
    <message>
        <source>Es.</source>
        <translation>E.g.</translation>
    </message>
    <message>
        <source>Rubrica</source>
        <translation>Phone Book</translation>
    </message>
    <message>
        <source>Nr. Telefono</source>
        <translation>Phone No.</translation>
    </message>
    <message>
        <source>Tipo Telefono</source>
        <translation>Phone Kind</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Telefono</source>
        <translation>Phone</translation>
    </message>
</context>
<context>
    <name>KeypadDialog</name>
    <message>
        <source>Modifica Tastiera LCD</source>
        <translation>Edit LCD keypad</translation>
    </message>
    <message>
        <source>Nr. Tastiera</source>
        <translation>Keypad no.</translation>
    </message>
    <message>
        <source>Programmi</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>Auto Sel</source>
        <translation>Auto Sel</translation>
    </message>
    <message>
        <source>Uscita Associata nr. 1</source>
        <translation>Associated output no. 1</translation>
    </message>
    <message>
        <source>Ingresso Associato nr. 1</source>
        <translation>Associated input no. 1</translation>
    </message>
    <message>
        <source>Uscita Associata nr. 2</source>
        <translation>Associated output no. 2</translation>
    </message>
    <message>
        <source>Ingresso Associato nr. 2</source>
        <translation>Associated input no. 2</translation>
    </message>
    <message>
        <source>Uscita Associata nr. 3</source>
        <translation>Associated output no. 3</translation>
    </message>
</context>
<context>
    <name>RemoteControlDialog</name>
    <message>
        <source>Modifica Telecomando</source>
        <translation>Edit remote control</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Codice Radio</source>
        <translation>Radio code</translation>
    </message>
    <message>
        <source>Descrizione</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Fascia Associata</source>
        <translation>Associated time band</translation>
    </message>
    <message>
        <source>Gong</source>
        <translation>Chime</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>ATTENZIONE!!! -------------&gt;</source>
        <translation>WARNING!!! -------------&gt;</translation>
    </message>
    <message>
        <source>State modificando </source>
        <translation>You are changing </translation>
    </message>
    <message>
        <source>manualmente un </source>
        <translation>a remote control </translation>
    </message>
    <message>
        <source>codice telecomando!</source>
        <translation>code by hand!</translation>
    </message>
    <message>
        <source>Ciclo</source>
        <translation>Cycle</translation>
    </message>
    <message>
        <source>Ruota</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>Pulsante %1</source>
        <translation>Button %1</translation>
    </message>
    <message>
        <source>Programmi</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>Ingresso Associato</source>
        <translation>Associated input</translation>
    </message>
    <message>
        <source>Uscita Associata</source>
        <translation>Associated output</translation>
    </message>
    <message>
        <source>Modalità</source>
        <translation>Button</translation>
    </message>
    <message>
        <source>pulsante</source>
        <translation>mode</translation>
    </message>
</context>
<context>
    <name>OutputDialog</name>
    <message>
        <source>Modifica Uscita</source>
        <translation>Edit output</translation>
    </message>
    <message>
        <source>Nr. Uscita</source>
        <translation>Output no.</translation>
    </message>
    <message>
        <source>Riferimento</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Testo Uscita</source>
        <translation>Output text</translation>
    </message>
    <message>
        <source>Ingresso Associato</source>
        <translation>Associated input</translation>
    </message>
    <message>
        <source>Tempo Allarme</source>
        <translation>Alarm time</translation>
    </message>
    <message>
        <source>Tempo Ritardo</source>
        <translation>Delay time</translation>
    </message>
    <message>
        <source>Autoesclusione</source>
        <translation>Self-bypass</translation>
    </message>
    <message>
        <source>Eco</source>
        <translation>Echo</translation>
    </message>
    <message>
        <source>24h</source>
        <translation>24h</translation>
    </message>
    <message>
        <source>Polarità Negata</source>
        <translation>Negated polarity</translation>
    </message>
    <message>
        <source>Modalità AND</source>
        <translation>AND mode</translation>
    </message>
    <message>
        <source>Programmi</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>Scenari</source>
        <translation>Scenarios</translation>
    </message>
    <message>
        <source>Opzione non permessa!</source>
        <translation>Option not allowed!</translation>
    </message>
    <message>
        <source>Tipo:</source>
        <translation>Type:</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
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
    <message>
        <source>Un trasferimento è in corso: il tipo di connessione si cambia alla sua fine.</source>
        <translation>A transfer is running: the connection type can be changed once it ends.</translation>
    </message>
    <message>
        <source>Ci sono %1 modifiche non inviate alla centrale.</source>
        <translation>There are %1 changes not sent to the panel.</translation>
    </message>
    <message>
        <source>Chiudi comunque</source>
        <translation>Close anyway</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>C&apos;è 1 modifica non inviata alla centrale.</source>
        <translation>There is 1 change not sent to the panel.</translation>
    </message>
</context>
<context>
    <name>Trevolan</name>
    <message>
        <source>non verificato</source>
        <translation>not verified</translation>
    </message>
    <message>
        <source>Sei sicuro di voler procedere alla clonazione della riga selezionata?</source>
        <translation>Are you sure you want to clone the selected row?</translation>
    </message>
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
        <source>Problemi nella eliminazione dell&apos;impianto.</source>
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
    <message>
        <source>Nessuna centrale disponibile via USB</source>
        <translation>No panel available over USB</translation>
    </message>
    <message>
        <source>Connection automatically closed</source>
        <translation>Connection automatically closed</translation>
    </message>
    <message>
        <source>LAN Connection automatically closed</source>
        <translation>LAN Connection automatically closed</translation>
    </message>
    <message>
        <source>- Connessione in corso...</source>
        <translation>- Connecting...</translation>
    </message>
    <message>
        <source>- Centrale in connessione: </source>
        <translation>- Panel connecting: </translation>
    </message>
    <message>
        <source>° tentativo autenticazione</source>
        <translation>° authentication attempt</translation>
    </message>
    <message>
        <source>- Centrale connessa: </source>
        <translation>- Panel connected: </translation>
    </message>
    <message>
        <source>Centrale disconnessa!</source>
        <translation>Panel disconnected!</translation>
    </message>
    <message>
        <source>Problemi nel reperire IP esterno</source>
        <translation>Problems finding the external IP</translation>
    </message>
    <message>
        <source>Attenzione! Nel router: aprite la porta di ascolto TCP $$PORT$$ per l&apos;IP locale del pc</source>
        <translation>Warning! In the router: open the TCP listening port $$PORT$$ for the PC&apos;s local IP</translation>
    </message>
    <message>
        <source>il file non è un database leggibile</source>
        <translation>the file is not a readable database</translation>
    </message>
    <message>
        <source>il controllo di integrità ha trovato pagine rovinate</source>
        <translation>the integrity check found damaged pages</translation>
    </message>
    <message>
        <source>manca la tabella %1</source>
        <translation>the table %1 is missing</translation>
    </message>
    <message>
        <source>manca il database iniziale %1</source>
        <translation>the template database %1 is missing</translation>
    </message>
    <message>
        <source>il file non si può aprire</source>
        <translation>the file cannot be opened</translation>
    </message>
    <message>
        <source>Il database utente
%1
viene da una versione più recente del programma (versione %2, questa versione conosce fino alla %3). Viene usato così com&apos;è, senza aggiornarlo.</source>
        <translation>The user database
%1
comes from a newer version of the program (version %2; this version knows up to version %3). It is used as it is, without upgrading it.</translation>
    </message>
    <message>
        <source>Il database utente
%1
è danneggiato: %2.
Il file non è stato modificato.

Spostarlo da parte (resta nella stessa cartella, con un nuovo nome) e ripartire da una copia nuova del database iniziale?</source>
        <translation>The user database
%1
is damaged: %2.
The file has not been changed.

Move it aside (it stays in the same folder, under a new name) and start again from a fresh copy of the template database?</translation>
    </message>
    <message>
        <source>Il programma si chiude senza modificare il database utente.</source>
        <translation>The program closes without changing the user database.</translation>
    </message>
    <message>
        <source>Il database utente non si è potuto spostare: %1</source>
        <translation>The user database could not be moved: %1</translation>
    </message>
    <message>
        <source>Il database utente è stato spostato in
%1
ma la copia nuova non si è potuta creare: %2</source>
        <translation>The user database was moved to
%1
but the fresh copy could not be created: %2</translation>
    </message>
    <message>
        <source>Il database danneggiato è stato spostato in
%1
Il programma riparte da una copia nuova.</source>
        <translation>The damaged database was moved to
%1
The program starts again from a fresh copy.</translation>
    </message>
    <message>
        <source>Il codice può contenere solo cifre.</source>
        <translation>The code may contain digits only.</translation>
    </message>
    <message>
        <source>Impossibile leggere l&apos;immagine dell&apos;impianto: nessun dato inviato alla centrale.</source>
        <translation>The plant&apos;s image cannot be read: nothing was sent to the panel.</translation>
    </message>
    <message>
        <source>Il profilo di collegamento %1 non è ammesso da %2 su questo collegamento: si usa il profilo %3.</source>
        <translation>Link profile %1 is not allowed by %2 on this link: profile %3 is used.</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Indirizzo</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Telefono</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Impianto</source>
        <translation>Plant</translation>
    </message>
    <message>
        <source>Modello</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>il codice può avere al massimo %1 cifre.</source>
        <translation>the code may have at most %1 digits.</translation>
    </message>
    <message>
        <source>il testo può avere al massimo %1 caratteri.</source>
        <translation>the text may have at most %1 characters.</translation>
    </message>
    <message>
        <source>il valore deve essere compreso tra 0 e 255.</source>
        <translation>the value must be between 0 and 255.</translation>
    </message>
    <message>
        <source>L&apos;immagine %1 non esiste.</source>
        <translation>The image %1 does not exist.</translation>
    </message>
    <message>
        <source>%1 non è un file normale: non può essere l&apos;immagine dell&apos;impianto.</source>
        <translation>%1 is not a regular file: it cannot be the plant&apos;s image.</translation>
    </message>
    <message>
        <source>L&apos;immagine %1 non può essere letta: %2</source>
        <translation>The image %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>L&apos;immagine %1 è incompleta: %2 byte invece dei %3 del modello.</source>
        <translation>The image %1 is incomplete: %2 bytes instead of the model&apos;s %3.</translation>
    </message>
    <message>
        <source>L&apos;immagine %1 è più grande di quella del modello: %2 byte invece di %3.</source>
        <translation>The image %1 is larger than the model&apos;s: %2 bytes instead of %3.</translation>
    </message>
    <message>
        <source>L&apos;immagine dell&apos;impianto non può essere letta: %1</source>
        <translation>The plant&apos;s image cannot be read: %1</translation>
    </message>
    <message>
        <source>Le modifiche di questa pagina non sono state confermate. Confermarle ora?</source>
        <translation>The changes on this page have not been confirmed. Confirm them now?</translation>
    </message>
    <message>
        <source>Nessun dato è stato trasferito.</source>
        <translation>No data was transferred.</translation>
    </message>
    <message>
        <source>L&apos;impianto non è mai stato aperto e il suo modello non ha un&apos;immagine predefinita: conversione non effettuata.</source>
        <translation>The plant has never been opened and its model has no default image: conversion not done.</translation>
    </message>
    <message>
        <source>Un trasferimento è già in corso: attenderne la fine.</source>
        <translation>A transfer is already running: wait for it to end.</translation>
    </message>
    <message>
        <source>Nessuna connessione Attiva!</source>
        <translation>No active connection!</translation>
    </message>
    <message>
        <source>La cartella dei dati %1 è un file: clienti e impianti non possono essere salvati.</source>
        <translation>The data folder %1 is a file: customers and plants cannot be saved.</translation>
    </message>
    <message>
        <source>La cartella dei dati %1 è di sola lettura: le modifiche non potranno essere salvate.</source>
        <translation>The data folder %1 is read-only: changes cannot be saved.</translation>
    </message>
    <message>
        <source>Client connesso...</source>
        <translation>Client connected...</translation>
    </message>
    <message>
        <source>%1 in corso...</source>
        <translation>%1 in progress...</translation>
    </message>
    <message>
        <source>Disco pieno: spazio libero insufficiente.</source>
        <translation>Disk full: not enough free space.</translation>
    </message>
    <message>
        <source>Scrittura interrotta prima della fine.</source>
        <translation>The write stopped before the end.</translation>
    </message>
    <message>
        <source>%1 non è un file normale: non viene letto.</source>
        <translation>%1 is not a regular file: it is not read.</translation>
    </message>
    <message>
        <source>%1 è una cartella: il file non viene scritto al suo posto.</source>
        <translation>%1 is a folder: the file is not written in its place.</translation>
    </message>
    <message>
        <source>%1 non è un file normale (una pipe, un dispositivo o un socket): non viene scritto.</source>
        <translation>%1 is not a regular file (a pipe, a device or a socket): it is not written.</translation>
    </message>
    <message>
        <source>%1 è diventato un collegamento: non viene scritto.</source>
        <translation>%1 has become a link: it is not written.</translation>
    </message>
    <message>
        <source>%1 non è un file normale: non può tenere i dati dell&apos;impianto.</source>
        <translation>%1 is not a regular file: it cannot hold the plant&apos;s data.</translation>
    </message>
    <message>
        <source>Il profilo di collegamento %1 non è nella base dati dei modelli: nessun dato trasferito.</source>
        <translation>Link profile %1 is not in the model database: no data was transferred.</translation>
    </message>
    <message>
        <source>Mai ricevuto dalla centrale: modifiche non tracciate</source>
        <translation>Never received from the panel: changes not tracked</translation>
    </message>
    <message>
        <source>1 modifica non inviata</source>
        <translation>1 unsent change</translation>
    </message>
    <message>
        <source>%1 modifiche non inviate</source>
        <translation>%1 unsent changes</translation>
    </message>
    <message>
        <source>database locale %1</source>
        <translation>local database %1</translation>
    </message>
    <message>
        <source>Indirizzo del database non valido: serve postgresql://UTENTE@HOST:PORTA/NOME</source>
        <translation>Invalid database address: postgresql://USER@HOST:PORT/NAME is needed</translation>
    </message>
    <message>
        <source>L&apos;indirizzo del database non deve contenere la password: usare il portachiavi o il file delle password di PostgreSQL</source>
        <translation>The database address must not contain the password: use the keyring or PostgreSQL&apos;s password file</translation>
    </message>
    <message>
        <source>Manca il driver PostgreSQL di Qt (pacchetto libqt6sql6-psql).</source>
        <translation>Qt&apos;s PostgreSQL driver is missing (package libqt6sql6-psql).</translation>
    </message>
    <message>
        <source>Il server %1 ha rifiutato la password dell&apos;utente %2.
%3</source>
        <translation>The server %1 refused the password of user %2.
%3</translation>
    </message>
    <message>
        <source>Il server %1 non risponde.
%2</source>
        <translation>The server %1 does not answer.
%2</translation>
    </message>
    <message>
        <source>Aggiornamento del database sul server non riuscito: %1</source>
        <translation>Upgrading the database on the server failed: %1</translation>
    </message>
    <message>
        <source>Nessun portachiavi disponibile: scrivere la password nel file delle password di PostgreSQL (PGPASSFILE o ~/.pgpass).</source>
        <translation>No keyring available: write the password into PostgreSQL&apos;s password file (PGPASSFILE or ~/.pgpass).</translation>
    </message>
    <message>
        <source>%1 ha salvato una versione più nuova (%2). La tua versione non ha sovrascritto la sua ed è conservata come copia di sicurezza.</source>
        <translation>%1 stored a newer version (%2). Your version did not overwrite theirs and is kept as a backup.</translation>
    </message>
    <message>
        <source>L&apos;impianto è stato eliminato da un altro utente. La tua versione è conservata come copia di sicurezza.</source>
        <translation>The plant was deleted by another user. Your version is kept as a backup.</translation>
    </message>
    <message>
        <source>Salvataggio non riuscito, nulla è cambiato: la modifica resta aperta e si può salvare di nuovo.
%1</source>
        <translation>Storing failed, nothing changed: the edit stays open and can be stored again.
%1</translation>
    </message>
    <message>
        <source>%1 ha modificato questi dati (%2) mentre li stavi modificando: la tua modifica non è stata salvata e resta sullo schermo.</source>
        <translation>%1 changed this data (%2) while you were editing it: your edit was not stored and stays on screen.</translation>
    </message>
    <message>
        <source>Un altro utente ha eliminato questi dati: la tua modifica non è stata salvata.</source>
        <translation>Another user deleted this data: your edit was not stored.</translation>
    </message>
    <message>
        <source>Il database sul server ha lo schema %1, più nuovo di questo programma (schema %2): aggiornare il programma.</source>
        <translation>The database on the server has schema %1, newer than this program (schema %2): update the program.</translation>
    </message>
    <message>
        <source>Pagina</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Riga</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Ripristino</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Conversione</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Non è stato possibile salvare una copia dell&apos;immagine attuale: ripristino non effettuato.</source>
        <translation>A copy of the current image could not be kept: not restored.</translation>
    </message>
    <message>
        <source>Scheda di configurazione</source>
        <translation>Configuration sheet</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Valore</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Nessuna impostazione da mostrare.</source>
        <translation>No settings to show.</translation>
    </message>
    <message>
        <source>Pagina %1 di %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Il foglio non può essere composto.</source>
        <translation>The sheet cannot be laid out.</translation>
    </message>
    <message>
        <source>Impossibile salvare il file %1: %2</source>
        <translation>Cannot save the file %1: %2</translation>
    </message>
    <message>
        <source>Esporta PDF…</source>
        <translation>Export PDF…</translation>
    </message>
    <message>
        <source>File PDF (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Stampa non riuscita.</source>
        <translation>Printing failed.</translation>
    </message>
    <message>
        <source>Ricezione</source>
        <comment>what made a backup</comment>
        <translation>Receive</translation>
    </message>
    <message>
        <source>%1

Continuare con il database locale (%2)?</source>
        <translation>%1

Continue with the local database (%2)?</translation>
    </message>
    <message>
        <source>Database: %1</source>
        <translation>Database: %1</translation>
    </message>
    <message>
        <source>Impossibile scrivere %1.</source>
        <translation>Cannot write %1.</translation>
    </message>
    <message>
        <source>Impossibile creare la cartella %1.</source>
        <translation>Cannot create the folder %1.</translation>
    </message>
    <message>
        <source>Conflitto (non salvata)</source>
        <translation>Conflict (not stored)</translation>
    </message>
    <message>
        <source>Impianto eliminato</source>
        <translation>Plant deleted</translation>
    </message>
    <message>
        <source>Sostituita</source>
        <translation>Replaced</translation>
    </message>
    <message>
        <source>La copia non è un&apos;immagine di questo modello (%1 byte invece di %2).</source>
        <translation>The backup is not an image of this model (%1 bytes instead of %2).</translation>
    </message>
    <message>
        <source>Modifiche non inviate</source>
        <translation>Unsent changes</translation>
    </message>
    <message>
        <source>%1 (fuori elenco)</source>
        <translation>%1 (not in the list)</translation>
    </message>
    <message>
        <source>Segnaposto: l&apos;id utente cloud di fabbrica va sostituito con quello dell&apos;impianto</source>
        <translation>Placeholder: the factory cloud user id must be replaced with the plant&apos;s own</translation>
    </message>
    <message>
        <source>resta com&apos;è finché non lo si modifica</source>
        <translation>it stays as it is until you change it</translation>
    </message>
    <message>
        <source>Valore fuori dai limiti (%1–%2)</source>
        <translation>Value outside the limits (%1–%2)</translation>
    </message>
    <message>
        <source>Valore fuori dall&apos;elenco</source>
        <translation>Value not in the list</translation>
    </message>
    <message>
        <source>Testo più lungo dei %1 caratteri del campo</source>
        <translation>Text longer than the field&apos;s %1 characters</translation>
    </message>
    <message>
        <source>Nella centrale sono attivi anche %1, oltre quelli del modello: restano finché non si modifica il campo</source>
        <translation>The panel also has %1 set, beyond the model&apos;s: they stay until you change the field</translation>
    </message>
</context>
<context>
    <name>UnsentChanges</name>
    <message>
        <source>Invio eseguito ma non verificato: la rilettura dalla centrale non è terminata. Questi campi restano da inviare:</source>
        <translation>Sent but not verified: the read-back from the panel did not finish. These fields remain to be sent:</translation>
    </message>
    <message>
        <source>Modifiche non inviate</source>
        <translation>Unsent changes</translation>
    </message>
    <message>
        <source>Invia modifiche</source>
        <translation>Send changes</translation>
    </message>
    <message>
        <source>Invia alla centrale solo i campi modificati e li verifica</source>
        <translation>Sends only the changed fields to the panel and checks them</translation>
    </message>
    <message>
        <source>Modifica non inviata</source>
        <translation>Unsent change</translation>
    </message>
    <message>
        <source>Nessuna connessione Attiva!</source>
        <translation>No active connection!</translation>
    </message>
    <message>
        <source>L&apos;impianto non è mai stato ricevuto dalla centrale: non si sa quali valori siano cambiati. Usare Ricevi con Tutto, poi modificare e inviare.</source>
        <translation>The plant was never received from the panel: which values changed is not known. Use Receive with All, then edit and send.</translation>
    </message>
    <message>
        <source>Nessuna modifica da inviare.</source>
        <translation>No changes to send.</translation>
    </message>
    <message>
        <source>%1 byte fuori dai campi elencati</source>
        <translation>%1 bytes outside the listed fields</translation>
    </message>
    <message>
        <source>Verifica non riuscita: la centrale non ha memorizzato questi campi, che restano da inviare:</source>
        <translation>Check failed: the panel did not store these fields, which remain to be sent:</translation>
    </message>
    <message>
        <source>Invio delle modifiche non completato o non verificato: le modifiche restano da inviare.</source>
        <translation>Sending the changes did not complete or could not be checked: the changes remain to be sent.</translation>
    </message>
    <message>
        <source>Ci sono %1 modifiche non inviate alla centrale.</source>
        <translation>There are %1 changes not sent to the panel.</translation>
    </message>
    <message>
        <source>Chiudi comunque</source>
        <translation>Close anyway</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>C&apos;è 1 modifica non inviata alla centrale.</source>
        <translation>There is 1 change not sent to the panel.</translation>
    </message>
</context>
<context>
    <name>PlantData</name>
    <message>
        <source>L&apos;immagine dell&apos;impianto non può essere scritta: %1</source>
        <translation>The plant&apos;s image cannot be written: %1</translation>
    </message>
    <message>
        <source>Il registro di ciò che la centrale contiene non può essere scritto.</source>
        <translation>The record of what the panel holds cannot be written.</translation>
    </message>
    <message>
        <source>L&apos;immagine dell&apos;impianto non può essere letta: %1</source>
        <translation>The plant&apos;s image cannot be read: %1</translation>
    </message>
</context>
</TS>
