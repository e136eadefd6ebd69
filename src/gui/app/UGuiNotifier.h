#pragma once
#include "app/UNotifier.h"

// Message boxes and the input box for core code.
class TGuiNotifier : public INotifier {
public:
    void showMessage(const QString &text) override;
    Answer ask(const QString &text, bool withCancel = false) override;
    Answer askWarning(const QString &text, const QString &caption) override;
    bool inputText(const QString &title, const QString &prompt, QString &value) override;
};
