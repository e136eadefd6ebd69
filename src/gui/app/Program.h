#pragma once
#include <QStringList>
#include <memory>

class MainWindow;
class UserData;

// The entry sequence: log, main window, data module and the windows that follow, with the
// start lines in the log. Owned by main(); tests run it against a private user data folder.
class Program {
public:
    Program();
    ~Program();
    // arguments without the program name; exeDir is the folder of the program. False when the
    // program must end at once (the user kept a broken user database).
    bool start(const QStringList &arguments, const QString &exeDir);

    MainWindow *mainWindow() const { return m_main.get(); }
    UserData *dataModule() const { return m_dm.get(); }

private:
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<UserData> m_dm;
};
