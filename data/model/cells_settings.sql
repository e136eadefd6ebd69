-- Panel-wide settings: panel, telephony and fog pages in the flat area 0x4000..0x4240, time
-- bands and timers after it, codes at 0x4600, phone book, scenarios, programs, network and
-- cloud, event history.

-- Panel page (grid 2) at 0x4000.
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnTempoUscita', NULL, 0, 1, 3, NULL, NULL, NULL, '1E', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxAttivazioneRapida', NULL, 1, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxBloccoInserimento', NULL, 2, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnAbilitaSuono', NULL, 3, 1, 3, NULL, NULL, NULL, '01', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxPreallarmeMonitor', NULL, 4, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxPreallarmeTastiera', NULL, 5, 1, 2, NULL, 'NO|SI', 'NO|YES', '01', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxGongMonitor', NULL, 6, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnPresetEco1', NULL, 7, 1, 3, NULL, NULL, NULL, '02', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnPresetEco2', NULL, 8, 1, 3, NULL, NULL, NULL, '03', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnPresetEco3', NULL, 9, 1, 3, NULL, NULL, NULL, '04', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnPresetEco4', NULL, 10, 1, 3, NULL, NULL, NULL, '05', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxManutenzioneProg', NULL, 11, 1, 2, NULL,
   'Disabilitato|1 Giorno|6 Mesi|12 Mesi|18 Mesi|24 Mesi', 'Disabled|1 Day|6 Months|12 Months|18 Months|24 Months', '00', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxLogicaAttivazione', NULL, 12, 1, 2, NULL, 'Prog|Aree', 'Prog|Areas', '00', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxEsclBuzzer', NULL, 13, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '01', 0),
  ('1|2|3|4', '01|02|03|04|07', 1000, 0, 0, 'cbxTipoUSB', NULL, 14, 1, 2, NULL, 'NULL|HID|MSC', 'NULL|HID|MSC', '01', NULL, NULL, '01', 1),
  ('1|2|3|4', '05|06|08|09|10|11|12', 1000, 0, 0, 'cbxTipoUSB', NULL, 14, 1, 2, NULL, 'NULL|HID|MSC', 'NULL|HID|MSC', '00', NULL, NULL, '01', 1),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxTestoIniziale', NULL, 15, 1, 2, NULL, 'NO|SI', 'NO|YES', '01', NULL, NULL, '01', 0),
  ('1', NULL, 1000, 0, 0, 'txtFirmware1', NULL, 16, 1, 3, NULL, NULL, NULL, '00', NULL, 'Versione firmware byte1', '01', 1),
  ('1', NULL, 1000, 0, 0, 'txtFirmware2', NULL, 17, 1, 3, NULL, NULL, NULL, '00', NULL, 'Versione firmware byte2', '01', 1),
  ('1', NULL, 1000, 0, 0, 'txtFirmware3', NULL, 18, 1, 3, NULL, NULL, NULL, '00', NULL, 'Versione firmware byte3', '01', 1),
  ('2|3|4', NULL, 1000, 0, 0, 'txtFirmware1', NULL, 16, 1, 3, NULL, NULL, NULL, '00', NULL, 'FWVER_1', '01', 1),
  ('2|3|4', NULL, 1000, 0, 0, 'txtFirmware2', NULL, 17, 1, 3, NULL, NULL, NULL, '00', NULL, 'FWVER_2', '01', 1),
  ('2|3|4', NULL, 1000, 0, 0, 'txtFirmware3', NULL, 18, 1, 3, NULL, NULL, NULL, '00', NULL, 'FWVER_3', '01', 1),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxProgrammatoreOrario', NULL, 19, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxRadioOld', NULL, 20, 1, 2, NULL, 'SI|NO', 'YES|NO', '00', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxRadioNew', NULL, 21, 1, 2, NULL, 'SI|NO', 'YES|NO', '00', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxAllarmeSconnessione', NULL, 22, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxAllarmeSconnessioneB', NULL, 23, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnUscitaRadio', NULL, 24, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxSerie500', NULL, 25, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxTelecomandi8Pulsanti', NULL, 26, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtTestoIniziale', NULL, 32, 16, 1, NULL, NULL, NULL, NULL, 'CENTRALE', NULL, '01', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtNumeroInstallatore', NULL, 48, 16, 1, NULL, NULL, NULL, NULL, '', NULL, '01', 0);
