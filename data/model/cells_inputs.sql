-- Input cells. Every input n (from 1) has a 128-byte record at 128 * (n - 1):
--   0 name, 16 activation text, 32 deactivation text (16 each), 48 state, 49 annulled flag,
--   50 function, 51 line mode, 52 delay unit, 53 delay, 54 echo, 55 self-bypass count,
--   56 filter time, 57 option bits (0 chime, 1 delayed restore, 2 24 h, 3 send restore,
--   4 auto reset, 5 impulse key), 58 emulated key, 59 connection (generation 2), 60 send state,
--   61 life signal, 62..65 programs, 66..73 radio code (generation 2), 74 voice message,
--   76..77 voice numbers, 78..79 SMS numbers, 80..81 tone/vigilance numbers.
-- The technical inputs use the same records from 30720 (input numbers 241 on).

-- Wired inputs page (grid 1). Its rows also carry the radio page's transfers: one stretch of
-- memory is described for transfer once.
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 2, 0, 0, 'txtTestoIngresso', 'Descrizione', 0, 16, 1, NULL, NULL, NULL, NULL, 'Ingresso %02d', NULL, '02|03', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtTestoAttivazione', NULL, 16, 16, 1, NULL, NULL, NULL, NULL, '', NULL, '02|03', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtTestoDisattivazione', NULL, 32, 16, 1, NULL, NULL, NULL, NULL, '', NULL, '02|03', 0),
  ('1|2|3|4', NULL, 3, 0, 0, 'cbxStato', 'Stato', 48, 1, 2, NULL, 'Incluso|Escluso', 'Included|Bypassed', '00', NULL, NULL, '02|03', 0),
  ('1|2|3|4', NULL, 1000, 1, 0, 'cbxStato', NULL, 49, 1, 2, NULL, 'NO|Annullato', 'NO|Annulled', '00', NULL, NULL, '02|03', 0),
  ('2', NULL, 4, 0, 0, 'cbxTipoSensore', 'Conn.', 59, 1, 2, NULL, 'Filare|Radio', 'Wired|Radio', '00', NULL, NULL, '02|03', 0),
  ('1|2|3|4', NULL, 5, 0, 0, 'cbxTipo', 'Tipo', 50, 1, 2, NULL, 'Furto|Chiave|Rapina/Tecnico', 'Intrusion|Key|Hold-up/Technical', '00', NULL, 'INGRESSO_FUNZIONE_INGRESSO', '02|03', 0),
  ('1|2|3|4', NULL, 6, 0, 0, 'cbxModalita', 'Modalità', 51, 1, 2, NULL, 'N/C|D/Bil.', 'N/C|D/Bal.', '01', NULL, NULL, '02|03', 0),
  ('1|2|3|4', NULL, 7, 0, 0, 'spnTempoRitardo', 'Ritardo', 53, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '02|03', 0),
  ('1|2|3|4', NULL, 8, 0, 0, 'cbxModoTempoRitardo', 'Unità', 52, 1, 2, NULL, 'Secondi|Minuti', 'Seconds|Minutes', '00', NULL, NULL, '02|03', 0),
  ('1|2|3|4', NULL, 9, 0, 0, 'spnEco', 'Eco', 54, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '02|03', 0),
  ('1|2|3|4', NULL, 10, 0, 0, 'spnAutoesclusione', 'Autoescl.', 55, 1, 3, NULL, NULL, NULL, '03', NULL, NULL, '02|03', 0),
  ('1|2|3|4', NULL, 11, 0, 0, 'spnTempoFiltro', 'Filtro', 56, 1, 3, NULL, NULL, NULL, '03', NULL, NULL, '02|03', 0),
  ('1|2|3|4', NULL, 12, 2, 0, 'cbxGong', 'Gong', 57, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '02|03', 0),
  ('1|2|3|4', NULL, 13, 2, 1, 'cbxRicRit', 'Ric.Rit.', 57, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '02|03', 0),
  ('1|2|3|4', NULL, 14, 2, 2, 'cbx24h', '24h', 57, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '02|03', 0),
  ('1|2|3|4', NULL, 15, 2, 3, 'cbxTxRipristino', 'Tx Ripr.', 57, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '02|03', 0),
  ('1|2|3|4', NULL, 16, 2, 4, 'cbxAutoreset', 'Autoreset', 57, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '02|03', 0),
  ('1|2|3|4', NULL, 17, 2, 5, 'cbxChiaveImpulsiva', 'Ch.Imp.', 57, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '02|03', 0),
  ('1|2|3|4', NULL, 18, 0, 0, 'spnChiaveEmulata', 'Ch.Emul.', 58, 1, 3, NULL, NULL, NULL, '01', NULL, NULL, '02|03', 0),
  ('1|2|3|4', NULL, 19, 0, 0, 'grpProgrammi', 'Programmi', 62, 4, 4, 'n_programmi', NULL, NULL, '01000000', NULL, NULL, '02|03', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxTxStato', NULL, 60, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '02|03', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'cbxRxPrVita', NULL, 61, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '02|03', 0),
  -- generation 2 keeps the radio code in the record; it travels only with the radio codes
  ('2', NULL, 20, 0, 0, 'txtCodiceRadio', 'Cod. Radio', 66, 8, 8, NULL, NULL, NULL, 'FFFFFFFFFFFFFFFF', NULL, NULL, NULL, 0);
INSERT INTO fam_area VALUES (1, 0, NULL, 128, 0, 'num_ingressi', 1);

-- Radio inputs page (grid 4): the same records shown for the radio inputs, the per-radio-input
-- block (16 bytes per radio input, counted from start_IngRadio) and the radio code.
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 2, 0, 0, 'txtTestoIngresso', 'Descrizione', 0, 16, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtTestoAttivazione', NULL, 16, 16, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtTestoDisattivazione', NULL, 32, 16, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 3, 0, 0, 'cbxStato', 'Stato', 48, 1, 2, NULL, 'Incluso|Escluso', 'Included|Bypassed', NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 1000, 1, 0, 'cbxStato', NULL, 49, 1, 2, NULL, 'NO|Annullato', 'NO|Annulled', NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 4, 0, 0, 'cbxTipo', 'Tipo', 50, 1, 2, NULL, 'Furto|Chiave|Rapina/Tecnico', 'Intrusion|Key|Hold-up/Technical', NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 5, 0, 0, 'cbxModalita', 'Modalità', 51, 1, 2, NULL, 'N/C|D/Bil.', 'N/C|D/Bal.', NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 6, 0, 0, 'spnTempoRitardo', 'Ritardo', 53, 1, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 7, 0, 0, 'cbxModoTempoRitardo', 'Unità', 52, 1, 2, NULL, 'Secondi|Minuti', 'Seconds|Minutes', NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 8, 0, 0, 'spnEco', 'Eco', 54, 1, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 9, 0, 0, 'spnAutoesclusione', 'Autoescl.', 55, 1, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 10, 0, 0, 'spnTempoFiltro', 'Filtro', 56, 1, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 11, 2, 0, 'cbxGong', 'Gong', 57, 1, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 12, 2, 1, 'cbxRicRit', 'Ric.Rit.', 57, 1, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 13, 2, 2, 'cbx24h', '24h', 57, 1, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 14, 2, 3, 'cbxTxRipristino', 'Tx Ripr.', 57, 1, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 15, 2, 4, 'cbxAutoreset', 'Autoreset', 57, 1, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 16, 2, 5, 'cbxChiaveImpulsiva', 'Ch.Imp.', 57, 1, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 17, 0, 0, 'spnChiaveEmulata', 'Ch.Emul.', 58, 1, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 18, 0, 0, 'grpProgrammi', 'Programmi', 62, 4, 4, 'n_programmi', NULL, NULL, NULL, NULL, NULL, NULL, 0),
  ('2', NULL, 21, 0, 0, 'txtCodiceRadio', 'Cod. Radio', 66, 8, 8, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0);
