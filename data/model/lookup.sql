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
UPDATE centrals SET ref_asseventi_en =
  'General alarm|Tamper|Mains failure|Low battery|Line fault|Arming|Disarming|Help|' ||
  'Hold-up|Technical alarm|Installer access|GSM fault|Low credit|SIM expiry|Periodic test|Mains restored' ||
  CASE WHEN num_asseventi > 16 THEN
  '|Fire alarm|Flood alarm|Peripheral fault|Radio tamper|Radio low battery|Radio supervision|' ||
  'Masking|Wrong code|Partial arming|Arming failed|Cloud fault|Ethernet fault|' ||
  'Memory reset|Daylight saving change|Firmware update|Fog generator reserve' ELSE '' END;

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
