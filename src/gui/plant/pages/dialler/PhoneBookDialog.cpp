/*
 * Edit dialog of one phone book entry on top of RowEditDialog, with the row number, the role, an
 * editable name and a number field whose keys and pastes are all filtered through numberKey. Below
 * the fields sits a legend of the function characters, built from a static table as three
 * rich-text labels whose lines align one for one. The role comes in from the page and, together
 * with the row number, is set in afterLoad.
 */
#include "gui/plant/pages/dialler/PhoneBookDialog.h"
#include "gui/plant/FormBuilder.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The function characters and what each does; the first meaning takes two lines.
struct TLegendRow {
    const char *character;
    const char *meaning;
};
// Rows appear in the legend in this order; the strings are only marked for translation here and
// are translated when the legend is built.
const TLegendRow kLegend[] = {
    {"E", QT_TRANSLATE_NOOP("PhoneBookDialog", "Abilita il numero alla ricezione dell'SMS di avviso scadenza SIM")},
    {"V", QT_TRANSLATE_NOOP("PhoneBookDialog", "Abilita il numero della vigilanza alla ricezione di presenza in vita")},
    {"U", QT_TRANSLATE_NOOP("PhoneBookDialog", "Abilita il numero alla ricezione dell'SMS periodico di presenza in vita")},
    {"S", QT_TRANSLATE_NOOP("PhoneBookDialog", "Attiva P1")},
    {"C", QT_TRANSLATE_NOOP("PhoneBookDialog", "Abilita il numero alla ricezione del credito residuo Eco Credito")},
    {"R", QT_TRANSLATE_NOOP("PhoneBookDialog", "Aumenta il numero di tentativi di chiamata al numero da 3 a 6 tentativi")},
    {",", QT_TRANSLATE_NOOP("PhoneBookDialog", "Introduce una pausa breve nella selezione")},
    {"P", QT_TRANSLATE_NOOP("PhoneBookDialog", "Introduce una pausa lunga nella selezione")},
    {"-", QT_TRANSLATE_NOOP("PhoneBookDialog", "Elimina il controllo tono di linea prima della selezione")},
    {"+", QT_TRANSLATE_NOOP("PhoneBookDialog", "Introduce il controllo tono di linea prima della selezione")},
    {"X", QT_TRANSLATE_NOOP("PhoneBookDialog", "Elimina il controllo alla risposta")},
    {"K", QT_TRANSLATE_NOOP("PhoneBookDialog", "Abilita il numero alla funzione numero chiave")},
    {"M", QT_TRANSLATE_NOOP("PhoneBookDialog", "Aumenta la ripetizione del messaggio di allarme fonico da 2 a 4 volte")},
    {"Z", QT_TRANSLATE_NOOP("PhoneBookDialog", "Abilita il numero a dialogare/interagire col combinatore tramite toni DTMF")},
};
// Shown as an extra line right after the first row's meaning, not as a row of its own.
const char *const kLegendSecondLine = QT_TRANSLATE_NOOP("PhoneBookDialog", " e segnalazione nebbiogeno in riserva");

// The context must match the one given to QT_TRANSLATE_NOOP, or the marked texts stay
// untranslated.
QString legendText(const char *text) { return QCoreApplication::translate("PhoneBookDialog", text); }

QLabel *richLabel(QWidget *parent, const QString &name, const QString &html)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::RichText);
    l->setText(html);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

