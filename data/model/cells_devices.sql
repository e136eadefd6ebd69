-- Outputs, bus peripherals, keypads, activators, keys, remote controls.

-- Outputs page (grid 5). Output n has a 64-byte record at base_address_uscite + 64 * (n - 1):
--   0 name (16), 16 type, 17 followed input, 18 alarm time, 19 delay, 20 option bits
--   (0 24 h, 1 negated, 2 AND), 21 self-bypass, 22 echo, then the program and scenario masks:
--   23..24 and 25..26 on generations 1 and 2 (the record's first 27 bytes, the part that model 6
--   keeps at 0x8000), 24..27 and 28..31 on generations 3 and 4.
-- Generations 1 and 2 describe the outputs at 0x4800 (model 6 moves them to 0x8000).
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 3, 0, 0, 'txtTestoUscita', 'Testo', 0, 16, 1, NULL, NULL, NULL, NULL, 'Uscita %02d', NULL, '05', 0),
  ('1|2|3|4', NULL, 4, 0, 0, 'cbxTipo', 'Tipo', 16, 1, 2, NULL,
   'Telecomando|Allarme|Blocco|Monitor|Memoria|Ing.Aperti|24H|Crono|Manutenzione|Guasto|Rapina|Segue Ingresso|Eco|---|Scenario|---|Null',
   'Remote|Alarm|Lock|Monitor|Memory|Open inputs|24H|Chrono|Maintenance|Fault|Hold-up|Follow input|Echo|---|Scenario|---|Null',
   '01', NULL, 'USCITA_TIPO_USCITA', '05', 0),
  ('1|2', NULL, 5, 0, 0, 'grpProgrammi', 'Programmi', 23, 2, 4, 'n_programmi', NULL, NULL, '0100', NULL, NULL, '05', 0),
  ('3|4', NULL, 5, 0, 0, 'grpProgrammi', 'Programmi', 24, 4, 4, 'n_programmi', NULL, NULL, '01000000', NULL, NULL, '05', 0),
  ('1|2|3|4', NULL, 6, 0, 0, 'spnSegIngresso', 'Ing.Ass.', 17, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '05', 0),
  ('1|2|3|4', NULL, 7, 0, 0, 'spnTempoAllarme', 'T.Allarme', 18, 1, 3, NULL, NULL, NULL, 'B4', NULL, NULL, '05', 0),
  ('1|2|3|4', NULL, 8, 0, 0, 'spnTempoRitardo', 'T.Ritardo', 19, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '05', 0),
  ('1|2|3|4', NULL, 9, 2, 0, 'cbx24h', '24h', 20, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '05', 0),
  ('1|2|3|4', NULL, 10, 2, 1, 'cbxPolNegata', 'Pol.Neg.', 20, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '05', 0),
  ('1|2|3|4', NULL, 11, 2, 2, 'cbxAnd', 'AND', 20, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '05', 0),
  ('1|2|3|4', NULL, 12, 0, 0, 'spnAutoesclusione', 'Autoescl.', 21, 1, 3, NULL, NULL, NULL, '03', NULL, NULL, '05', 0),
  ('1|2|3|4', NULL, 13, 0, 0, 'spnEco', 'Eco', 22, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '05', 0),
  ('1|2', NULL, 14, 0, 0, 'grpScenari', 'Scenari', 25, 2, 4, 'num_scenari', NULL, NULL, '0000', NULL, NULL, '05', 0),
  ('3|4', NULL, 14, 0, 0, 'grpScenari', 'Scenari', 28, 4, 4, 'num_scenari', NULL, NULL, '00000000', NULL, NULL, '05', 0);
INSERT INTO fam_area VALUES (5, 0, 'uscite', 64, 0, 'num_uscite', 1);

-- The four pages of bus devices on two channels (peripherals, output peripherals, activators,
-- LCD keypads) number channel B's devices from item 65: each area holds 64 rows and then
-- channel B's rows (rows_src *_slots), in the free memory after the program names.

