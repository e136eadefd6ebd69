/*
 * Builds the one input edit dialog used by the wired, radio and technical inputs pages and loads
 * the row from the image. The model's control properties then show, hide or limit controls by
 * option number: 0 or 1 for the delay unit, 2 for the filter hint, 1000 plus the type index and
 * 2000 plus the sensor index. m_loading keeps the change handlers quiet while values load;
 * afterLoad applies the options once from the loaded values and then clears it. The > button saves
 * the input, refills the owner page and loads the next input that the page shows.
 */
#include "gui/plant/pages/inputs/WiredInputDialog.h"
#include "core/app/AppState.h"
#include "core/app/TextValues.h"
#include "core/data/ModelDatabase.h"
#include "core/image/RadioInputRows.h"
#include "core/image/PageCells.h"
#include "gui/plant/pages/devices/RadioCodeDialog.h"
#include "gui/plant/PlantPage.h"
#include "gui/plant/FormBuilder.h"
#include "gui/plant/ModelControls.h"
#include "gui/plant/OutOfRangeValues.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The id of this dialog in the model's dialog properties; it is also the id given to the base.
constexpr int kDialogId = 5;

// The model properties of the dialog: the base layout, the page's variant and, for a technical
// input that has its own, that input's.
QList<int> dialogOptions(int modelId, int panelId, int row)
{
    // Option 3 is always included, then 100, 110 or 120 for panel 2, 3 or 4. Example: panel 4 on a
    // row listed by getTechInputRows, say row 7, gives {3, 120, 7}.
    QList<int> options{3};
    switch (panelId) {
    case 2: options << 100; break;
    case 3: options << 110; break;
    case 4:
        options << 120;
        if (getTechInputRows(modelId).contains(row))
            options << row;
        break;
    default: break;
    }
    return options;
}


// A choice control bound to a choice cell offers the cell's own texts, in the language shown.
void takeChoicesFromCells(const PlantContext &plant, QWidget *dialog, int gridId)
{
    // Takes only cells of type 2 in the low byte that are not detail-grid cells and are bound to a
    // control named cbx…; for example, datatype 0x102 passes the mask as 2. Their alfavalues,
    // split on '|', replace the combo's items.
    for (const TGrid_cellmap &c : pageCells(plant, gridId, true)) {
        if ((c.datatype & 0xFF) != 2 || c.dettgrid_type != 0 || !c.component_name.startsWith(QLatin1String("cbx")))
            continue;
        // A cell name with no matching combo in the dialog is skipped.
        if (auto *box = qobject_cast<QComboBox *>(findControl(dialog, c.component_name))) {
            box->clear();
            box->addItems(c.alfavalues.split(QLatin1Char('|')));
        }
    }
}

QLabel *hintLabel(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QStringLiteral("lblDescTP"));
    l->setMinimumWidth(260);
    return l;
}
} // namespace