QGroupBox *PhoneBookDialog::legendGroup(QWidget *parent)
{
    auto *grp = new QGroupBox(tr("Legenda"), parent);
    grp->setObjectName(QStringLiteral("grpLegenda"));
    grp->setStyleSheet(QStringLiteral("QGroupBox#grpLegenda { font-weight: bold; }"));
    QStringList chars, equals, meanings;
    for (const TLegendRow &r : kLegend) {
        chars << QStringLiteral("<b>") + QString::fromLatin1(r.character).toHtmlEscaped() + QStringLiteral("</b>");
        equals << QStringLiteral("=");
        meanings << legendText(r.meaning).toHtmlEscaped();
        if (chars.size() == 1) {
            chars << QString();
            equals << QString();
            meanings << legendText(kLegendSecondLine).toHtmlEscaped();
        }
    }
    const QString br = QStringLiteral("<br>");
    auto *columns = new QHBoxLayout;
    columns->addWidget(richLabel(grp, QStringLiteral("lblLegendaCaratteri"), chars.join(br)));
    columns->addWidget(richLabel(grp, QStringLiteral("lblLegendaUguale"), equals.join(br)));
    columns->addWidget(richLabel(grp, QStringLiteral("lblLegendaSignificato"), meanings.join(br)), 1);
    // The example puts function characters ahead of the digits: a short pause, then P1 activation,
    // then the number; escaping keeps all texts literal in the rich-text label.
    auto *note = richLabel(grp, QStringLiteral("lblImportante"),
                           QStringLiteral("<b><font color=\"#0000ff\">") + tr("Importante:").toHtmlEscaped()
                               + QStringLiteral("</font></b> ")
                               + tr("i caratteri per le funzioni vanno inseriti prima del numero di telefono").toHtmlEscaped()
                               + br + tr("Es.").toHtmlEscaped() + QStringLiteral(" <b>,S55512345</b>"));
    // Runs after all four labels exist with grp as parent, the note included, so all are reset to
    // normal weight; the <b> tags still bold the characters and the note's heading.
    for (QLabel *l : grp->findChildren<QLabel *>())
        l->setStyleSheet(QStringLiteral("font-weight: normal;"));
    auto *layout = new QVBoxLayout(grp);
    layout->addLayout(columns);
    layout->addSpacing(6);
    layout->addWidget(note);
    return grp;
}

PhoneBookDialog::PhoneBookDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, const QString &role)
    : RowEditDialog(plant, owner, panelId, gridId, row), m_role(role)
{
    setObjectName(QStringLiteral("frmDlgRubrica"));
    setWindowTitle(tr("Rubrica"));
    auto *layout = new QVBoxLayout(body());
    auto *fields = new QWidget(body());
    FormBuilder f(fields, 1);
    txtNr = f.edit(QStringLiteral("txtNr"), tr("Nr. Telefono"), 4, true);
    txtTipo = f.edit(QStringLiteral("txtTipo"), tr("Tipo Telefono"), 24, true);
    txtUtente = f.edit(QStringLiteral("txtUtente"), tr("Nome"), 24);
    txtNumero = f.edit(QStringLiteral("txtNumero"), tr("Telefono"), 24);
    txtNumero->installEventFilter(this);
    // Pasted text passes the same filter as typed keys; the edit's own menu would bypass it.
    txtNumero->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(fields);
    layout->addWidget(legendGroup(body()));
    loadFromImage();
}

void PhoneBookDialog::afterLoad()
{
    txtNr->setText(QString::number(FRow));
    txtTipo->setText(m_role);
}

QWidget *PhoneBookDialog::firstEdit() { return txtUtente; }

// Uppercases first, so lower-case function letters are accepted: 'p' becomes 'P', '7' stays '7',
// and 'a' or '#' give a null QChar. Besides the legend's characters, the set also admits the space
// and the dot.
QChar PhoneBookDialog::numberKey(QChar typed)
{
    const QChar c = typed.toUpper();
    static const QString allowed = QStringLiteral(" +,-.0123456789CEKMPRSUVXZ");
    return allowed.contains(c) ? c : QChar();
}

bool PhoneBookDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtNumero && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A paste shortcut is replaced by inserting the clipboard text with every refused
        // character dropped, so ",s555 12ab" becomes ",S555 12"; returning true stops the edit's
        // own paste.
        if (key->matches(QKeySequence::Paste)) {
            QString typed;
            for (const QChar ch : QGuiApplication::clipboard()->text())
                if (const QChar c = numberKey(ch); !c.isNull())
                    typed += c;
            txtNumero->insert(typed);
            return true;
        }
        const QString text = key->text();
        // Editing keys (backspace, tab, return, the arrows) carry no printable text.
        if (text.size() != 1 || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        // A printable key is never passed on: its mapped character is inserted, or nothing when it
        // is refused, so lower-case letters arrive upper-cased.
        const QChar c = numberKey(text.at(0));
        if (!c.isNull())
            txtNumero->insert(QString(c));
        return true;
    }
    return RowEditDialog::eventFilter(watched, event);
}