-- Input/output peripherals (grid 6): 8 bytes each from 0xE400: outputs bound to U1..U5 and
-- UBL, then option bits (0 mains, 1 battery, 2 fault, 3 radio send, 4 negative reference).
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 2, 0, 0, 'spnU1', 'U1', 0, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '06', 0),
  ('1|2|3|4', NULL, 3, 0, 0, 'spnU2', 'U2', 1, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '06', 0),
  ('1|2|3|4', NULL, 4, 0, 0, 'spnU3', 'U3', 2, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '06', 0),
  ('1|2|3|4', NULL, 5, 0, 0, 'spnU4', 'U4', 3, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '06', 0),
  ('1|2|3|4', NULL, 6, 0, 0, 'spnU5', 'U5', 4, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '06', 0),
  ('1|2|3|4', NULL, 7, 0, 0, 'spnUBL', 'UBL', 5, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '06', 0),
  ('1|2|3|4', NULL, 8, 2, 0, 'cbxRete', 'Rete', 6, 1, 3, NULL, NULL, NULL, '07', NULL, NULL, '06', 0),
  ('1|2|3|4', NULL, 9, 2, 1, 'cbxBatteria', 'Batteria', 6, 1, 3, NULL, NULL, NULL, '07', NULL, NULL, '06', 0),
  ('1|2|3|4', NULL, 10, 2, 2, 'cbxGuasto', 'Guasto', 6, 1, 3, NULL, NULL, NULL, '07', NULL, NULL, '06', 0),
  ('1|2|3|4', NULL, 11, 2, 3, 'cbxTxRadio', 'Tx Radio', 6, 1, 3, NULL, NULL, NULL, '07', NULL, NULL, '06', 0),
  ('1|2|3|4', NULL, 12, 2, 4, 'cbxRifNegativo', 'Rif.Neg.', 6, 1, 3, NULL, NULL, NULL, '07', NULL, NULL, '06', 0);
INSERT INTO fam_area VALUES (6, 58368, NULL, 8, 0, 'per_slots', 1);

-- Output peripherals (grid 20), 8 bytes each from 0xE640: U1..U5, UBL, two associated inputs.
INSERT INTO fam_v VALUES
  ('2|3|4', NULL, 2, 0, 0, 'spnU1', 'U1', 0, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '20', 0),
  ('2|3|4', NULL, 3, 0, 0, 'spnU2', 'U2', 1, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '20', 0),
  ('2|3|4', NULL, 4, 0, 0, 'spnU3', 'U3', 2, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '20', 0),
  ('2|3|4', NULL, 5, 0, 0, 'spnU4', 'U4', 3, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '20', 0),
  ('2|3|4', NULL, 6, 0, 0, 'spnU5', 'U5', 4, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '20', 0),
  ('2|3|4', NULL, 7, 0, 0, 'spnUBL', 'UBL', 5, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '20', 0),
  ('2|3|4', NULL, 8, 0, 0, 'spnI1', 'I1', 6, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '20', 0),
  ('2|3|4', NULL, 9, 0, 0, 'spnI2', 'I2', 7, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '20', 0);
UPDATE fam_v SET only_models = '06|08|09|10|11|12';
INSERT INTO fam_area VALUES (20, 58944, NULL, 8, 0, 'usc_slots', 1);

-- LCD keypads (grid 18), 16 bytes each from 0xEA00: programs, three outputs, two inputs.
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 2, 0, 0, 'grpProgrammi', 'Programmi', 0, 4, 4, 'n_programmi', NULL, NULL, '01000000', NULL, NULL, '18', 0),
  ('1|2|3|4', NULL, 3, 0, 0, 'spnU1', 'U1', 4, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '18', 0),
  ('1|2|3|4', NULL, 4, 0, 0, 'spnU2', 'U2', 5, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '18', 0),
  ('1|2|3|4', NULL, 5, 0, 0, 'spnU3', 'U3', 6, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '18', 0),
  ('1|2|3|4', NULL, 6, 0, 0, 'spnI1', 'I1', 7, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '18', 0),
  ('1|2|3|4', NULL, 7, 0, 0, 'spnI2', 'I2', 8, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '18', 0);
INSERT INTO fam_area VALUES (18, 59904, NULL, 16, 0, 'tas_slots', 1);

-- Activators (grid 9), 4 bytes each from 0xE860: the programs they arm.
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 2, 0, 0, 'grpProgrammi', 'Programmi', 0, 4, 4, 'n_programmi', NULL, NULL, '01000000', NULL, NULL, '09', 0);
INSERT INTO fam_area VALUES (9, 59488, NULL, 4, 0, 'att_slots', 1);

