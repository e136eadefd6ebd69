-- The input edit dialog (dialog 5) beyond its base layout: the delay unit (option 0 seconds,
-- 1 minutes), the controls each kind of input lacks, the prefix of the filter-time hint and the
-- technical inputs with properties of their own (option = the input's number).
INSERT INTO controls_dlgs_properties(control_name, property, value, value_en, dialog_id, option, central_ids) VALUES
  ('spnTempoRitardo', 'MaxValue', '250', '250', 5, 0, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('spnTempoRitardo', 'MaxValue', '70', '70', 5, 1, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxTipoSensore', 'Visible', 'False', 'False', 5, 110, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxModoTempoRitardo', 'Visible', 'False', 'False', 5, 120, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('spnEco', 'Visible', 'False', 'False', 5, 120, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('spnAutoesclusione', 'Visible', 'False', 'False', 5, 120, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxGong', 'Visible', 'False', 'False', 5, 120, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxRicRit', 'Visible', 'False', 'False', 5, 120, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxTxRipristino', 'Visible', 'False', 'False', 5, 120, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxAutoreset', 'Visible', 'False', 'False', 5, 120, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxChiaveImpulsiva', 'Visible', 'False', 'False', 5, 120, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('spnChiaveEmulata', 'Visible', 'False', 'False', 5, 120, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxTxStato', 'Visible', 'False', 'False', 5, 120, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxRxPrVita', 'Visible', 'False', 'False', 5, 120, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('cbxTipoSensore', 'Visible', 'False', 'False', 5, 120, '01|02|03|04|05|06|07|08|09|10|11|12'),
  ('lblDescTP', 'Caption', 'Sensore', 'Sensor', 5, 2, '01|03|04|07'),
  -- technical input 9 of the larger panels is the fog generator's reserve: its function is fixed
  ('cbxTipo', 'Enabled', 'False', 'False', 5, 9, '08|09|10|11|12');
