-- Cuts the per-model cell tables out of the family description, then drops the description.
-- preciseaddress is the absolute address of a cell's first row as recorded (before the model
-- remapping that the program applies).

CREATE VIEW fam_model_cells AS
WITH placed AS (
  SELECT f.*, c.id AS model_id,
    CASE f.base_src
      WHEN 'uscite' THEN CASE WHEN c.id = 6 THEN 18432 ELSE c.base_address_uscite END
      WHEN 'rubr' THEN c.rubr_start_addr
      WHEN 'stor' THEN c.stor_start
      WHEN 'radio' THEN 61440 + 16 * (c.start_IngRadio - 9)
      ELSE f.baseaddress END AS base,
    CASE f.rows_src
      WHEN 'num_ingressi' THEN c.num_ingressi
      WHEN 'num_ing_tec' THEN c.num_ing_tec
      WHEN 'num_uscite' THEN c.num_uscite
      WHEN 'num_periferici' THEN c.num_periferici
      WHEN 'usc_perif' THEN c.usc_perif
      WHEN 'n_tastierelcd' THEN c.n_tastierelcd
      WHEN 'num_attivatori' THEN c.num_attivatori
      -- Pages of two channels: channel B's rows are the items from 65, so the area holds 64
      -- rows and then channel B's.
      WHEN 'per_slots' THEN CASE WHEN c.per_cha > 0 THEN 64 + c.num_periferici - c.per_cha ELSE c.num_periferici END
      WHEN 'usc_slots' THEN CASE WHEN c.usc_cha > 0 THEN 64 + c.usc_perif - c.usc_cha ELSE c.usc_perif END
      WHEN 'tas_slots' THEN CASE WHEN c.tas_cha > 0 THEN 64 + c.n_tastierelcd - c.tas_cha ELSE c.n_tastierelcd END
      WHEN 'att_slots' THEN CASE WHEN c.att_cha > 0 THEN 64 + c.num_attivatori - c.att_cha ELSE c.num_attivatori END
      WHEN 'num_chiavi' THEN c.num_chiavi
      WHEN 'num_scenari' THEN c.num_scenari
      WHEN 'num_programmi' THEN c.num_programmi
      WHEN 'num_asseventi' THEN c.num_asseventi
      WHEN 'rubrica' THEN (c.rubr_end_addr - c.rubr_start_addr) / 48
      WHEN 'stor_slots' THEN (c.stor_end - c.stor_start) / 16
      ELSE f.nrrows END AS rows,
    CASE f.int_src
      WHEN 'n_programmi' THEN c.n_programmi
      WHEN 'num_scenari' THEN c.num_scenari
      WHEN 'prog_orario_prgs' THEN c.prog_orario_prgs
      WHEN 'num_fonia' THEN c.num_fonia
      WHEN 'num_sms' THEN c.num_sms
      WHEN 'num_dtmf_vig' THEN CASE WHEN c.num_dtmf < 1 THEN c.num_vigilanza ELSE c.num_dtmf END
      ELSE f.int_value END AS bits
  FROM fam_cells f JOIN centrals c
    ON ('|' || f.gens || '|') LIKE ('%|' || c.gen || '|%')
   AND (f.only_models IS NULL OR ('|' || f.only_models || '|') LIKE ('%|' || printf('%02d', c.id) || '|%')))
SELECT model_id, colidx, grid_id, dettgrid_type, bit_considered, component_name, coltitle,
  colwidth, base AS baseaddress, base + address AS preciseaddress, address, datasize, "offset",
  rows AS nrrows, datatype, minvalue, readonly, bits AS int_value, alfavalues, alfavalues_en,
  read2panel, write2panel, clone, sysfield, factory_hex, factory_text
FROM placed;

CREATE TABLE cellmaps_1 AS SELECT colidx, grid_id, dettgrid_type, bit_considered, component_name, coltitle, colwidth, baseaddress, preciseaddress, address, datasize, "offset", nrrows, datatype, minvalue, readonly, int_value, alfavalues, alfavalues_en, read2panel, write2panel, clone, sysfield, factory_hex, factory_text
  FROM fam_model_cells WHERE model_id = 1 ORDER BY grid_id, colidx, baseaddress, address;
CREATE VIEW view_grid_cellmap_1 AS SELECT * FROM cellmaps_1;

