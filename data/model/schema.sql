-- Tables of the panel model database (memmap.db3). The cell tables cellmaps_N and their views
-- view_grid_cellmap_N are created in cellmaps.sql.

CREATE TABLE centrals (
  id INTEGER PRIMARY KEY, nome TEXT NOT NULL, gen INTEGER, vid INTEGER, pid INTEGER,
  n_espansioni INTEGER, num_periferici INTEGER, per_cha INTEGER, esp_start INTEGER,
  usc_perif INTEGER, usc_cha INTEGER, n_tastierelcd INTEGER, tas_cha INTEGER,
  num_attivatori INTEGER, att_cha INTEGER, n_programmi INTEGER, offset_espFilari INTEGER,
  start_IngRadio INTEGER, ref_uscite TEXT, num_passwords INTEGER, ref_passwords TEXT,
  base_address_uscite INTEGER, num_uscite INTEGER, num_ingressi INTEGER, num_chiavi INTEGER,
  num_assingressi INTEGER, num_asseventi INTEGER, ref_asseventi TEXT, usb_type INTEGER,
  num_fasceorarie INTEGER, num_scenari INTEGER, num_programmi INTEGER, prog_orario_prgs INTEGER,
  rowstart_ing_tec INTEGER, num_ing_tec INTEGER, num_fonia INTEGER, num_sms INTEGER,
  num_dtmf INTEGER, num_vigilanza INTEGER, stor_start INTEGER, stor_end INTEGER,
  pwd_tec_addr INTEGER, gsm_addr INTEGER, rubr_start_addr INTEGER, rubr_end_addr INTEGER,
  colidx_stato INTEGER,
  img_icon TEXT, espansioni_attive VARCHAR(255), default_exp VARCHAR(50), ref_asseventi_en TEXT
);

CREATE TABLE conndata (
  id INTEGER PRIMARY KEY, descr TEXT, data_size INTEGER, header_read_size INTEGER,
  footer_read_size INTEGER, request_lenght INTEGER, preambolo_size INTEGER, coda_size INTEGER
);

CREATE TABLE max_speed (central_id INTEGER, connection_id INTEGER, conndata_id INTEGER, min_conn INTEGER);

CREATE TABLE apn (id INTEGER PRIMARY KEY, provider TEXT, desc_apn VARCHAR(30));

CREATE TABLE grids (id INTEGER PRIMARY KEY, descr TEXT, colidx_datastart INTEGER);
CREATE TABLE grids_colcount (grid_id INTEGER, colcount INTEGER, central_ids TEXT);
CREATE TABLE dettgrids (
  grid_id INTEGER, colidx INTEGER, coltitle TEXT, coltitle_en TEXT, colwidth INTEGER,
  gray_opt TEXT, central_ids TEXT
);

CREATE TABLE ingressi (num_default_wired_in INTEGER, expansion_rule INTEGER, exp_start_row INTEGER, central_ids TEXT);
CREATE TABLE ingressi_tecnici_rows (row_number INTEGER, central_ids TEXT);
CREATE TABLE controls (control_name TEXT, panel_id INTEGER, visible INTEGER, central_ids TEXT);
CREATE TABLE controls_pnls_properties (
  control_name TEXT, property TEXT, value TEXT, value_en TEXT, panel_id INTEGER, option INTEGER, central_ids TEXT
);
CREATE TABLE controls_dlgs_properties (
  control_name TEXT, property TEXT, value TEXT, value_en TEXT, dialog_id INTEGER, option INTEGER, central_ids TEXT
);
CREATE TABLE active_buttons (desc_button TEXT, property TEXT, value TEXT, value_en TEXT, central_ids TEXT);
CREATE TABLE autosel (num_prog INTEGER, tag INTEGER, low INTEGER, high INTEGER);

-- History texts: the first ten columns of events are read by position.
CREATE TABLE events (
  event TEXT, B5 INTEGER, B6 INTEGER, B7 INTEGER, B8 INTEGER, B9 INTEGER,
  B12 INTEGER, B13 INTEGER, B14 INTEGER, B15 INTEGER, event_en TEXT
);
CREATE TABLE subevents (id INTEGER PRIMARY KEY, subevent TEXT, normal_number INTEGER, subevent_en TEXT);
CREATE TABLE periferici (bit_periferico INTEGER, text_periferico TEXT, text_periferico_en TEXT);

CREATE TABLE trevow_upgrade (pragma_user_version INTEGER PRIMARY KEY, sql_command TEXT);