// The radio code from the page is kept in FCodRadio and shown by afterLoad only when it is not
// empty; technical inputs pass an empty one.
WiredInputDialog::WiredInputDialog(const PlantContext &plant, GridPage *owner, int panelId, int gridId, int row, const QString &codRadio)
    : RowEditDialog(plant, owner, panelId, gridId, row, kDialogId, dialogOptions(plant.modelId, panelId, row)), FCodRadio(codRadio), m_owner(owner)
{
    setObjectName(QStringLiteral("frmDlgIngressiFilari"));
    setWindowTitle(tr("Modifica Ingresso"));
    auto *page = new QVBoxLayout(body());
    page->setContentsMargins(0, 0, 0, 0);
    auto *columns = new QHBoxLayout;
    page->addLayout(columns);

    auto *grpIngresso = new QGroupBox(tr("Ingresso"), body());
    grpIngresso->setObjectName(QStringLiteral("grpIngresso"));
    FormBuilder f(grpIngresso, 1);
    txtNrIngresso = f.edit(QStringLiteral("txtNrIngresso"), tr("Nr. Ingresso"), 6, true);
    f.edit(QStringLiteral("txtTestoIngresso"), tr("Descrizione"));
    f.edit(QStringLiteral("txtTestoAttivazione"), tr("Testo attivazione"));
    f.edit(QStringLiteral("txtTestoDisattivazione"), tr("Testo disattivazione"));
    cbxStato = f.combo(QStringLiteral("cbxStato"), tr("Stato"), {tr("Incluso"), tr("Escluso"), tr("Annullato")});
    cbxTipo = f.combo(QStringLiteral("cbxTipo"), tr("Tipo"), {tr("Furto"), tr("Chiave"), tr("Rapina/Tecnico")});
    f.combo(QStringLiteral("cbxModalita"), tr("Modalità"), {QStringLiteral("N/C"), tr("D/Bil.")});
    cbxTipoSensore = f.combo(QStringLiteral("cbxTipoSensore"), tr("Tipo sensore"), {tr("Filare"), QStringLiteral("Radio")});
    spnTempoRitardo = f.spin(QStringLiteral("spnTempoRitardo"), tr("Tempo ritardo"), 0, 250, 5);
    cbxModoTempoRitardo = f.combo(QStringLiteral("cbxModoTempoRitardo"), tr("Unità ritardo"), {tr("Secondi"), tr("Minuti")});
    f.spin(QStringLiteral("spnEco"), tr("Eco"), 0, 4);
    f.spin(QStringLiteral("spnAutoesclusione"), tr("Autoesclusione"), 0, 9);
    spnTempoFiltro = f.spin(QStringLiteral("spnTempoFiltro"), tr("Tempo filtro"), 0, 99);
    lblDescTP = hintLabel(grpIngresso);
    f.add(lblDescTP, QString());
    // Its upper limit is lowered to the model's key count in afterLoad.
    spnChiaveEmulata = f.spin(QStringLiteral("spnChiaveEmulata"), tr("Chiave emulata"), 1, 64);
    columns->addWidget(grpIngresso, 3);

    auto *grpOpzioni = new QGroupBox(tr("Opzioni"), body());
    grpOpzioni->setObjectName(QStringLiteral("grpOpzioni"));
    FormBuilder o(grpOpzioni, 1);
    o.combo(QStringLiteral("cbxGong"), tr("Gong"), yesNoChoices());
    o.combo(QStringLiteral("cbxRicRit"), tr("Ripristino ritardato"), yesNoChoices());
    o.combo(QStringLiteral("cbx24h"), tr("24h"), yesNoChoices());
    o.combo(QStringLiteral("cbxTxRipristino"), tr("Tx ripristino"), yesNoChoices());
    o.combo(QStringLiteral("cbxAutoreset"), tr("Autoreset"), yesNoChoices());
    o.combo(QStringLiteral("cbxChiaveImpulsiva"), tr("Chiave impulsiva"), yesNoChoices());
    o.combo(QStringLiteral("cbxTxStato"), tr("Tx stato"), {QStringLiteral("NO"), yesText()});
    o.combo(QStringLiteral("cbxRxPrVita"), tr("Rx presenza in vita"), {QStringLiteral("NO"), yesText()});
    o.layout()->setRowStretch(o.layout()->rowCount(), 1);
    columns->addWidget(grpOpzioni, 2);

    // The radio code, typed in its own dialog.
    auto *code = new QHBoxLayout;
    auto *lblCodiceRadio = new QLabel(tr("Codice radio"), body());
    lblCodiceRadio->setObjectName(QStringLiteral("lblCodiceRadio"));
    txtCodiceRadio = new QLineEdit(body());
    txtCodiceRadio->setObjectName(QStringLiteral("txtCodiceRadio"));
    txtCodiceRadio->setReadOnly(true);
    txtCodiceRadio->setMaxLength(kRadioCodeDigits);
    // Wide enough for the code's digit count plus three more characters of a wide letter.
    txtCodiceRadio->setMinimumWidth(txtCodiceRadio->fontMetrics().horizontalAdvance(QString(kRadioCodeDigits + 3, QLatin1Char('D'))));
    setControlLabel(txtCodiceRadio, lblCodiceRadio);
    btnCodRadio = new QPushButton(tr("Modifica cod. radio"), body());
    btnCodRadio->setObjectName(QStringLiteral("btnCodRadio"));
    btnTest = new QPushButton(tr("Test"), body());
    btnTest->setObjectName(QStringLiteral("btnTest"));
    btnTest->hide();
    code->addWidget(lblCodiceRadio);
    code->addWidget(txtCodiceRadio);
    code->addWidget(btnCodRadio);
    code->addWidget(btnTest);
    code->addStretch(1);
    page->addLayout(code);

    grpProgrammi = new QGroupBox(tr("Programmi"), body());
    grpProgrammi->setObjectName(QStringLiteral("grpProgrammi"));
    createNumberedCheckBoxes(grpProgrammi, this->plant().model.n_programmi);
    btnAutoSel = new QPushButton(tr("Auto Sel"), grpProgrammi);
    btnAutoSel->setObjectName(QStringLiteral("btnAutoSel"));
    btnAutoSel->setGeometry(8, 24, 64, 24);
    grpProgrammi->setMinimumWidth(grpProgrammi->minimumWidth() + 40);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(grpProgrammi);
    bottom->addStretch(1);
    btnNext = new QPushButton(QStringLiteral(">"), body());
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setToolTip(tr("Salva e passa all'ingresso successivo"));
    btnNext->setFixedWidth(48);
    btnNext->hide();
    bottom->addWidget(btnNext, 0, Qt::AlignBottom);
    page->addLayout(bottom);
    // The check boxes sit right of the button, one column further in.
    for (QWidget *box : grpProgrammi->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (box != btnAutoSel)
            box->move(box->x() + 40, box->y() + 12);
    grpProgrammi->setMinimumHeight(grpProgrammi->minimumHeight() + 24);

    // Runs after every combo exists, so the cells' texts replace the fixed items given above.
    takeChoicesFromCells(this->plant(), this, gridId);

    // The handlers act only on user changes. While m_loading is set, value changes made during a
    // load neither apply options nor adjust the delay.
    connect(cbxTipo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_loading)
            applyOption(1000 + i);
    });
    connect(cbxModoTempoRitardo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            applyDelayMode();
    });
    connect(cbxTipoSensore, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_loading)
            applyOption(2000 + i);
    });
    connect(spnTempoFiltro, &QSpinBox::valueChanged, this, [this] {
        if (!m_loading)
            refreshFilterHint();
    });
    connect(btnNext, &QPushButton::clicked, this, &WiredInputDialog::btnNextClick);
    connect(btnTest, &QPushButton::clicked, this, &WiredInputDialog::btnTestClick);
    connect(btnCodRadio, &QPushButton::clicked, this, &WiredInputDialog::btnCodRadioClick);
    connect(btnAutoSel, &QPushButton::clicked, this, [this] { applyAutosel(grpProgrammi); });

    // Set before the load so the handlers above stay quiet; afterLoad clears it.
    m_loading = true;
    loadFromImage();
}

