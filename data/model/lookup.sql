-- Lookup tables of the panel family (models, link profiles, speed limits, access points,
-- history texts, automatic selections).
--
-- Lists of model ids (central_ids) hold two-digit tokens separated by "|" ("01|03|04|07"): a
-- separator sits between any two tokens, so LIKE '%NN%' can only match a whole token.

-- Link profiles. Short layout (ids 1, 2): 8-byte request header, answer = F0, count byte, packed
-- data, one-byte checksum, F7. Long layout (ids 3, 4): 10-byte header repeated in the answer
-- after F0, three-byte checksum.
INSERT INTO conndata(id, descr, data_size, header_read_size, footer_read_size, request_lenght, preambolo_size, coda_size) VALUES
  (1, '32', 32, 2, 2, 8, 2, 2),
  (2, '43', 43, 2, 2, 8, 2, 2),
  (3, '670 (solo GPRS)', 670, 11, 4, 10, 2, 4),
  (4, '1024 (solo Corvia 2.0)', 1024, 11, 4, 10, 2, 4);

-- The family. Generation 1: HID panels with the key records at 0x5000 and the radio codes at
-- 0x5500; generation 2: the radio code inside each input record and outputs at 0x4800 (model 6
-- keeps 120 of them at 0x8000); generations 3 and 4: more inputs, outputs at 0x8000, up to 32
-- programs. data/model/README.md describes the memory map.
INSERT INTO centrals(id, nome, gen, vid, pid, usb_type,
  n_espansioni, num_periferici, per_cha, esp_start, usc_perif, usc_cha, n_tastierelcd, tas_cha,
  num_attivatori, att_cha, n_programmi, offset_espFilari, start_IngRadio,
  num_passwords, ref_passwords, base_address_uscite, num_uscite, num_ingressi, num_chiavi,
  num_assingressi, num_asseventi, num_fasceorarie, num_scenari, num_programmi, prog_orario_prgs,
  rowstart_ing_tec, num_ing_tec, num_fonia, num_sms, num_dtmf, num_vigilanza,
  stor_start, stor_end, pwd_tec_addr, gsm_addr, rubr_start_addr, rubr_end_addr, colidx_stato,
  img_icon, espansioni_attive, default_exp) VALUES
  ( 1, 'Tessa80',      1, 8263,   785, 1,   7,  8, 4, 1, 0, 0,  4, 0, 16, 8,  8,  -8, 65,
    4, 'MASTER|TECNICO|PERIFERICA|VIGILANZA', 18432,   8,  80, 32,  80, 16, 4,  0,  8, 8,
      1,  8, 8, 8, 4, 0, 40960, 49152, 17928, 16640, 23424, 24336, 3,
    'tessa80.png', '01|02|03|04|05|06|07', '0|0|0|0|0|0|0|'),
  ( 2, 'Corvia',       2, 8263,    10, 1,   8,  8, 4, 1, 0, 0,  8, 4, 16, 8,  8, -16, 33,
    6, 'MASTER|TECNICO|UTENTE 1|UTENTE 2|VIGILANZA 1|VIGILANZA 2', 18432,  16,  64, 32,  72, 16, 4,  0,  8, 8,
      1,  8, 8, 8, 4, 0, 40960, 49152, 17928, 16640, 23424, 24336, 3,
    'corvia.png', '01|02|03|04|05|06|07|08', 'x|x|-1|0|0|0|0|0|'),
  ( 3, 'Tessa5',       1, 8263,   770, 1,   0,  4, 0, 1, 0, 0,  2, 0,  8, 0,  4,  -8,  9,
    6, 'MASTER|TECNICO|UTENTE 1|UTENTE 2|VIGILANZA 1|VIGILANZA 2', 18432,   4,  40,  8,  40, 16, 4,  0,  4, 4,
      1,  8, 4, 4, 4, 0, 40960, 49152, 17928, 16640, 23424, 23952, 3,
    'tessa5.png', '', ''),
  ( 4, 'Tessa8',       1, 8263,   769, 1,   8,  8, 4, 1, 0, 0,  4, 0, 16, 8,  8,  -8, 41,
    4, 'MASTER|TECNICO|PERIFERICA|VIGILANZA', 18432,   8,  72, 32,  72, 16, 4,  0,  8, 8,
      1,  8, 8, 8, 4, 0, 40960, 49152, 17928, 16640, 23424, 24336, 3,
    'tessa8.png', '01|02|03|04|05|06|07|08', '-1|-1|-1|-1|0|0|0|0|'),
  ( 5, 'Corvia2',      2, 8263, 22341, 4,   8, 12, 6, 1, 0, 0,  8, 4, 16, 8,  8, -16, 33,
    6, 'MASTER|TECNICO|UTENTE 1|UTENTE 2|VIGILANZA 1|VIGILANZA 2', 18432,  16,  64, 32,  72, 16, 4,  8,  8, 8,
      1,  8, 8, 8, 0, 4, 40960, 49152, 17928, 16640, 23424, 24336, 3,
    'corvia2.png', '01|02|03|04|05|06|07|08', '-1|0|0|0|0|0|0|0|'),
  ( 6, 'Corvia2 120',  2, 8263, 22342, 4,   8, 12, 6, 1, 8, 4,  8, 4, 16, 8,  8, -16, 33,
    6, 'MASTER|TECNICO|UTENTE 1|UTENTE 2|VIGILANZA 1|VIGILANZA 2', 32768, 120,  64, 32,  72, 16, 4,  8,  8, 8,
      1,  8, 8, 8, 0, 4, 40960, 49152, 17928, 16640, 23424, 24336, 3,
    'corvia2_120.png', '01|02|03|04|05|06|07|08', '-1|0|0|0|0|0|0|0|'),
  ( 7, 'Tessa5 Plus',  1, 8263, 22336, 1,   0,  4, 0, 1, 0, 0,  2, 0,  8, 0,  8,  -8,  9,
    6, 'MASTER|TECNICO|UTENTE 1|UTENTE 2|VIGILANZA 1|VIGILANZA 2', 18432,   8,  40,  8,  40, 16, 4,  0,  8, 8,
      1,  8, 4, 4, 4, 0, 40960, 49152, 17928, 16640, 23424, 23952, 3,
    'tessa5plus.png', '', ''),
  ( 8, 'Corvia3 96',   3, 8263, 22344, 4,  12, 16, 8, 1, 8, 4, 16, 8, 32, 16, 16, -16, 65,
    6, 'MASTER|TECNICO|UTENTE 1|UTENTE 2|VIGILANZA 1|VIGILANZA 2', 32768,  32,  96, 64,  96, 32, 4, 16, 16, 16,
      1, 16, 16, 16, 0, 4, 40960, 57344, 17928, 16640, 23424, 24336, 3,
    'corvia3.png', '01|02|03|04|05|06|07|08|09|10|11|12', '-1|0|0|0|0|0|0|0|0|0|0|0|'),
  ( 9, 'Corvia3 128',  3, 8263, 22345, 4,  16, 16, 8, 1, 8, 4, 16, 8, 32, 16, 16, -16, 65,
    6, 'MASTER|TECNICO|UTENTE 1|UTENTE 2|VIGILANZA 1|VIGILANZA 2', 32768,  64, 128, 64, 128, 32, 4, 16, 16, 16,
      1, 16, 16, 16, 0, 4, 40960, 57344, 17928, 16640, 23424, 24336, 3,
    'corvia3.png', '01|02|03|04|05|06|07|08|09|10|11|12|13|14|15|16', '-1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|'),
  (10, 'Corvia4 64',   4, 8263, 22346, 4,   8, 16, 8, 1, 8, 4, 16, 8, 32, 16, 32, -16, 33,
    6, 'MASTER|TECNICO|UTENTE 1|UTENTE 2|VIGILANZA 1|VIGILANZA 2', 32768,  32,  64, 64,  64, 32, 4, 16, 32, 32,
      1, 16, 16, 16, 0, 4, 40960, 57344, 17928, 16640, 23424, 24336, 3,
    'corvia4.png', '01|02|03|04|05|06|07|08', '-1|0|0|0|0|0|0|0|'),
  (11, 'Corvia4 128',  4, 8263, 22347, 4,  16, 16, 8, 1, 8, 4, 16, 8, 32, 16, 32, -16, 65,
    6, 'MASTER|TECNICO|UTENTE 1|UTENTE 2|VIGILANZA 1|VIGILANZA 2', 32768,  64, 128, 64, 128, 32, 4, 16, 32, 32,
      1, 16, 16, 16, 0, 4, 40960, 57344, 17928, 16640, 23424, 24336, 3,
    'corvia4.png', '01|02|03|04|05|06|07|08|09|10|11|12|13|14|15|16', '-1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|'),
  (12, 'Corvia4 LAN',  4, 8263,     0, 0,  16, 16, 8, 1, 8, 4, 16, 8, 32, 16, 32, -16, 65,
    6, 'MASTER|TECNICO|UTENTE 1|UTENTE 2|VIGILANZA 1|VIGILANZA 2', 32768,  64, 128, 64, 128, 32, 4, 16, 32, 32,
      1, 16, 16, 16, 0, 4, 40960, 57344, 17928, 16640, 23424, 24336, 3,
    'corvia4lan.png', '01|02|03|04|05|06|07|08|09|10|11|12|13|14|15|16', '-1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|');

