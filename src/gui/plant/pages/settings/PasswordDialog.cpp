#include "gui/plant/pages/settings/PasswordDialog.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "gui/plant/FormBuilder.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
constexpr int kShortCode = 4;
// Room enough that typing is never cut: a code longer than its limit is refused on confirm.
constexpr int kTypedCodeRoom = 32767;

// The bytes of the page's code cell, one digit each: what the master and technician codes may hold.
int codeCellSize(const PlantContext &plant, int gridId)
{
    for (const TGrid_cellmap &c : pageRows(plant.modelId, gridId))
        if (c.dettgrid_type == 4)
            return c.datasize;
    return 0;
}
}

PasswordDialog::PasswordDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, const QString &name)
    : RowEditDialog(plant, owner, panelId, gridId, row), m_name(name)
{
    setObjectName(QStringLiteral("FrmDlgPasswords"));
    setWindowTitle(tr("Passwords"));
    FormBuilder f(body(), 1);
    txtNr = f.edit(QStringLiteral("txtNr"), tr("Nr."), 4, true);
    txtReferenza = f.edit(QStringLiteral("txtReferenza"), tr("Testo Codice"), 32, true);
    txtCodice = f.edit(QStringLiteral("txtCodice"), tr("Password"), kTypedCodeRoom);
    // A code is digits only; the panel keeps one digit per byte.
    txtCodice->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtCodice));
    lblFwPeriferica = new QLabel(tr("(fino a fw 1.0.38)"), body());
    lblFwPeriferica->setObjectName(QStringLiteral("lblFwPeriferica"));
    lblFwPeriferica->hide();
    f.add(lblFwPeriferica, QString());
    loadFromImage();
}

void PasswordDialog::afterLoad()
{
    const int model = this->plant().modelId;
    txtReferenza->setText(m_name);
    txtNr->setText(QString::number(FRow));
    // The master and technician codes take as many digits as their cell holds; the codes after
    // them four. A longer code already in the panel keeps its length: cutting it here would
    // change it on a mere confirm. The edit takes a longer code so that it is refused on
    // confirm with the limit named, never cut while typed.
    m_codeLimit = FRow > 2 ? qMax(kShortCode, int(txtCodice->text().size())) : codeCellSize(plant(), FGridId);
    if (model == 1 || model == 4)
        lblFwPeriferica->setVisible(m_name == QLatin1String("PERIFERICA"));
    else if (model == 2 || model == 5 || model == 6)
        lblFwPeriferica->hide();
    txtCodice->setEchoMode(appState().debugLevel >= 1 ? QLineEdit::Normal : QLineEdit::Password);
}

QWidget *PasswordDialog::firstEdit() { return txtCodice; }

int PasswordDialog::codeLimit() const { return m_codeLimit; }

bool PasswordDialog::canSave()
{
    if (txtCodice->text().size() <= m_codeLimit)
        return true;
    notifier().showWarning(tr("Il codice può avere al massimo %1 cifre.").arg(m_codeLimit));
    txtCodice->setFocus();
    return false;
}