CREATE TABLE cellmaps_2 AS SELECT colidx, grid_id, dettgrid_type, bit_considered, component_name, coltitle, colwidth, baseaddress, preciseaddress, address, datasize, "offset", nrrows, datatype, minvalue, readonly, int_value, alfavalues, alfavalues_en, read2panel, write2panel, clone, sysfield, factory_hex, factory_text
  FROM fam_model_cells WHERE model_id = 2 ORDER BY grid_id, colidx, baseaddress, address;
CREATE VIEW view_grid_cellmap_2 AS SELECT * FROM cellmaps_2;

CREATE TABLE cellmaps_3 AS SELECT colidx, grid_id, dettgrid_type, bit_considered, component_name, coltitle, colwidth, baseaddress, preciseaddress, address, datasize, "offset", nrrows, datatype, minvalue, readonly, int_value, alfavalues, alfavalues_en, read2panel, write2panel, clone, sysfield, factory_hex, factory_text
  FROM fam_model_cells WHERE model_id = 3 ORDER BY grid_id, colidx, baseaddress, address;
CREATE VIEW view_grid_cellmap_3 AS SELECT * FROM cellmaps_3;

CREATE TABLE cellmaps_4 AS SELECT colidx, grid_id, dettgrid_type, bit_considered, component_name, coltitle, colwidth, baseaddress, preciseaddress, address, datasize, "offset", nrrows, datatype, minvalue, readonly, int_value, alfavalues, alfavalues_en, read2panel, write2panel, clone, sysfield, factory_hex, factory_text
  FROM fam_model_cells WHERE model_id = 4 ORDER BY grid_id, colidx, baseaddress, address;
CREATE VIEW view_grid_cellmap_4 AS SELECT * FROM cellmaps_4;

CREATE TABLE cellmaps_5 AS SELECT colidx, grid_id, dettgrid_type, bit_considered, component_name, coltitle, colwidth, baseaddress, preciseaddress, address, datasize, "offset", nrrows, datatype, minvalue, readonly, int_value, alfavalues, alfavalues_en, read2panel, write2panel, clone, sysfield, factory_hex, factory_text
  FROM fam_model_cells WHERE model_id = 5 ORDER BY grid_id, colidx, baseaddress, address;
CREATE VIEW view_grid_cellmap_5 AS SELECT * FROM cellmaps_5;

CREATE TABLE cellmaps_6 AS SELECT colidx, grid_id, dettgrid_type, bit_considered, component_name, coltitle, colwidth, baseaddress, preciseaddress, address, datasize, "offset", nrrows, datatype, minvalue, readonly, int_value, alfavalues, alfavalues_en, read2panel, write2panel, clone, sysfield, factory_hex, factory_text
  FROM fam_model_cells WHERE model_id = 6 ORDER BY grid_id, colidx, baseaddress, address;
CREATE VIEW view_grid_cellmap_6 AS SELECT * FROM cellmaps_6;

CREATE TABLE cellmaps_7 AS SELECT colidx, grid_id, dettgrid_type, bit_considered, component_name, coltitle, colwidth, baseaddress, preciseaddress, address, datasize, "offset", nrrows, datatype, minvalue, readonly, int_value, alfavalues, alfavalues_en, read2panel, write2panel, clone, sysfield, factory_hex, factory_text
  FROM fam_model_cells WHERE model_id = 7 ORDER BY grid_id, colidx, baseaddress, address;
CREATE VIEW view_grid_cellmap_7 AS SELECT * FROM cellmaps_7;

CREATE TABLE cellmaps_8 AS SELECT colidx, grid_id, dettgrid_type, bit_considered, component_name, coltitle, colwidth, baseaddress, preciseaddress, address, datasize, "offset", nrrows, datatype, minvalue, readonly, int_value, alfavalues, alfavalues_en, read2panel, write2panel, clone, sysfield, factory_hex, factory_text
  FROM fam_model_cells WHERE model_id = 8 ORDER BY grid_id, colidx, baseaddress, address;
CREATE VIEW view_grid_cellmap_8 AS SELECT * FROM cellmaps_8;

CREATE TABLE cellmaps_9 AS SELECT colidx, grid_id, dettgrid_type, bit_considered, component_name, coltitle, colwidth, baseaddress, preciseaddress, address, datasize, "offset", nrrows, datatype, minvalue, readonly, int_value, alfavalues, alfavalues_en, read2panel, write2panel, clone, sysfield, factory_hex, factory_text
  FROM fam_model_cells WHERE model_id = 9 ORDER BY grid_id, colidx, baseaddress, address;
