/*
 * Declares the panel-options page, a ControlPage whose public widget pointers stay null until its
 * constructor builds them. afterLoad and focusBeforeSave work on those firmware, radio and
 * initial-text widgets.
 */
#pragma once
#include "gui/plant/PlantPage.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

// Panel page: the panel's general options, in-page editing.
class PanelSettingsPage : public ControlPage {
    Q_OBJECT
public:
    explicit PanelSettingsPage(const PlantContext &plant, QWidget *parent = nullptr);

    QLineEdit *txtTestoIniziale = nullptr;
    QLineEdit *txtFirmware1 = nullptr;
    QLineEdit *txtFirmware2 = nullptr;
    QLineEdit *txtFirmware3 = nullptr;
    QFrame *shpFirmware = nullptr;
    QLabel *lblFirmware = nullptr;
    QComboBox *cbxRadioOld = nullptr;
    QComboBox *cbxRadioNew = nullptr;

protected:
    QWidget *focusBeforeSave() override;
    void afterLoad() override;
};
