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
</TS>
