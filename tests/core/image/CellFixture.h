#pragma once
// Pieces shared by the image tests' model-database fixtures.

#include "TestPlant.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"

#include <QByteArray>

namespace cellfixture {

// A model cell table with the columns the program reads; %1 is the model id.
inline const char *kCellTable =
    "CREATE TABLE cellmaps_%1 (colidx INTEGER, grid_id INTEGER, dettgrid_type INTEGER, bit_considered INTEGER, "
    "component_name TEXT, coltitle TEXT, colwidth INTEGER, baseaddress INTEGER, preciseaddress INTEGER, address INTEGER, "
    "datasize INTEGER, offset INTEGER, nrrows INTEGER, datatype INTEGER, minvalue INTEGER, readonly INTEGER DEFAULT 0, "
    "int_value INTEGER, alfavalues TEXT, alfavalues_en TEXT, read2panel TEXT, write2panel TEXT, clone INTEGER, sysfield TEXT)";

inline QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// A plant of the fixture's model id (its row of the fixture) with the image file path.
inline PlantContext plantOf(int id, const QString &imagePath = {})
{
    return testPlant(id, imagePath);
}

}