INSERT INTO fam_area VALUES (2, 16384, NULL, 0, 1, NULL, 0);

-- Telephony page (grid 11) at 0x4100, the GSM block: its first byte, the GSM module switch, is
-- the cell a remote link never sends (it would cut the link it travels on).
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxGsmOn', NULL, 0, 1, 2, NULL, 'SI|NO', 'YES|NO', '00', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxPstOn', NULL, 1, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxReti', NULL, 2, 1, 2, NULL, 'PSTN|GSM|PSTN/GSM|GSM/PSTN', 'PSTN|GSM|PSTN/GSM|GSM/PSTN', '01', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxTestOrario', NULL, 3, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxCreditoSms', NULL, 4, 1, 2, NULL, 'SI|NO', 'YES|NO', '01', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxAllarmeCampo', NULL, 5, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxAll24ImpOff', NULL, 6, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxSmsInstallatore', NULL, 7, 1, 2, NULL, 'SI|NO', 'YES|NO', '01', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxCartaPrepagata', NULL, 8, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxSaltoSegreteria', NULL, 9, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnCampoMinimo', NULL, 10, 1, 3, NULL, NULL, NULL, '05', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnNumeroSquilli', NULL, 11, 1, 3, NULL, NULL, NULL, '03', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxPriorita_fonia', NULL, 12, 1, 2, NULL, 'standard: SMS - Fonia|invertita: Fonia - SMS',
   'standard: SMS - Voice|reversed: Voice - SMS', '00', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnOscuramento_sensore', NULL, 13, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxAbilPresVita', NULL, 14, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnPresVitaOra', NULL, 15, 1, 3, NULL, NULL, NULL, '0C', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnPresVitaMin', NULL, 16, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnPresVitaGio', NULL, 17, 1, 3, NULL, NULL, NULL, '01', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnScadSimGio', NULL, 18, 1, 3, NULL, NULL, NULL, '01', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnScadSimMes', NULL, 19, 1, 3, NULL, NULL, NULL, '01', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnScadSimAnn', NULL, 20, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnMinutiAnelloTx', NULL, 21, 1, 3, NULL, NULL, NULL, '3C', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnMinutiAnelloRx', NULL, 22, 1, 3, NULL, NULL, NULL, '3C', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxCallerId', NULL, 23, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxOperatore', NULL, 24, 1, 2, NULL, '----|TIM|WIND', '----|TIM|WIND', '00', NULL, NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtAnelloRx1', NULL, 32, 16, 1, NULL, NULL, NULL, NULL, '', NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtAnelloRx2', NULL, 48, 16, 1, NULL, NULL, NULL, NULL, '', NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtTitoloSms1', NULL, 64, 16, 1, NULL, NULL, NULL, NULL, 'ALLARME', NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtTitoloSms2', NULL, 80, 16, 1, NULL, NULL, NULL, NULL, 'RIPRISTINO', NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtRichCredito', NULL, 96, 16, 1, NULL, NULL, NULL, NULL, '', NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtChiavePerCredito', NULL, 112, 16, 1, NULL, NULL, NULL, NULL, '', NULL, '11', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtTestoPerCredito', NULL, 128, 16, 1, NULL, NULL, NULL, NULL, '', NULL, '11', 0);
INSERT INTO fam_area VALUES (11, 16640, NULL, 0, 1, NULL, 0);

