/*
 * Reads and writes single columns of row 1 of uty, and of a customer's row, through
 * getFieldFromTable_trevow and setFieldInTable_trevow, each filtered by "id = ?". The guard
 * service's text fields and the customer's name, address and phone pass true as the write flag.
 * Language, link profile and slot pass false.
 */
#include "core/data/ProgramSettingsRow.h"
#include "core/data/Sql.h"

#include <QMap>

namespace {
// kRow names the table; kFirst is the id filter, bound to 1 for uty and to the customer id for
// customers.
const QString kRow = QStringLiteral("uty");
const QString kFirst = QStringLiteral("id = ?");
}

int ProgramSettingsRow::language() { return getFieldFromTable_trevow(kRow, QStringLiteral("language"), kFirst, {1}).toInt(); }

void ProgramSettingsRow::setLanguage(int language)
{
    // Any value other than 2 is stored as 1, so from here the column holds only 1 or 2.
    setFieldInTable_trevow(kRow, QStringLiteral("language"), language == 2 ? 2 : 1, kFirst, false, {1});
}

int ProgramSettingsRow::linkProfile() { return getFieldFromTable_trevow(kRow, QStringLiteral("conndata_id"), kFirst, {1}).toInt(); }

void ProgramSettingsRow::setLinkProfile(int profileId)
{
    setFieldInTable_trevow(kRow, QStringLiteral("conndata_id"), profileId, kFirst, false, {1});
}

void ProgramSettingsRow::setGuardAddress(const QString &ip, const QString &port)
{
    setFieldInTable_trevow(kRow, QStringLiteral("qm_ip"), ip, kFirst, true, {1});
    setFieldInTable_trevow(kRow, QStringLiteral("qm_port"), port, kFirst, true, {1});
}

void ProgramSettingsRow::setGuardUser(const QString &user) { setFieldInTable_trevow(kRow, QStringLiteral("qm_user"), user, kFirst, true, {1}); }

void ProgramSettingsRow::setGuardPasswordDigest(const QString &digest)
{
    setFieldInTable_trevow(kRow, QStringLiteral("qm_pwd"), digest, kFirst, true, {1});
}

CustomerGuardRecord customerGuardRecord(int customerId)
{
    QMap<QString, QString> row;
    // A column absent from the map comes back as an empty string.
    getRecordFromTable_trevow(QStringLiteral("customers"), kFirst, row, {customerId});
    return {row.value(QStringLiteral("cus_name")), row.value(QStringLiteral("addr")), row.value(QStringLiteral("tel")),
            row.value(QStringLiteral("vig_code"))};
}

void storeCustomerGuardField(int customerId, CustomerGuardField field, const QString &value)
{
    // Column names come only from this list.
    const QString column = field == CustomerGuardField::Name      ? QStringLiteral("cus_name")
                           : field == CustomerGuardField::Address ? QStringLiteral("addr")
                                                                  : QStringLiteral("tel");
    setFieldInTable_trevow(QStringLiteral("customers"), column, value, kFirst, true, {customerId});
}

void storeCustomerGuardSlot(int customerId, int slot)
{
    setFieldInTable_trevow(QStringLiteral("customers"), QStringLiteral("vig_code"), slot, kFirst, false, {customerId});
}
