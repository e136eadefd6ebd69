#pragma once
// The data module's database side: opens both databases, upgrades the user database and keeps
// customers and plants.

#include <QObject>
#include <QString>

class UserData : public QObject {
    Q_OBJECT
public:
    static constexpr int kUserDbVersion = 7;

    explicit UserData(QObject *parent = nullptr);
    ~UserData() override;

    // Opens both databases, upgrades the user database, emits refreshCaption, loads the link
    // profile id and the profiles, and emits setLanguage when the stored language is above 1.
    // Returns false when a step failed; the failure has been shown and logged.
    bool create(const QString &memmapPath, const QString &trevowPath);
    void destroy();

    // One upgrade step from the current version; true when the version advanced.
    bool updateTrevowDb();
    // Runs the steps until version 7 or until a step fails; returns the version reached.
    int upgrade();

    int newCustomer(const QString &name);
    // False (customer kept) when a plant's image could not be deleted.
    bool delCustomer(int id);
    int newPlant(const QString &name, int modelId, int customerId);
    bool delPlant(int id);
    int getSequence(const QString &table);

    int customersCount() const { return m_customers; }
    int plantsCount() const { return m_plants; }
    // The customer the customers window shows (0 none); its plants are counted.
    int currentCustomerId() const { return m_currentCustomer; }
    void setCurrentCustomerId(int id) { m_currentCustomer = id; }
    void setTotalsCustomers();
    void setTotalsCustPlants();

    QString trevowPath() const { return m_trevowPath; }

Q_SIGNALS:
    void refreshCaption(int version);
    void setLanguage(int language);

private:
    void reopenTrevow();

    QString m_trevowPath;
    int m_customers = 0;
    int m_plants = 0;
    int m_currentCustomer = 0;
};

// The program's data module (nullptr before it is created).
UserData *dmData();