-- Fog generator page (grid 21) at 0x4200, on the models that drive one.
INSERT INTO fam_v VALUES
  ('3|4', NULL, 1000, 0, 0, 'spnTempoSparo1', NULL, 0, 1, 3, NULL, NULL, NULL, '05', NULL, NULL, '21', 0),
  ('3|4', NULL, 1000, 0, 0, 'spnTempoSparo2', NULL, 1, 1, 3, NULL, NULL, NULL, '05', NULL, NULL, '21', 0),
  ('3|4', NULL, 1000, 0, 0, 'spnTempoSparo3', NULL, 2, 1, 3, NULL, NULL, NULL, '05', NULL, NULL, '21', 0),
  ('3|4', NULL, 1000, 0, 0, 'spnTempoPausa1', NULL, 3, 1, 3, NULL, NULL, NULL, '78', NULL, NULL, '21', 0),
  ('3|4', NULL, 1000, 0, 0, 'spnTempoPausa2', NULL, 4, 1, 3, NULL, NULL, NULL, '78', NULL, NULL, '21', 0),
  ('3|4', NULL, 1000, 0, 0, 'spnUscitaFog', NULL, 5, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '21', 0),
  ('3|4', NULL, 1000, 0, 0, 'txtIdNebbiogeno', NULL, 8, 8, 1, NULL, NULL, NULL, NULL, '', NULL, '21', 0);
INSERT INTO fam_area VALUES (21, 16896, NULL, 0, 1, NULL, 0);

-- Time bands (grid 16), 4 records of 8 bytes from 0x4300.
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 2, 0, 0, 'spnOraOn', 'Ora On', 0, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '16', 0),
  ('1|2|3|4', NULL, 3, 0, 0, 'spnMinOn', 'Min On', 1, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '16', 0),
  ('1|2|3|4', NULL, 4, 0, 0, 'spnOraOff', 'Ora Off', 2, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '16', 0),
  ('1|2|3|4', NULL, 5, 0, 0, 'spnMinOff', 'Min Off', 3, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '16', 0),
  ('1|2|3|4', NULL, 6, 0, 0, 'cbxGiorni', 'Giorni', 4, 1, 2, NULL,
   '---|lun|mar|mer|gio|ven|sab|dom|---|lun/ven|lun/sab|lun/dom|sab/dom',
   '---|Mon|Tue|Wed|Thu|Fri|Sat|Sun|---|Mon-Fri|Mon-Sat|Mon-Sun|Sat-Sun', '00', NULL, NULL, '16', 0),
  ('1|2|3|4', NULL, 7, 0, 0, 'cbxAzione', 'Azione', 5, 1, 2, NULL, 'Null|On|Off|All', 'Null|On|Off|All', '00', NULL, NULL, '16', 0);
INSERT INTO fam_area VALUES (16, 17152, NULL, 8, 4, NULL, 0);

-- Timer programmer (grid 15), 8 records of 16 bytes from 0x4340: days, hour, minute, the
-- action at byte 5, then either an output (byte 6) or a program mask (bytes 8..11).
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 2, 0, 0, 'cbxGiorni', 'Giorni', 0, 1, 2, NULL,
   '---|lun|mar|mer|gio|ven|sab|dom|---|lun/ven|lun/sab|lun/dom|sab/dom',
   '---|Mon|Tue|Wed|Thu|Fri|Sat|Sun|---|Mon-Fri|Mon-Sat|Mon-Sun|Sat-Sun', '00', NULL, NULL, '15', 0),
  ('1|2|3|4', NULL, 3, 0, 0, 'spnOra', 'Ora', 1, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '15', 0),
  ('1|2|3|4', NULL, 4, 0, 0, 'spnMin', 'Min', 2, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '15', 0),
  ('1|2|3|4', NULL, 5, 0, 0, 'cbxAzione', 'Azione', 5, 1, 2, NULL, 'Null|Prog.On|Prog.Off|Usc.On|Usc.Off|Usc.Tempo',
   'Null|Prog.On|Prog.Off|Usc.On|Usc.Off|Usc.Tempo', '00', NULL, NULL, '15', 0),
  ('1|2|3|4', NULL, 6, 7, 0, 'spnUscita', 'Uscita', 6, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '15', 0),
  ('1|2|3|4', NULL, 7, 7, 0, 'grpProgrammi', 'Programmi', 8, 4, 4, 'prog_orario_prgs', NULL, NULL, '00000000', NULL, NULL, '15', 0);
