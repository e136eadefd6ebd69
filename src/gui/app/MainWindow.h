#pragma once
#include <QMainWindow>
#include <QMap>
#include <functional>

class QAction;
class QMdiArea;
class QMenu;

// The main window: multi-document parent of the customers window and the plant windows.
class QLabel;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return m_mdi; }
    QAction *action(const QString &name) const { return m_actions.value(name); }
    QMenu *menu(const QString &name) const { return m_menus.value(name); }

    // Binds a menu entry to the window that a later part of the program provides and enables
    // it; until then the entry stays disabled.
    void setHandler(const QString &actionName, std::function<void()> handler);
    // Whether the entry has a window behind it.
    bool hasHandler(const QString &actionName) const { return bool(m_handlers.value(actionName)); }

    void viewLanguageMenu(bool visible);
    // Enables the model conversion exactly when the current plant's model id is 5 and the
    // conversion is available.
    void convertiCV2(int currentModelId);
    void onCaptionChanged(int version);
    // Says which user database is in use in the status bar; a server also in the title.
    void showDatabaseInUse(const QString &text, bool inTitle);
    void applyLanguage(int n);
    // Chooses a language from the menu: applies it and stores it in the settings row.
    void chooseLanguage(int n);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *addItem(QMenu *menu, const QString &name);
    QMenu *addMenu(const QString &name);
    void retranslateUi();
    void onIdata();
    void onInfo();

    QMdiArea *m_mdi = nullptr;
    QMap<QString, QAction *> m_actions;
    QMap<QString, QMenu *> m_menus;
    QMap<QString, std::function<void()>> m_handlers;
    QString m_caption;
    QString m_serverInTitle;
    QLabel *m_databaseLabel = nullptr;
};
