#pragma once
// The customers and their plants as a CSV file for a spreadsheet: one row per plant (a customer
// without plants has one row of its own), with a header row.

#include "core/data/CsvText.h"

#include <QSqlDatabase>
#include <QString>

struct CsvExportResult {
    bool ok = false;
    int customers = 0;
    int plants = 0;
    QString error; // why the file could not be written
};

// Writes every customer with their plants (name, address, phone, plant, model, note) to path,
// separated by semicolons, UTF-8 with a byte-order mark. The file is replaced only when it has
// been written whole. The note is the plant's; a customer without plants gives its own note.
// Needs the model database open; users is the user database, local or shared.
CsvExportResult exportCustomersCsv(const QString &path);
CsvExportResult exportCustomersCsv(const QString &path, const QSqlDatabase &users);