-- Output references "Uscita 01" ... and event-association names, built from the counts.
UPDATE centrals SET ref_uscite = (
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < centrals.num_uscite)
  SELECT group_concat(printf('Uscita %02d', i), '|') FROM n);
UPDATE centrals SET ref_asseventi =
  'Allarme generale|Manomissione|Mancanza rete|Batteria bassa|Guasto linea|Inserimento|Disinserimento|Soccorso|' ||
  'Rapina|Allarme tecnico|Accesso installatore|Guasto GSM|Credito basso|Scadenza SIM|Test periodico|Ripristino rete' ||
  CASE WHEN num_asseventi > 16 THEN
  '|Allarme incendio|Allarme allagamento|Guasto periferica|Sabotaggio radio|Batteria radio bassa|Supervisione radio|' ||
  'Accecamento|Codice errato|Inserimento parziale|Mancato inserimento|Guasto cloud|Guasto ethernet|' ||
  'Reset memoria|Cambio ora legale|Aggiornamento firmware|Riserva nebbiogeno' ELSE '' END;

-- Highest and lowest link profile per model and link (1 USB HID, 2 LAN, 3 remote, 4 serial
-- bridge). HID frames fit one 64-byte report only up to profile 2; profile 3 is for the remote
-- link and profile 4 for the serial bridge.
INSERT INTO max_speed(central_id, connection_id, conndata_id, min_conn)
  SELECT id, 1, 2, 1 FROM centrals
  UNION ALL SELECT id, 2, 2, 1 FROM centrals
  UNION ALL SELECT id, 3, 3, 1 FROM centrals
  UNION ALL SELECT id, 4, CASE WHEN usb_type = 4 THEN 4 ELSE 2 END, 1 FROM centrals;