void WiredInputDialog::applyOption(int option)
{
    // Applies this dialog id's rows of controls_dlgs_properties for the given option to the
    // dialog's controls.
    applyControlProperties(this->plant().modelId, this, kDialogId, QStringLiteral("controls_dlgs_properties"), QStringLiteral("dialog_id"), option);
}

void WiredInputDialog::afterLoad()
{
    m_loading = true;
    // The number shown is the item, FRow, not a value read from the image.
    txtNrIngresso->setText(QString::number(FRow));
    if (!FCodRadio.isEmpty())
        txtCodiceRadio->setText(FCodRadio);
    refreshFilterHint();
    // Type options apply only on grids 1 and 4; grid 4 is the radio page's grid.
    if (FGridId == 1 || FGridId == 4)
        applyOption(1000 + cbxTipo->currentIndex());
    applyDelayMode();
    // The sensor option is applied only when the sensor choice is visible within the dialog after
    // the options above.
    if (cbxTipoSensore->isVisibleTo(this))
        applyOption(2000 + cbxTipoSensore->currentIndex());
    // Through the helper: a loaded value above the limit stays shown and kept.
    setSpinMaximum(spnChiaveEmulata, this->plant().model.num_chiavi);
    // The next input only when the page shows it: past the page's last input the records
    // belong to other settings.
    btnNext->setEnabled(ownerHasItem(FRow + 1));
    // Cleared last, so the option calls above run once each from the loaded values and not again
    // through the handlers.
    m_loading = false;
}

QWidget *WiredInputDialog::firstEdit() { return txtNrIngresso; }