-- Keys and transponders (grid 7), 32 bytes each from 0x6800: 0 name (16), 16 code (7 digits,
-- 0xFF after the last), 23 time band, 24 option bits (0 transponder, 1 cyclic, 2 sequential,
-- 3 chime, 4 SMS, 5 patrol), 25..28 programs, 29 output, 30 scenario. Generation 1 panels keep
-- bytes 0..28 at 0x5000 (the remapping does that) and only 29 and 30 at 0x6800.
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 2, 0, 0, 'txtTestoCodice', 'Descrizione', 0, 16, 1, NULL, NULL, NULL, NULL, 'Chiave %02d', NULL, '07', 0),
  ('1|2|3|4', NULL, 3, 3, 0, 'cbxTipo', 'Tipo', 24, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '07', 0),
  ('1|2|3|4', NULL, 4, 4, 0, 'txtCodice', 'Codice', 16, 7, 10, NULL, NULL, NULL, 'FFFFFFFFFFFFFF', NULL, NULL, '07', 0),
  ('1|2|3|4', NULL, 5, 0, 0, 'spnFascia', 'Fascia', 23, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '07', 0),
  ('1|2|3|4', NULL, 6, 0, 0, 'grpProgrammi', 'Programmi', 25, 4, 4, 'n_programmi', NULL, NULL, '01000000', NULL, NULL, '07', 0),
  ('1|2|3|4', NULL, 7, 2, 1, 'cbxCiclico', 'Ciclico', 24, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '07', 0),
  ('1|2|3|4', NULL, 8, 2, 5, 'cbxRonda', 'Ronda', 24, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '07', 0),
  ('1|2|3|4', NULL, 9, 2, 3, 'cbxGong', 'Gong', 24, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '07', 0),
  ('1|2|3|4', NULL, 10, 2, 4, 'cbxSms', 'SMS', 24, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '07', 0),
  ('1|2|3|4', NULL, 11, 2, 2, 'cbxSequenziale', 'Sequenz.', 24, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '07', 0),
  ('1|2|3|4', NULL, 12, 0, 0, 'spnChiaveUscita', 'Uscita', 29, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '07', 0),
  ('1|2|3|4', NULL, 13, 0, 0, 'spnChiaveScenario', 'Scenario', 30, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '07', 0);
INSERT INTO fam_area VALUES (7, 26624, NULL, 32, 0, 'num_chiavi', 1);

-- Remote controls (grid 10), 16 records of 128 bytes from 0x6000: 0 radio code (8), 8 name
-- (16), 24 time band, 25 option bits (0 chime, 1 SMS), then per button b (1..8) 8 bytes from
-- 32 + 8 (b - 1): programs (4), input, output, mode.
INSERT INTO fam_v VALUES
  ('1|2|3|4', NULL, 2, 0, 0, 'txtTestoTelecomando', 'Descrizione', 8, 16, 1, NULL, NULL, NULL, NULL, 'Telecomando %02d', NULL, '10', 0),
  ('1|2|3|4', NULL, 3, 0, 0, 'txtCodiceRadio', 'Cod. Radio', 0, 8, 8, NULL, NULL, NULL, 'FFFFFFFFFFFFFFFF', NULL, NULL, '10', 0),
  ('1|2|3|4', NULL, 4, 0, 0, 'spnFascia', 'Fascia', 24, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '10', 0),
  ('1|2|3|4', NULL, 5, 2, 0, 'cbxGong', 'Gong', 25, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '10', 0),
  ('1|2|3|4', NULL, 6, 2, 1, 'cbxSms', 'SMS', 25, 1, 3, NULL, NULL, NULL, '00', NULL, NULL, '10', 0);
WITH RECURSIVE b(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM b WHERE n < 8)
INSERT INTO fam_v
  SELECT '1|2|3|4', NULL, 1000, 0, 0, 'grpProgrammi_P' || n, NULL, 24 + 8 * n, 4, 4, 'n_programmi', NULL, NULL,
         '00000000', NULL, NULL, '10', 0 FROM b
  UNION ALL SELECT '1|2|3|4', NULL, 1000, 0, 0, 'spnInP' || n, NULL, 28 + 8 * n, 1, 3, NULL, NULL, NULL,
         '00', NULL, NULL, '10', 0 FROM b
  UNION ALL SELECT '1|2|3|4', NULL, 1000, 0, 0, 'spnOutP' || n, NULL, 29 + 8 * n, 1, 3, NULL, NULL, NULL,
         '00', NULL, NULL, '10', 0 FROM b
  UNION ALL SELECT '1|2|3|4', NULL, 6 + n, 0, 0, 'cbxModoP' || n, 'P' || n, 30 + 8 * n, 1, 2, NULL,
         'Off|On|On/Off|Ciclo|Ruota', 'Off|On|On/Off|Cycle|Rotate', '00', NULL, NULL, '10', 0 FROM b;
INSERT INTO fam_area VALUES (10, 24576, NULL, 128, 16, NULL, 1);