INSERT INTO apn(id, provider, desc_apn) VALUES
  (1, 'TIM', 'ibox.tim.it'),
  (2, 'Vodafone', 'mobile.vodafone.it'),
  (3, 'WindTre', 'internet.it'),
  (4, 'Iliad', 'iliad'),
  (5, 'Fastweb', 'apn.fastweb.it'),
  (6, 'PosteMobile', 'wap.postemobile.it'),
  (7, 'Kena', 'web.kenamobile.it'),
  (8, 'ho.', 'web.ho-mobile.it'),
  (9, 'Things Mobile', 'TM'),
  (10, 'Personalizzato', '');

-- Wired-input page of each model: inputs without expansions, numbering rule, first expansion input.
INSERT INTO ingressi(num_default_wired_in, expansion_rule, exp_start_row, central_ids) VALUES
  (8, 1, 9, '01|04'),
  (4, 0, 0, '03|07'),
  (64, 2, 1, '02|05|06|10'),
  (96, 2, 1, '08'),
  (128, 2, 1, '09|11|12');

-- Technical inputs (numbered from 1) that have their own dialog properties: tamper, mains, battery.
INSERT INTO ingressi_tecnici_rows(row_number, central_ids) VALUES
  (1, '01|02|03|04|05|06|07|08|09|10|11|12'),
  (2, '01|02|03|04|05|06|07|08|09|10|11|12'),
  (3, '01|02|03|04|05|06|07|08|09|10|11|12'),
  (9, '08|09|10|11|12');