WiredInputDialog::TFilterHint WiredInputDialog::filterTimeHint(int v, int row, const QString &caption)
{
    static const char *const rollers[] = {" Roller 4 ", " Roller 8 ", " Roller 12 ", " Roller 16 "};
    TFilterHint h;
    // Values 0 to 90 and 97 to 99 are tenths of a second. Values 91 to 94 pick a roller count and
    // 95 or 96 a shock sensitivity, each prefixed by the caption passed in. Any other value leaves
    // the text empty. Example: 92 gives "(caption Roller 8 impulsi)".
    if ((v >= 0 && v <= 90) || (v >= 97 && v <= 99))
        h.text = QStringLiteral("(x 100 msec)");
    else if (v >= 91 && v <= 94)
        h.text = QLatin1Char('(') + caption + QLatin1String(rollers[v - 91]) + tr("impulsi") + QLatin1Char(')');
    else if (v == 95 || v == 96)
        h.text = QLatin1Char('(') + caption + (v == 95 ? QStringLiteral(" Shock sensor Max ") : QStringLiteral(" Shock sensor Min "))
                 + tr("sensibilità") + QLatin1Char(')');
    // Red only for the special values 91 to 96 on inputs below 8; for example, 93 on row 5 is red,
    // but on row 8 it is blue.
    h.red = v >= 91 && v <= 96 && row < 8;
    return h;
}

void WiredInputDialog::refreshFilterHint()
{
    // Option 2 is applied before the label's text is read as the caption.
    applyOption(2);
    const TFilterHint h = filterTimeHint(spnTempoFiltro->value(), FRow, lblDescTP->text());
    lblDescTP->setText(h.text);
    lblDescTP->setStyleSheet(h.red ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
}

void WiredInputDialog::applyDelayMode()
{
    const int index = cbxModoTempoRitardo->currentIndex();
    // Index 0 or 1 is also the option number. In minutes the delay is kept between 5 and 70: 90
    // becomes 70 and 0 becomes 5, while a value from 1 to 70 is left as it is.
    applyOption(index);
    if (index == 1) {
        if (spnTempoRitardo->value() > 70)
            spnTempoRitardo->setValue(70);
        else if (spnTempoRitardo->value() == 0)
            spnTempoRitardo->setValue(5);
    }
}

bool WiredInputDialog::ownerHasItem(int item) const
{
    // With no owner, or once the page is gone (the QPointer is then null), there is no next input.
    if (!m_owner)
        return false;
    QTableWidget *grid = m_owner->grid();
    // Matching is by each row's displayed input number, so the next input is found wherever its
    // row sits.
    for (int r = 1; r <= grid->rowCount(); ++r)
        if (gridRowNumber(grid, r) == item)
            return true;
    return false;
}

void WiredInputDialog::btnNextClick()
{
    // The same check that afterLoad made, repeated at click time.
    if (!ownerHasItem(FRow + 1))
        return;
    txtNrIngresso->setFocus();
    bool saved = false;
    runGuarded([&] { saved = SaveControlsToImage(this->plant(), this, FGridId, FRow); });
    // Unless the save reports success, the row and fields stay as they were.
    if (!saved)
        return;
    // The page is refilled so it shows the saved values before the dialog moves on.
    if (m_owner)
        m_owner->refill();
    ++FRow;
    // The code given by the page belongs to the input it was opened on.
    FCodRadio.clear();
    m_loading = true;
    // The limits of the previous input (a delay in minutes allows 70) must not cut this one's.
    runGuarded([&] {
        // The options are rebuilt for the new row; for example, a technical input may gain or lose
        // its own row option.
        setOptions(dialogOptions(plant().modelId, m_panelId, FRow));
        loadFromImage();
    });
}

void WiredInputDialog::btnTestClick()
{
    // When the code is found, it is focused and selected so it can be retyped at once.
    if (FindRadioCode(this->plant(), txtCodiceRadio->text())) {
        txtCodiceRadio->setFocus();
        txtCodiceRadio->selectAll();
    }
}

void WiredInputDialog::btnCodRadioClick()
{
    RadioCodeDialog dlg(this->plant(), this, txtCodiceRadio->text());
    // Only an accepted dialog changes the code; a cancel keeps the current text.
    if (dlg.exec() == QDialog::Accepted)
        txtCodiceRadio->setText(dlg.myReturnValue);
}
