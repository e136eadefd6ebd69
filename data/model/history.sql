-- The texts of the event history, shared by the whole family. B5 is the event code, B6 and B7
-- the sub-event ids of its two detail bytes; a sub-event with normal_number 1 shows its byte as
-- a number, any other a peripheral by bit ("Periferico" always by bit, for the first byte).
-- Every code the simulated panel logs has a row, and so does code 0 (an empty slot).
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
  ('Modifica programmazione', 37, 3, 0, 0, 0, 0, 0, 0, 0, 'Settings changed'),
  ('Allarme rapina', 38, 1, 7, 0, 0, 0, 0, 0, 0, 'Hold-up alarm'),
  ('Allarme tecnico', 39, 1, 0, 0, 0, 0, 0, 0, 0, 'Technical alarm'),
  ('Test periodico', 40, 0, 0, 0, 0, 0, 0, 0, 0, 'Periodic test'),
  ('Sparo nebbiogeno', 41, 2, 0, 0, 0, 0, 0, 0, 0, 'Fog generator fired'),
  ('Connessione cloud', 42, 0, 0, 0, 0, 0, 0, 0, 0, 'Cloud connected'),
  ('Disconnessione cloud', 43, 0, 0, 0, 0, 0, 0, 0, 0, 'Cloud disconnected');

-- Peripherals by bit number; bit 128 is the panel's own board.
INSERT INTO periferici(bit_periferico, text_periferico, text_periferico_en)
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 64)
  SELECT i, CASE WHEN i <= 16 THEN printf('Tastiera %d', i)
                 WHEN i <= 32 THEN printf('Espansione %d', i - 16)
                 WHEN i <= 48 THEN printf('Attivatore %d', i - 32)
                 ELSE printf('Modulo uscite %d', i - 48) END,
            CASE WHEN i <= 16 THEN printf('Keypad %d', i)
                 WHEN i <= 32 THEN printf('Expansion %d', i - 16)
                 WHEN i <= 48 THEN printf('Activator %d', i - 32)
                 ELSE printf('Output module %d', i - 48) END FROM n
  UNION ALL SELECT 128, 'Scheda centrale', 'Panel board';
