-- Scripts that upgrade the user database, run by the program for schema versions 4 and 6.
-- Each is one text; the program runs it statement by statement.
INSERT INTO trevow_upgrade(pragma_user_version, sql_command) VALUES (4,
'BEGIN TRANSACTION;' ||
'ALTER TABLE customers ADD COLUMN vig_code INTEGER;' ||
'ALTER TABLE customers ADD COLUMN addr VARCHAR;' ||
'ALTER TABLE customers ADD COLUMN tel VARCHAR;' ||
'ALTER TABLE plants ADD COLUMN p9_descr VARCHAR;ALTER TABLE plants ADD COLUMN p10_descr VARCHAR;' ||
'ALTER TABLE plants ADD COLUMN p11_descr VARCHAR;ALTER TABLE plants ADD COLUMN p12_descr VARCHAR;' ||
'ALTER TABLE plants ADD COLUMN p13_descr VARCHAR;ALTER TABLE plants ADD COLUMN p14_descr VARCHAR;' ||
'ALTER TABLE plants ADD COLUMN p15_descr VARCHAR;ALTER TABLE plants ADD COLUMN p16_descr VARCHAR;' ||
'ALTER TABLE plants ADD COLUMN p17_descr VARCHAR;ALTER TABLE plants ADD COLUMN p18_descr VARCHAR;' ||
'ALTER TABLE plants ADD COLUMN p19_descr VARCHAR;ALTER TABLE plants ADD COLUMN p20_descr VARCHAR;' ||
'ALTER TABLE plants ADD COLUMN p21_descr VARCHAR;ALTER TABLE plants ADD COLUMN p22_descr VARCHAR;' ||
'ALTER TABLE plants ADD COLUMN p23_descr VARCHAR;ALTER TABLE plants ADD COLUMN p24_descr VARCHAR;' ||
'ALTER TABLE plants ADD COLUMN p25_descr VARCHAR;ALTER TABLE plants ADD COLUMN p26_descr VARCHAR;' ||
'ALTER TABLE plants ADD COLUMN p27_descr VARCHAR;ALTER TABLE plants ADD COLUMN p28_descr VARCHAR;' ||
'ALTER TABLE plants ADD COLUMN p29_descr VARCHAR;ALTER TABLE plants ADD COLUMN p30_descr VARCHAR;' ||
'ALTER TABLE plants ADD COLUMN p31_descr VARCHAR;ALTER TABLE plants ADD COLUMN p32_descr VARCHAR;' ||
'COMMIT;');
INSERT INTO trevow_upgrade(pragma_user_version, sql_command) VALUES (6,
'BEGIN TRANSACTION;' ||
'ALTER TABLE uty ADD COLUMN qm_ip VARCHAR;' ||
'ALTER TABLE uty ADD COLUMN qm_port VARCHAR;' ||
'ALTER TABLE uty ADD COLUMN qm_user VARCHAR;' ||
'ALTER TABLE uty ADD COLUMN qm_pwd VARCHAR;' ||
'COMMIT;');
