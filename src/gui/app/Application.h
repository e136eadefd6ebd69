#pragma once
#include <QApplication>

// The application object; an exception that reaches the event loop is shown in a message box
// instead of ending the program.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
