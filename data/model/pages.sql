-- Page descriptions: page tables, the titles of their columns, model-dependent controls and
-- buttons. The column headers (dettgrids) and column counts (grids_colcount) are derived from
-- the cells in cellmaps_build.sql, so a page's titles always match the cells it shows.

-- colidx_datastart: first grid column filled from cells (columns before it are the item number
-- and, on some pages, a name the page writes itself).
INSERT INTO grids(id, descr, colidx_datastart) VALUES
  (1, 'Ingressi filari', 2), (2, 'Centrale', 0), (3, 'Ingressi tecnici', 2), (4, 'Ingressi radio', 2),
  (5, 'Uscite', 3), (6, 'Periferici I/O', 2), (7, 'Codici Chiave', 2), (8, 'Passwords', 3),
  (9, 'Attivatori', 2), (10, 'Telecomandi', 2), (11, 'Telefonia', 0), (12, 'Rubrica', 3),
  (13, 'Ass. Ingressi', 2), (14, 'Ass. Eventi', 3), (15, 'Prog. Orario', 2), (16, 'Fasce Orarie', 2),
  (17, 'Storico', 0), (18, 'Tastiere LCD', 2), (19, 'Network', 0), (20, 'Periferici Uscite', 2),
  (21, 'Nebbiogeno', 0), (22, 'Scenari', 2), (23, 'Programmi', 2);

-- Header columns before the data columns: (grid, column, title, English title, width).
CREATE TABLE fam_labels (grid_id INTEGER, colidx INTEGER, coltitle TEXT, coltitle_en TEXT, colwidth INTEGER);
INSERT INTO fam_labels
  WITH pages(g) AS (VALUES (1), (3), (4), (5), (6), (7), (8), (9), (10), (12), (13), (14), (15), (16), (18), (20), (22), (23))
  SELECT g, 0, '', '', 12 FROM pages
  UNION ALL SELECT g, 1, 'Nr.', 'No.', 56 FROM pages;
INSERT INTO fam_labels VALUES
  (5, 2, 'Riferimento', 'Reference', 110), (8, 2, 'Riferimento', 'Reference', 130),
  (12, 2, 'Tipo', 'Kind', 110), (14, 2, 'Evento', 'Event', 170);

