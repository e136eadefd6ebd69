-- Template of the user database, at schema version 3: the program upgrades it to the current
-- version at its first start.
CREATE TABLE customers (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  cus_name VARCHAR NOT NULL,
  note     TEXT
);
CREATE TABLE plants (
  id                INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  customer_id       INTEGER NOT NULL,
  central_id        INTEGER NOT NULL,
  plan_name         VARCHAR,
  note              TEXT,
  espansioni        VARCHAR DEFAULT [0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|],
  n_espansioni      INTEGER,
  espansioni_attive VARCHAR,
  n_programmi       INTEGER,
  p1_descr VARCHAR, p2_descr VARCHAR, p3_descr VARCHAR, p4_descr VARCHAR,
  p5_descr VARCHAR, p6_descr VARCHAR, p7_descr VARCHAR, p8_descr VARCHAR,
  last_storico_idx  INTEGER
);
CREATE TABLE uty (
  id           INTEGER PRIMARY KEY NOT NULL,
  conndata_id  INTEGER,
  tcpport_gprs INTEGER,
  language     INTEGER
);
INSERT INTO uty(id, conndata_id, tcpport_gprs, language) VALUES (1, 2, 5555, 1);
PRAGMA user_version = 3;
