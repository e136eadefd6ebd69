#pragma once
// "Database": chooses the user database (the local file, or a shared PostgreSQL server by its
// address), checks a server, and copies the local database into it ("Copia nel server"). The
// password typed here goes to the keyring only, never to the settings file.

#include <QDialog>

struct DatabaseUrl;
class QLabel;
class QLineEdit;
class QPushButton;

class DatabaseDialog : public QDialog {
    Q_OBJECT
public:
    explicit DatabaseDialog(QWidget *parent = nullptr);

    QString addressText() const;
    void setAddressText(const QString &text);
    void setPassword(const QString &password);

    // Checks the server of the typed address; the outcome is shown in the status line.
    bool checkServer();
    // Copies the local user database and images into the server of the typed address.
    bool copyToServer();
    // Stores the typed address in the settings (the password in the keyring when typed).
    bool save();

    QString statusText() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    // The server address typed; false, with the reason shown, when it names none.
    bool typedServer(DatabaseUrl &url);
    void retranslateUi();

    QLabel *m_intro = nullptr;
    QLabel *m_addressLabel = nullptr;
    QLineEdit *m_address = nullptr;
    QLabel *m_passwordLabel = nullptr;
    QLineEdit *m_password = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_check = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