-- English titles, widths and shading of the data columns, by Italian title. gray_opt on the
-- wired inputs page lists the shading codes ("00", "01", "02": the input's function; "10" not a
-- radio input, "11" a radio input); on the technical inputs page the input numbers to shade.
CREATE TABLE fam_titles (coltitle TEXT PRIMARY KEY, coltitle_en TEXT, colwidth INTEGER, gray_wired TEXT, gray_tech TEXT);
INSERT INTO fam_titles VALUES
  ('24h', '24h', 44, NULL, NULL), ('AND', 'AND', 44, NULL, NULL), ('Autoescl.', 'Self-byp.', 70, '01', NULL),
  ('Autoreset', 'Autoreset', 70, NULL, NULL), ('Azione', 'Action', 80, NULL, NULL), ('Batteria', 'Battery', 60, NULL, NULL),
  ('Ch.Emul.', 'Emul.key', 64, '00,02', NULL), ('Ch.Imp.', 'Imp.key', 60, '00,02', NULL), ('Ciclico', 'Cyclic', 56, NULL, NULL),
  ('Cod. Radio', 'Radio code', 140, '10', NULL), ('Codice', 'Code', 70, NULL, NULL), ('Conn.', 'Conn.', 56, NULL, NULL),
  ('DTMF/Vig.', 'DTMF/Vig.', 110, NULL, NULL), ('Descrizione', 'Description', 130, NULL, NULL), ('Eco', 'Echo', 40, '01', NULL),
  ('Fascia', 'Band', 50, NULL, NULL), ('Filtro', 'Filter', 50, '11', NULL), ('Fonia', 'Voice', 110, NULL, NULL),
  ('Giorni', 'Days', 70, NULL, NULL), ('Gong', 'Chime', 48, '02', NULL), ('Guasto', 'Fault', 56, NULL, NULL),
  ('I1', 'I1', 40, NULL, NULL), ('I2', 'I2', 40, NULL, NULL), ('Ing.Ass.', 'Input', 60, NULL, NULL),
  ('Messaggio', 'Message', 100, NULL, NULL), ('Min', 'Min', 40, NULL, NULL), ('Min Off', 'Min Off', 56, NULL, NULL),
  ('Min On', 'Min On', 56, NULL, NULL), ('Modalità', 'Mode', 64, '11', NULL), ('Nome', 'Name', 170, NULL, NULL),
  ('Ora', 'Hour', 40, NULL, NULL), ('Ora Off', 'Hour Off', 56, NULL, NULL), ('Ora On', 'Hour On', 56, NULL, NULL),
  ('P1', 'B1', 50, NULL, NULL), ('P2', 'B2', 50, NULL, NULL), ('P3', 'B3', 50, NULL, NULL), ('P4', 'B4', 50, NULL, NULL),
  ('P5', 'B5', 50, NULL, NULL), ('P6', 'B6', 50, NULL, NULL), ('P7', 'B7', 50, NULL, NULL), ('P8', 'B8', 50, NULL, NULL),
  ('Pol.Neg.', 'Neg.pol.', 60, NULL, NULL), ('Pres.Vita', 'Life sig.', 64, NULL, NULL), ('Programmi', 'Programs', 110, NULL, NULL),
  ('Rete', 'Mains', 48, NULL, NULL), ('Ric.Rit.', 'Del.rest.', 60, NULL, NULL), ('Rif.Neg.', 'Neg.ref.', 60, NULL, NULL),
  ('Ritardo', 'Delay', 56, '01', '1,2,3'), ('Ronda', 'Patrol', 52, NULL, NULL), ('SMS', 'SMS', 110, NULL, NULL),
  ('Scen. OFF', 'Scen. OFF', 70, NULL, NULL), ('Scen. ON', 'Scen. ON', 70, NULL, NULL), ('Scenari', 'Scenarios', 110, NULL, NULL),
  ('Scenario', 'Scenario', 64, NULL, NULL), ('Sequenz.', 'Sequent.', 64, NULL, NULL), ('Stato', 'State', 80, NULL, NULL),
  ('T.Allarme', 'Alarm t.', 64, NULL, NULL), ('T.Ritardo', 'Delay t.', 64, NULL, NULL), ('Telefono', 'Phone', 170, NULL, NULL),
  ('Testo', 'Text', 130, NULL, NULL), ('Tipo', 'Type', 110, NULL, NULL), ('Tx Radio', 'Radio tx', 60, NULL, NULL),
  ('Tx Ripr.', 'Tx rest.', 60, NULL, NULL), ('Tx Stato', 'Tx state', 60, NULL, NULL), ('U1', 'O1', 40, NULL, NULL),
  ('U2', 'O2', 40, NULL, NULL), ('U3', 'O3', 40, NULL, NULL), ('U4', 'O4', 40, NULL, NULL), ('U5', 'O5', 40, NULL, NULL),
  ('UBL', 'OBL', 40, NULL, NULL), ('Unità', 'Unit', 64, '01', NULL), ('Uscita', 'Output', 56, NULL, NULL);