-- Automatic selections: for a group of num_prog boxes, the presets cycled by "Auto Sel".
INSERT INTO autosel(num_prog, tag, low, high)
  WITH sizes(n) AS (VALUES (4), (8), (16), (32))
  SELECT n, 0, 1, n FROM sizes
  UNION ALL SELECT n, 1, 1, n / 2 FROM sizes
  UNION ALL SELECT n, 2, n / 2 + 1, n FROM sizes
  UNION ALL SELECT n, 3, 0, 0 FROM sizes;

-- History texts. B5 is the event code, B6 and B7 the kinds of its two detail bytes.
INSERT INTO subevents(id, subevent, normal_number, subevent_en) VALUES
  (0, '', 0, ''),
  (1, 'Ingresso', 1, 'Input'),
  (2, 'Uscita', 1, 'Output'),
  (3, 'Periferico', 0, 'Peripheral'),
  (4, 'Codice', 1, 'Code'),
  (5, 'Chiave', 1, 'Key'),
  (6, 'Telecomando', 1, 'Remote control'),
  (7, 'Programma', 1, 'Program'),
  (8, 'Tastiera', 1, 'Keypad'),
  (9, 'Numero', 1, 'Number'),
  (10, 'Scenario', 1, 'Scenario'),
  (11, 'Fascia', 1, 'Time band'),
  (12, 'Tentativi', 1, 'Attempts'),
  (13, 'Da', 0, 'From');