INSERT INTO fam_area VALUES (4, 0, NULL, 128, 0, 'num_ingressi', 1);

-- Radio-input records, 16 bytes each, in the radio-record area from 0xF000: input n at
-- 0xF000 + 16 * (n - 9), for every input from 9 (an input of a disabled expansion slot may be a
-- radio input) to num_ingressi. The page and the page-03 transfers count these rows from
-- start_IngRadio, so the cells' base is the record of start_IngRadio (base_src 'radio') and
-- their num_ingressi rows reach the last input; a whole-panel transfer reads num_ingressi rows
-- from that base, which the area also holds (see README.md).
INSERT INTO fam_v VALUES
  ('1', NULL, 19, 0, 0, 'cbxTxStato', 'Tx Stato', 0, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '03', 0),
  ('1', NULL, 20, 0, 0, 'cbxRxPrVita', 'Pres.Vita', 1, 1, 2, NULL, 'NO|SI', 'NO|YES', '01', NULL, NULL, '03', 0),
  ('1', NULL, 1000, 0, 0, NULL, NULL, 2, 14, 10, NULL, NULL, NULL, '0000000000000000000000000000', NULL, NULL, '03', 0);
INSERT INTO fam_area VALUES (4, 0, 'radio', 16, 0, 'num_ingressi', 1);
INSERT INTO fam_v VALUES
  ('2|3|4', NULL, 19, 0, 0, 'cbxTxStato', 'Tx Stato', 0, 1, 2, NULL, 'NO|SI', 'NO|YES', '00', NULL, NULL, '03', 0),
  ('2|3|4', NULL, 20, 0, 0, 'cbxRxPrVita', 'Pres.Vita', 1, 1, 2, NULL, 'NO|SI', 'NO|YES', '01', NULL, NULL, '03', 0);
INSERT INTO fam_area VALUES (4, 0, 'radio', 16, 0, 'num_ingressi', 1);