INSERT INTO fam_area VALUES (15, 17216, NULL, 16, 8, NULL, 0);

-- Codes (grid 8): 7 records of 8 bytes from 0x4600, one digit per byte and 0xFF after the
-- last. Record 2 is the technician code (pwd_tec_addr), records 6 and 7 the vigilance codes.
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 3, 4, 0, 'txtCodice', 'Codice', 0, 8, 10, NULL, NULL, NULL, 'FFFFFFFFFFFFFFFF', NULL, NULL, '08', 0);
INSERT INTO fam_area VALUES (8, 17920, NULL, 8, 7, NULL, 0);
-- Factory codes: master 123456, technician 000000 (written over the empty codes above).
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 1000, 0, 0, NULL, NULL, 0, 8, 11, NULL, NULL, NULL, '010203040506FFFF', NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 1000, 0, 0, NULL, NULL, 8, 8, 11, NULL, NULL, NULL, '000000000000FFFF', NULL, NULL, NULL, 0);
INSERT INTO fam_area VALUES (0, 17920, NULL, 0, 1, NULL, 0);

-- Phone book (grid 12) from rubr_start_addr, 48 bytes per number: name (24), number (24).
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 3, 0, 0, 'txtUtente', 'Nome', 0, 24, 1, NULL, NULL, NULL, NULL, '', NULL, '12', 0),
  ('1|2|3|4', NULL, 4, 0, 0, 'txtNumero', 'Telefono', 24, 24, 1, NULL,
   'Vigilanza 1|Vigilanza 2|Installatore|Utente 1|Utente 2|Utente 3|Utente 4|Utente 5|Utente 6|Utente 7|Utente 8|Utente 9|Utente 10|Utente 11|Utente 12|Utente 13|Utente 14|Utente 15|Utente 16',
   'Vigilance 1|Vigilance 2|Installer|User 1|User 2|User 3|User 4|User 5|User 6|User 7|User 8|User 9|User 10|User 11|User 12|User 13|User 14|User 15|User 16',
   NULL, '', 'NUMERI_TELEFONICI', '12', 0);
INSERT INTO fam_area VALUES (12, 0, 'rubr', 48, 0, 'rubrica', 0);

-- Scenarios (grid 22), 16 bytes each from 0x4E80: the scenario's name.
INSERT INTO fam_v VALUES
  ('2|3|4', NULL, 2, 0, 0, 'txtTestoScenario', 'Descrizione', 0, 16, 1, NULL, NULL, NULL, NULL, 'Scenario %02d', NULL, '22', 0);
UPDATE fam_v SET only_models = '05|06|08|09|10|11|12';
INSERT INTO fam_area VALUES (22, 20096, NULL, 16, 0, 'num_scenari', 1);

-- Programs (grid 23), 32 bytes each from 57344: name (16), scenario run when disarmed and when
-- armed.
INSERT INTO fam_v VALUES
  ('2|3|4', NULL, 2, 0, 0, 'txtTestoProgramma', 'Descrizione', 0, 16, 1, NULL, NULL, NULL, NULL, 'Programma %02d', NULL, '23', 0),
  ('2|3|4', NULL, 3, 0, 0, 'spnScenario_Off', 'Scen. OFF', 16, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '23', 0),
  ('2|3|4', NULL, 4, 0, 0, 'spnScenario_On', 'Scen. ON', 17, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '23', 0);
INSERT INTO fam_area VALUES (23, 57344, NULL, 32, 0, 'num_programmi', 0);