INSERT INTO events(event, B5, B6, B7, B8, B9, B12, B13, B14, B15, event_en) VALUES
  ('Nessun evento', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'No event'),
  ('Allarme ingresso', 1, 1, 7, 0, 0, 0, 0, 0, 0, 'Input alarm'),
  ('Ripristino ingresso', 2, 1, 0, 0, 0, 0, 0, 0, 0, 'Input restore'),
  ('Manomissione ingresso', 3, 1, 0, 0, 0, 0, 0, 0, 0, 'Input tamper'),
  ('Ingresso escluso', 4, 1, 0, 0, 0, 0, 0, 0, 0, 'Input bypassed'),
  ('Ingresso incluso', 5, 1, 0, 0, 0, 0, 0, 0, 0, 'Input included'),
  ('Inserimento da codice', 6, 4, 7, 0, 0, 0, 0, 0, 0, 'Armed by code'),
  ('Disinserimento da codice', 7, 4, 7, 0, 0, 0, 0, 0, 0, 'Disarmed by code'),
  ('Inserimento da chiave', 8, 5, 7, 0, 0, 0, 0, 0, 0, 'Armed by key'),
  ('Disinserimento da chiave', 9, 5, 7, 0, 0, 0, 0, 0, 0, 'Disarmed by key'),
  ('Inserimento da telecomando', 10, 6, 7, 0, 0, 0, 0, 0, 0, 'Armed by remote control'),
  ('Disinserimento da telecomando', 11, 6, 7, 0, 0, 0, 0, 0, 0, 'Disarmed by remote control'),
  ('Inserimento da fascia oraria', 12, 11, 7, 0, 0, 0, 0, 0, 0, 'Armed by time band'),
  ('Disinserimento da fascia oraria', 13, 11, 7, 0, 0, 0, 0, 0, 0, 'Disarmed by time band'),
  ('Attivazione uscita', 14, 2, 0, 0, 0, 0, 0, 0, 0, 'Output on'),
  ('Disattivazione uscita', 15, 2, 0, 0, 0, 0, 0, 0, 0, 'Output off'),
  ('Mancanza rete', 16, 0, 0, 0, 0, 0, 0, 0, 0, 'Mains failure'),
  ('Ripristino rete', 17, 0, 0, 0, 0, 0, 0, 0, 0, 'Mains restored'),
  ('Batteria bassa', 18, 0, 0, 0, 0, 0, 0, 0, 0, 'Low battery'),
  ('Ripristino batteria', 19, 0, 0, 0, 0, 0, 0, 0, 0, 'Battery restored'),
  ('Manomissione centrale', 20, 0, 0, 0, 0, 0, 0, 0, 0, 'Panel tamper'),
  ('Manomissione periferico', 21, 3, 0, 0, 0, 0, 0, 0, 0, 'Peripheral tamper'),
  ('Periferico assente', 22, 3, 0, 0, 0, 0, 0, 0, 0, 'Peripheral missing'),
  ('Periferico ripristinato', 23, 3, 0, 0, 0, 0, 0, 0, 0, 'Peripheral restored'),
  ('Codice errato', 24, 8, 12, 0, 0, 0, 0, 0, 0, 'Wrong code'),
  ('Accesso installatore', 25, 4, 0, 0, 0, 0, 0, 0, 0, 'Installer access'),
  ('Chiamata in corso', 26, 9, 0, 0, 0, 0, 0, 0, 0, 'Call in progress'),
  ('Chiamata riuscita', 27, 9, 0, 0, 0, 0, 0, 0, 0, 'Call succeeded'),
  ('Chiamata fallita', 28, 9, 12, 0, 0, 0, 0, 0, 0, 'Call failed'),
  ('Guasto GSM', 29, 0, 0, 0, 0, 0, 0, 0, 0, 'GSM failure'),
  ('Guasto linea', 30, 0, 0, 0, 0, 0, 0, 0, 0, 'Line failure'),
  ('Batteria radio bassa', 31, 1, 0, 0, 0, 0, 0, 0, 0, 'Radio battery low'),
  ('Supervisione radio', 32, 1, 0, 0, 0, 0, 0, 0, 0, 'Radio supervision'),
  ('Attivazione scenario', 33, 10, 13, 0, 0, 0, 0, 0, 0, 'Scenario started'),
  ('Programma orario', 34, 7, 0, 0, 0, 0, 0, 0, 0, 'Timer program'),
  ('Reset memoria', 35, 0, 0, 0, 0, 0, 0, 0, 0, 'Memory reset'),
  ('Accensione centrale', 36, 0, 0, 0, 0, 0, 0, 0, 0, 'Panel power-up'),
  ('Modifica programmazione', 37, 13, 0, 0, 0, 0, 0, 0, 0, 'Settings changed'),
  ('Allarme rapina', 38, 1, 7, 0, 0, 0, 0, 0, 0, 'Hold-up alarm'),
  ('Allarme tecnico', 39, 1, 0, 0, 0, 0, 0, 0, 0, 'Technical alarm'),
  ('Test periodico', 40, 0, 0, 0, 0, 0, 0, 0, 0, 'Periodic test'),
  ('Sparo nebbiogeno', 41, 2, 0, 0, 0, 0, 0, 0, 0, 'Fog generator fired'),
  ('Connessione cloud', 42, 0, 0, 0, 0, 0, 0, 0, 0, 'Cloud connected'),
  ('Disconnessione cloud', 43, 0, 0, 0, 0, 0, 0, 0, 0, 'Cloud disconnected');

-- Peripherals by bit number; bit 128 is the panel's own board.
INSERT INTO periferici(bit_periferico, text_periferico)
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 64)
  SELECT i, CASE WHEN i <= 16 THEN printf('Tastiera %d', i)
                 WHEN i <= 32 THEN printf('Espansione %d', i - 16)
                 WHEN i <= 48 THEN printf('Attivatore %d', i - 32)
                 ELSE printf('Modulo uscite %d', i - 48) END FROM n
  UNION ALL SELECT 128, 'Scheda centrale';