-- Radio codes of generations 1, 3 and 4: 8 bytes per input from 0x5500. On generation 1 they
-- travel only when the radio codes are asked for (selected by their base address).
INSERT INTO fam_v VALUES
  ('1', NULL, 21, 0, 0, 'txtCodiceRadio', 'Cod. Radio', 0, 8, 8, NULL, NULL, NULL, 'FFFFFFFFFFFFFFFF', NULL, NULL, NULL, 0),
  ('3|4', NULL, 21, 0, 0, 'txtCodiceRadio', 'Cod. Radio', 0, 8, 8, NULL, NULL, NULL, 'FFFFFFFFFFFFFFFF', NULL, NULL, '03', 0);
INSERT INTO fam_area VALUES (4, 21760, NULL, 8, 0, 'num_ingressi', 0);

-- Technical inputs page (grid 3): records from 30720, shown numbered from 1.
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 2, 0, 0, 'txtTestoIngresso', 'Descrizione', 0, 16, 1, NULL, NULL, NULL, NULL, 'Tecnico %02d', NULL, '04', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtTestoAttivazione', NULL, 16, 16, 1, NULL, NULL, NULL, NULL, '', NULL, '04', 0),
  ('1|2|3|4', NULL, 1000, 0, 0, 'txtTestoDisattivazione', NULL, 32, 16, 1, NULL, NULL, NULL, NULL, '', NULL, '04', 0),
  ('1|2|3|4', NULL, 3, 0, 0, 'cbxStato', 'Stato', 48, 1, 2, NULL, 'Incluso|Escluso', 'Included|Bypassed', '00', NULL, NULL, '04', 0),
  ('1|2|3|4', NULL, 1000, 1, 0, 'cbxStato', NULL, 49, 1, 2, NULL, 'NO|Annullato', 'NO|Annulled', '00', NULL, NULL, '04', 0),
  ('1|2|3|4', NULL, 4, 0, 0, 'cbxTipo', 'Tipo', 50, 1, 2, NULL, 'Furto|Chiave|Rapina/Tecnico', 'Intrusion|Key|Hold-up/Technical', '02', NULL, NULL, '04', 0),
  ('1|2|3|4', NULL, 5, 0, 0, 'cbxModalita', 'Modalità', 51, 1, 2, NULL, 'N/C|D/Bil.', 'N/C|D/Bal.', '00', NULL, NULL, '04', 0),
  ('1|2|3|4', NULL, 6, 0, 0, 'spnTempoRitardo', 'Ritardo', 53, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '04', 0),
  ('1|2|3|4', NULL, 7, 0, 0, 'spnTempoFiltro', 'Filtro', 56, 1, 3, NULL, NULL, NULL, '03', NULL, NULL, '04', 0),
  ('1|2|3|4', NULL, 8, 2, 2, 'cbx24h', '24h', 57, 1, 3, NULL, NULL, NULL, '04', NULL, NULL, '04', 0),
  ('1|2|3|4', NULL, 9, 0, 0, 'grpProgrammi', 'Programmi', 62, 4, 4, 'n_programmi', NULL, NULL, '01000000', NULL, NULL, '04', 0),
  -- the association bytes of the technical inputs; the associations page reaches them as its
  -- items 241 ... through its own rows, so a selection there sends no second, shifted copy
  ('1|2|3|4', NULL, 1000, 0, 0, NULL, NULL, 74, 8, 10, NULL, NULL, NULL, '0000010001000000', NULL, NULL, '04', 0);
INSERT INTO fam_area VALUES (3, 30720, NULL, 128, 0, 'num_ing_tec', 0);

-- Input associations page (grid 13): which numbers are called or messaged for each input.
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 2, 0, 0, NULL, 'Descrizione', 0, 16, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0),
  ('1|2|3|4', NULL, 3, 0, 0, 'cbxNrMsg', 'Messaggio', 74, 1, 2, NULL,
   'Nessuno|Messaggio 1|Messaggio 2|Messaggio 3|Messaggio 4|Messaggio 5|Messaggio 6|Messaggio 7|Messaggio 8',
   'None|Message 1|Message 2|Message 3|Message 4|Message 5|Message 6|Message 7|Message 8',
   '00', NULL, 'INGRESSO_MESSAGGIO_COMBI', '13', 0),
  ('1|2|3|4', NULL, 4, 0, 0, 'grpNumeriFonia', 'Fonia', 76, 2, 4, 'num_fonia', NULL, NULL, '0100', NULL, NULL, '13', 0),
  ('1|2|3|4', NULL, 5, 0, 0, 'grpNumeriSms', 'SMS', 78, 2, 4, 'num_sms', NULL, NULL, '0100', NULL, NULL, '13', 0),
  ('1|2|3|4', NULL, 6, 0, 0, 'grpNumeriDtmf', 'DTMF/Vig.', 80, 2, 4, 'num_dtmf_vig', NULL, NULL, '0000', NULL, NULL, '13', 0);
INSERT INTO fam_area VALUES (13, 0, NULL, 128, 0, 'num_ingressi', 1);