-- Network, cloud and vigilance page (grid 19) at 0x7000.
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxCloudVettore', NULL, 0, 1, 2, NULL, 'Null|Ethernet|Gprs|Eth+Gprs', 'Null|Ethernet|Gprs|Eth+Gprs', '00', NULL, NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnCloudRefresh', NULL, 1, 1, 3, NULL, NULL, NULL, '3C', NULL, NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxStatoRegistrazioneCloud', NULL, 2, 1, 2, NULL, 'NO|Registrato', 'NO|Registered', '00', NULL, NULL, '19', 1),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxAbil_DHCP', NULL, 3, 1, 2, NULL, 'NO|SI', 'NO|YES', '01', NULL, NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxAbilWifi', NULL, 4, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxModoAP', NULL, 5, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxVettoreVigilanza', NULL, 6, 1, 2, NULL, 'Off|Eth|Gprs|Eth+Gprs', 'Off|Eth|Gprs|Eth+Gprs', '00', NULL, NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxAbilVigilanza', NULL, 7, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'spnKoVigilanza', NULL, 8, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxProtocollo_vigi_uno', NULL, 9, 1, 2, NULL, 'Null|Tarvek|Contact ID SIA DC-09', 'Null|Tarvek|Contact ID SIA DC-09', '00', NULL, NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxProtocollo_vigi_due', NULL, 10, 1, 2, NULL, 'Null|Tarvek|Contact ID SIA DC-09', 'Null|Tarvek|Contact ID SIA DC-09', '00', NULL, NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxSIA_Timestamp', NULL, 11, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtIpAddr', NULL, 16, 16, 1, NULL, NULL, NULL, NULL, '192.168.1.100', 'IP_ADDRESS_ETH_TESTUALE', '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtNetmask', NULL, 32, 16, 1, NULL, NULL, NULL, NULL, '255.255.255.0', NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtGateway', NULL, 48, 16, 1, NULL, NULL, NULL, NULL, '192.168.1.1', NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtPort', NULL, 64, 8, 1, NULL, NULL, NULL, NULL, '10001', 'IP_PORT_ETH_TESTUALE', '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtWebserverport', NULL, 72, 8, 1, NULL, NULL, NULL, NULL, '80', NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtMacAddr', NULL, 80, 6, 8, NULL, NULL, NULL, '020000000000', NULL, NULL, '19', 1),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtIMEI', NULL, 88, 16, 11, NULL, NULL, NULL, 'FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF', NULL, NULL, '19', 1),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtRemoteIp', NULL, 112, 16, 1, NULL, NULL, NULL, NULL, '', 'RemoteIp', '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtRemotePort', NULL, 128, 8, 1, NULL, NULL, NULL, NULL, '10001', 'RemotePort', '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtApn_Gprs', NULL, 144, 24, 1, NULL, NULL, NULL, NULL, '', NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtCloudIndirizzo', NULL, 176, 32, 1, NULL, NULL, NULL, NULL, 'cloud.trevolan.invalid', 'CLOUD_INDIRIZZO', '19', 1),
  ('1|2|3|4', NULL, 1000, 0, 0, NULL, NULL, 208, 8, 1, NULL, NULL, NULL, NULL, '5000', 'CLOUD_PORT', '19', 1),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtCloudAlphacode', NULL, 216, 8, 1, NULL, NULL, NULL, NULL, '', 'CLOUD_ALPHACODE', '19', 1),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtCloudDns', NULL, 224, 32, 1, NULL, NULL, NULL, NULL, '', NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 5, 0, 'txtCloudUserid', NULL, 256, 32, 1, NULL, NULL, NULL, NULL, 'factory@cloud.trevolan.invalid', 'CLOUD_USERID', '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtCloudPassword', NULL, 288, 16, 1, NULL, NULL, NULL, NULL, '', 'CLOUD_PASSWORD', '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtSSID', NULL, 304, 32, 1, NULL, NULL, NULL, NULL, '', NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtPwdWifi', NULL, 336, 30, 1, NULL, NULL, NULL, NULL, '', NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtIpVigilanzaUno', NULL, 368, 32, 1, NULL, NULL, NULL, NULL, '', NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtIpVigilanzaDue', NULL, 400, 32, 1, NULL, NULL, NULL, NULL, '', NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtPortVigilanzaUno', NULL, 432, 8, 1, NULL, NULL, NULL, NULL, '', NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtPortVigilanzaDue', NULL, 440, 8, 1, NULL, NULL, NULL, NULL, '', NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtSIA_receiver_number', NULL, 448, 8, 1, NULL, NULL, NULL, NULL, '', NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtSIA_line_number', NULL, 456, 8, 1, NULL, NULL, NULL, NULL, '', NULL, '19', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtSIA_account_number', NULL, 464, 8, 1, NULL, NULL, NULL, NULL, '', NULL, '19', 0);