CREATE VIEW view_grid_cellmap_9 AS SELECT * FROM cellmaps_9;

CREATE TABLE cellmaps_10 AS SELECT colidx, grid_id, dettgrid_type, bit_considered, component_name, coltitle, colwidth, baseaddress, preciseaddress, address, datasize, "offset", nrrows, datatype, minvalue, readonly, int_value, alfavalues, alfavalues_en, read2panel, write2panel, clone, sysfield, factory_hex, factory_text
  FROM fam_model_cells WHERE model_id = 10 ORDER BY grid_id, colidx, baseaddress, address;
CREATE VIEW view_grid_cellmap_10 AS SELECT * FROM cellmaps_10;

CREATE TABLE cellmaps_11 AS SELECT colidx, grid_id, dettgrid_type, bit_considered, component_name, coltitle, colwidth, baseaddress, preciseaddress, address, datasize, "offset", nrrows, datatype, minvalue, readonly, int_value, alfavalues, alfavalues_en, read2panel, write2panel, clone, sysfield, factory_hex, factory_text
  FROM fam_model_cells WHERE model_id = 11 ORDER BY grid_id, colidx, baseaddress, address;
CREATE VIEW view_grid_cellmap_11 AS SELECT * FROM cellmaps_11;

CREATE TABLE cellmaps_12 AS SELECT colidx, grid_id, dettgrid_type, bit_considered, component_name, coltitle, colwidth, baseaddress, preciseaddress, address, datasize, "offset", nrrows, datatype, minvalue, readonly, int_value, alfavalues, alfavalues_en, read2panel, write2panel, clone, sysfield, factory_hex, factory_text
  FROM fam_model_cells WHERE model_id = 12 ORDER BY grid_id, colidx, baseaddress, address;
CREATE VIEW view_grid_cellmap_12 AS SELECT * FROM cellmaps_12;


-- Column headers and counts of the grid pages, from the cells each model shows: data columns
-- are numbered from the page's colidx_datastart in colidx order (as the pages fill them), and
-- rows that read the same for several models share one central_ids list.
CREATE TABLE fam_headers AS
  SELECT model_id, grid_id, colidx, coltitle, coltitle_en, colwidth, gray_opt FROM (
    SELECT m.model_id, m.grid_id,
      g.colidx_datastart + row_number() OVER (PARTITION BY m.model_id, m.grid_id ORDER BY m.colidx) - 1 AS colidx,
      m.coltitle, t.coltitle_en, t.colwidth,
      CASE m.grid_id WHEN 1 THEN t.gray_wired WHEN 3 THEN t.gray_tech END AS gray_opt
    FROM fam_model_cells m JOIN grids g ON g.id = m.grid_id LEFT JOIN fam_titles t ON t.coltitle = m.coltitle
    WHERE m.colidx < 1000 AND m.datasize > 0 AND m.datatype > 0 AND m.grid_id NOT IN (0, 2, 11, 17, 19, 21))
  UNION ALL
  SELECT c.id, l.grid_id, l.colidx, l.coltitle, l.coltitle_en, l.colwidth, NULL
    FROM fam_labels l JOIN centrals c
   WHERE EXISTS (SELECT 1 FROM fam_model_cells m WHERE m.model_id = c.id AND m.grid_id = l.grid_id);

INSERT INTO dettgrids(grid_id, colidx, coltitle, coltitle_en, colwidth, gray_opt, central_ids)
  SELECT grid_id, colidx, coltitle, coltitle_en, colwidth, gray_opt, group_concat(printf('%02d', model_id), '|')
  FROM (SELECT * FROM fam_headers ORDER BY model_id)
  GROUP BY grid_id, colidx, coltitle, coltitle_en, colwidth, gray_opt
  ORDER BY grid_id, colidx;

INSERT INTO grids_colcount(grid_id, colcount, central_ids)
  SELECT grid_id, n, group_concat(printf('%02d', model_id), '|')
  FROM (SELECT model_id, grid_id, max(colidx) + 1 AS n FROM fam_headers GROUP BY model_id, grid_id ORDER BY model_id)
  GROUP BY grid_id, n ORDER BY grid_id;

DROP TABLE fam_headers;
DROP TABLE fam_labels;
DROP TABLE fam_titles;
DROP VIEW fam_model_cells;
DROP TRIGGER fam_area_flush;
DROP TABLE fam_area;
DROP TABLE fam_v;
DROP TABLE fam_cells;
