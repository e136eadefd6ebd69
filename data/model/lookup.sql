-- Lookup tables of the panel family (models, link profiles, speed limits, access points,
-- history texts, automatic selections).
INSERT INTO conndata(id, descr, data_size, header_read_size, footer_read_size, request_lenght, preambolo_size, coda_size) VALUES
  (1, '32', 32, 2, 2, 8, 2, 2),
  (2, '43', 43, 2, 2, 8, 2, 2),
  (3, '670 (solo GPRS)', 670, 11, 4, 10, 2, 4),
  (4, '1024 (solo Corvia 2.0)', 1024, 11, 4, 10, 2, 4);