INSERT INTO fam_area VALUES (19, 28672, NULL, 0, 1, NULL, 0);

-- Event history (grid 17). The index cell holds the slot (from 1) of the newest record; the
-- records are 16-byte slots from stor_start: a 5-byte date stamp, then event code and the
-- two detail bytes. INDICE_STORICO is the same index cell looked up by name. The records step
-- back by 16 bytes: the history receive reads from the newest slot towards older ones and wraps
-- from the first slot to the last.
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 2, 0, 0, NULL, 'Indice', 1008, 2, 6, NULL, NULL, NULL, '0001', NULL, '*****Indice Storico*****', '17', 1);
INSERT INTO fam_area VALUES (17, 16384, NULL, 0, 1, NULL, 0);
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 1000, 0, 0, NULL, NULL, 1008, 2, 6, NULL, NULL, NULL, NULL, NULL, 'INDICE_STORICO', NULL, 1);
INSERT INTO fam_area VALUES (0, 16384, NULL, 0, 1, NULL, 0);
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 0, 0, 0, NULL, 'Data', 0, 5, 13, NULL, NULL, NULL, '0000010100', NULL, 'STORICO_DATA_ORA', '17', 1),
  ('1|2|3|4', NULL, 1, 0, 0, NULL, 'Evento', 5, 3, 10, NULL, NULL, NULL, '000000', NULL, 'STORICO_EVENTO', '17', 1);
INSERT INTO fam_area VALUES (17, 0, 'stor', -16, 0, 'stor_slots', 0);

-- Event associations (grid 14), 8 bytes per event from 0x4400: voice message, then the voice,
-- SMS and tone/vigilance number masks.
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 3, 0, 0, 'cbxNrMsg', 'Messaggio', 0, 1, 2, NULL,
   'Nessuno|Messaggio 1|Messaggio 2|Messaggio 3|Messaggio 4|Messaggio 5|Messaggio 6|Messaggio 7|Messaggio 8',
   'None|Message 1|Message 2|Message 3|Message 4|Message 5|Message 6|Message 7|Message 8', '00', NULL, NULL, '14', 0),
  ('1|2|3|4', NULL, 4, 0, 0, 'grpNumeriFonia', 'Fonia', 2, 2, 4, 'num_fonia', NULL, NULL, '0100', NULL, NULL, '14', 0),
  ('1|2|3|4', NULL, 5, 0, 0, 'grpNumeriSms', 'SMS', 4, 2, 4, 'num_sms', NULL, NULL, '0100', NULL, NULL, '14', 0),
  ('1|2|3|4', NULL, 6, 0, 0, 'grpNumeriDtmf', 'DTMF/Vig.', 6, 2, 4, 'num_dtmf_vig', NULL, NULL, '0000', NULL, NULL, '14', 0);
INSERT INTO fam_area VALUES (14, 17408, NULL, 8, 0, 'num_asseventi', 1);
