#pragma once
// The installer's own row of the user database (table "uty", id 1): the language, the preferred
// link profile and the guard service's address and credentials, and the guard fields of a
// customer. Each read or write throws TDbError like every query.

#include <QString>

class ProgramSettingsRow {
public:
    // 2 for English, 1 (or anything else) for Italian.
    static int language();
    static void setLanguage(int language);
    static int linkProfile();
    static void setLinkProfile(int profileId);
    static void setGuardAddress(const QString &ip, const QString &port);
    static void setGuardUser(const QString &user);
    // Only the password's digest is ever kept.
    static void setGuardPasswordDigest(const QString &digest);
};

// The customer fields the guard service window edits, as stored.
struct CustomerGuardRecord {
    QString name;
    QString address;
    QString phone;
    QString slotCode; // vig_code as stored
};
CustomerGuardRecord customerGuardRecord(int customerId);
// The customer fields the guard service window edits.
enum class CustomerGuardField { Name, Address, Phone };
void storeCustomerGuardField(int customerId, CustomerGuardField field, const QString &value);
// The guard service slot (0 or 1) a customer is registered in.
void storeCustomerGuardSlot(int customerId, int slot);
