-- Cell tables of every model (cellmaps_N) and their page views (view_grid_cellmap_N).
--
-- The family's cells are described once in fam_cells, each row with the generations (and,
-- where narrower, the models) it applies to; the per-model tables are cut from it at the end.
-- Row counts and bit counts that follow a model's size name the centrals column they come from
-- (rows_src, int_src); areas whose place differs per model name their base (base_src).
-- The memory map itself is described in README.md beside this file.

CREATE TABLE fam_cells (
  gens TEXT NOT NULL,          -- generations, "1|2|3|4"
  only_models TEXT,            -- when set, only these models ("05|06")
  grid_id INTEGER NOT NULL, colidx INTEGER NOT NULL, dettgrid_type INTEGER DEFAULT 0,
  bit_considered INTEGER DEFAULT 0, component_name TEXT, coltitle TEXT, colwidth INTEGER DEFAULT 0,
  baseaddress INTEGER DEFAULT 0, base_src TEXT, address INTEGER NOT NULL, datasize INTEGER NOT NULL,
  "offset" INTEGER DEFAULT 0, nrrows INTEGER DEFAULT 1, rows_src TEXT,
  datatype INTEGER NOT NULL, minvalue INTEGER DEFAULT 0, readonly INTEGER DEFAULT 0,
  int_value INTEGER DEFAULT 0, int_src TEXT,
  alfavalues TEXT, alfavalues_en TEXT, read2panel TEXT, write2panel TEXT, clone INTEGER DEFAULT 0,
  sysfield TEXT,
  factory_hex TEXT,            -- factory bytes of every row, hexadecimal
  factory_text TEXT            -- or factory text of row r: printf(factory_text, r), blank padded
);


-- Rows are added per area: the page, base, stride, row count and copy flag are constants of
-- each INSERT; the VALUES lists give per cell
--   (gens, only_models, colidx, dettgrid_type, bit_considered, component_name, coltitle,
--    address, datasize, datatype, int_src, alfavalues, alfavalues_en, factory_hex,
--    factory_text, sysfield, tokens, readonly)
-- where tokens are the pages that receive and send the cell (read-only cells are never sent).
CREATE TABLE fam_v (
  gens TEXT, only_models TEXT, colidx INTEGER, dettgrid_type INTEGER, bit_considered INTEGER,
  component_name TEXT, coltitle TEXT, address INTEGER, datasize INTEGER, datatype INTEGER,
  int_src TEXT, alfavalues TEXT, alfavalues_en TEXT, factory_hex TEXT, factory_text TEXT,
  sysfield TEXT, tokens TEXT, readonly INTEGER
);
-- Moves the staged cells of one area into fam_cells with the area's constants; the constants
-- are given in the one-row table fam_area, filled before each use.
CREATE TABLE fam_area (grid_id INTEGER, baseaddress INTEGER, base_src TEXT, "offset" INTEGER,
                       nrrows INTEGER, rows_src TEXT, clone INTEGER);
CREATE TRIGGER fam_area_flush AFTER INSERT ON fam_area BEGIN
  INSERT INTO fam_cells(gens, only_models, grid_id, colidx, dettgrid_type, bit_considered,
      component_name, coltitle, baseaddress, base_src, address, datasize, "offset", nrrows, rows_src,
      datatype, readonly, int_src, alfavalues, alfavalues_en, read2panel, write2panel, clone,
      sysfield, factory_hex, factory_text)
    SELECT v.gens, v.only_models, NEW.grid_id, v.colidx, v.dettgrid_type, v.bit_considered,
      v.component_name, v.coltitle, NEW.baseaddress, NEW.base_src, v.address, v.datasize,
      NEW."offset", NEW.nrrows, NEW.rows_src, v.datatype, v.readonly, v.int_src, v.alfavalues,
      v.alfavalues_en, v.tokens, CASE WHEN v.readonly = 1 THEN NULL ELSE v.tokens END,
      CASE WHEN v.tokens IS NULL THEN 0 ELSE NEW.clone END, v.sysfield, v.factory_hex, v.factory_text
    FROM fam_v v;
  DELETE FROM fam_v;
  DELETE FROM fam_area;
END;