-- Controls the models lack, per page: hidden by the page on refresh.
INSERT INTO controls(control_name, panel_id, visible, central_ids) VALUES
  ('cbxRadioOld', 1, 0, '01|03|04|07'),
  ('cbxRadioNew', 1, 0, '01|03|04|07'),
  ('cbxSerie500', 1, 0, '01|03|07'),
  ('cbxTelecomandi8Pulsanti', 1, 0, '01|03|04|07'),
  ('cbxAllarmeSconnessioneB', 1, 0, '01|02|03|04|07'),
  ('cbxLogicaAttivazione', 1, 0, '01|03|04|07'),
  ('btnResetTimer', 1, 0, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxPstOn', 11, 0, '05|06|08|09|10|11|12'),
  ('cbxReti', 11, 0, '05|06|08|09|10|11|12'),
  ('cbxOperatore', 11, 0, '08|09|10|11|12'),
  ('grpOrbicloud', 19, 0, '01|03|07'),
  ('txtIpAddr', 19, 0, '01|03|04|07'),
  ('txtNetmask', 19, 0, '01|02|03|04|05|06|07'),
  ('txtGateway', 19, 0, '01|03|04|07'),
  ('txtMacAddr', 19, 0, '01|03|04|07'),
  ('txtCloudDns', 19, 0, '01|03|04|07'),
  ('cbxAbil_DHCP', 19, 0, '01|03|04|07'),
  ('cbxVettoreVigilanza', 19, 0, '01|03|04|07'),
  ('cbxAbilWifi', 19, 0, '01|02|03|04|05|06|07'),
  ('cbxModoAP', 19, 0, '01|02|03|04|05|06|07'),
  ('txtSSID', 19, 0, '01|02|03|04|05|06|07'),
  ('txtPwdWifi', 19, 0, '01|02|03|04|05|06|07'),
  ('txtIMEI', 19, 0, '12');

-- Page control properties (option 0).
INSERT INTO controls_pnls_properties(control_name, property, value, value_en, panel_id, option, central_ids) VALUES
  ('lblFrameName', 'Caption', 'Centrale', 'Panel', 1, 0, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('spnTempoUscita', 'MaxValue', '70', '70', 1, 0, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('spnTempoUscita', 'MaxValue', '120', '120', 1, 0, '08|09|10|11|12'),
  ('cbxManutenzioneProg', 'Items.Text', 'Disabilitato' || char(10) || '1 Giorno' || char(10) || '6 Mesi' || char(10) || '12 Mesi' || char(10) || '18 Mesi' || char(10) || '24 Mesi',
   'Disabled' || char(10) || '1 Day' || char(10) || '6 Months' || char(10) || '12 Months' || char(10) || '18 Months' || char(10) || '24 Months', 1, 0, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('spnMinutiAnelloRx', 'MinValue', '3', '3', 11, 0, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxCloudVettore', 'Items.Text', 'Null' || char(10) || 'Gprs', 'Null' || char(10) || 'Gprs', 19, 0, '02|05|06'),
  ('lblFrameName', 'Caption', 'Storico', 'History', 17, 0, '01|02|03|04|05|06|07|08|09|10|11|12');

-- Dialog control properties: base layouts (option 3 of the input dialog, 0 of the others) and
-- the variants the dialogs select (input kind 100/110/120, single technical inputs by number,
-- function 1000 + index, sensor kind 2000 + index, filter hint 2).
INSERT INTO controls_dlgs_properties(control_name, property, value, value_en, dialog_id, option, central_ids) VALUES
  ('btnNext', 'Visible', 'True', 'True', 5, 3, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('txtCodiceRadio', 'Visible', 'False', 'False', 5, 3, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('btnCodRadio', 'Visible', 'False', 'False', 5, 3, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxTipoSensore', 'Visible', 'False', 'False', 5, 3, '01|03|04|07|08|09|10|11|12'),
  ('cbxTxStato', 'Visible', 'False', 'False', 5, 100, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxRxPrVita', 'Visible', 'False', 'False', 5, 100, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('txtCodiceRadio', 'Visible', 'True', 'True', 5, 110, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('btnCodRadio', 'Visible', 'True', 'True', 5, 110, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('btnTest', 'Visible', 'True', 'True', 5, 110, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxModalita', 'Enabled', 'False', 'False', 5, 110, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxModalita', 'Enabled', 'False', 'False', 5, 120, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('btnNext', 'Visible', 'False', 'False', 5, 120, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('spnChiaveEmulata', 'Enabled', 'False', 'False', 5, 1000, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxChiaveImpulsiva', 'Enabled', 'False', 'False', 5, 1000, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('spnTempoRitardo', 'Enabled', 'True', 'True', 5, 1000, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('spnChiaveEmulata', 'Enabled', 'True', 'True', 5, 1001, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxChiaveImpulsiva', 'Enabled', 'True', 'True', 5, 1001, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('spnTempoRitardo', 'Enabled', 'False', 'False', 5, 1001, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('spnChiaveEmulata', 'Enabled', 'False', 'False', 5, 1002, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxChiaveImpulsiva', 'Enabled', 'False', 'False', 5, 1002, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('spnTempoRitardo', 'Enabled', 'True', 'True', 5, 1002, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('spnTempoFiltro', 'Enabled', 'True', 'True', 5, 2000, '02|05|06'),
  ('txtCodiceRadio', 'Visible', 'False', 'False', 5, 2000, '02|05|06'),
  ('txtCodiceRadio', 'Visible', 'True', 'True', 5, 2001, '02|05|06'),
  ('btnCodRadio', 'Visible', 'True', 'True', 5, 2001, '02|05|06'),
  ('spnTempoFiltro', 'Enabled', 'False', 'False', 5, 2001, '02|05|06'),
  ('lblDescTP', 'Caption', '(x 100 msec)', '(x 100 msec)', 5, 2, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('lblDescTP', 'Caption', 'Sensore', 'Sensor', 5, 2, '02|05|06|08|09|10|11|12'),
  ('spnTempoFiltro', 'MaxValue', '99', '99', 5, 3, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('spnTempoRitardo', 'MaxValue', '250', '250', 5, 3, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxModoTempoRitardo', 'Visible', 'False', 'False', 5, 3, '03|07'),
  ('cbxStato', 'Items.Text', 'Incluso' || char(10) || 'Escluso' || char(10) || 'Annullato',
   'Included' || char(10) || 'Bypassed' || char(10) || 'Annulled', 5, 3, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('spnTempoAllarme', 'MaxValue', '250', '250', 7, 0, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('grpScenari', 'Visible', 'False', 'False', 7, 0, '01|02|03|04|07'),
  ('cbxAnd', 'Visible', 'False', 'False', 7, 0, '03|07'),
  ('cbxTxRadio', 'Visible', 'False', 'False', 2, 0, '01|03|07'),
  ('cbxRifNegativo', 'Visible', 'False', 'False', 2, 0, '01|03|04|07'),
  ('spnU4', 'Visible', 'False', 'False', 2, 0, '03|07'),
  ('spnU5', 'Visible', 'False', 'False', 2, 0, '03|07'),
  ('spnI2', 'Visible', 'False', 'False', 3, 0, '06'),
  ('cbxModoP5', 'Visible', 'False', 'False', 4, 0, '01|03|04|07'),
  ('cbxModoP6', 'Visible', 'False', 'False', 4, 0, '01|03|04|07'),
  ('cbxModoP7', 'Visible', 'False', 'False', 4, 0, '01|03|04|07'),
  ('cbxModoP8', 'Visible', 'False', 'False', 4, 0, '01|03|04|07'),
  ('cbxRonda', 'Visible', 'True', 'True', 6, 0, '08|09|10|11|12'),
  ('spnChiaveUscita', 'Enabled', 'False', 'False', 6, 0, '01|03|04|07'),
  ('spnChiaveScenario', 'Enabled', 'False', 'False', 6, 0, '01|02|03|04|07');

-- Page buttons that are disabled at design, enabled for the models that have the page.
INSERT INTO active_buttons(desc_button, property, value, value_en, central_ids) VALUES
  ('btnPerifericiUscite', 'Enabled', 'True', 'True', '06|08|09|10|11|12'),
  ('btnProgrammi', 'Enabled', 'True', 'True', '02|05|06|08|09|10|11|12'),
  ('btnScenari', 'Enabled', 'True', 'True', '05|06|08|09|10|11|12'),
  ('btnNebbiogeno', 'Enabled', 'True', 'True', '08|09|10|11|12');
