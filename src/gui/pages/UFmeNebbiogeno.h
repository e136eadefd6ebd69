#pragma once
#include "pages/UFmeBase.h"

class QLineEdit;

// Fog generator page: shot and pause times, its output and its id, in-page editing.
class TFmeNebbiogeno : public TFmeControlPage {
    Q_OBJECT
public:
    explicit TFmeNebbiogeno(const PlantContext &plant, QWidget *parent = nullptr);
    void RefreshData() override;

    QLineEdit *txtIdNebbiogeno = nullptr;

protected:
    QWidget *focusBeforeSave() override;
};
