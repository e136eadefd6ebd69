/*
 * Builds the live view's two request frames and turns their answers into display data. parseStatus
 * and parseConfig check an answer with answerFits, then cut it at fixed offsets into byte arrays.
 * tileLook, panelInfoText and decodeAlarms then turn those arrays into colours and text, one
 * status byte at a time. tileLayout and tileName agree on numbering, so the tile placed with
 * number n is the one named for index n-1, or n-241 for technical inputs. The bus device helpers
 * all read busGroups, whose offsets drive parseConfig and whose picture widths drive shapeWidth
 * and deviceLeft.
 */
#include "core/liveview/LiveStatus.h"
#include "core/protocol/FrameFormat.h"

#include <QLocale>
#include <algorithm>

namespace sinottico {

namespace {
// Ends each status line, so the texts tileLook builds break between their parts.
const QString CR = QStringLiteral("\r");

// Five bytes in order: 0xF0, the command letter, a zero, the checksum frameChecksum gives for the
// frame as built so far, then 0xF7. The checksum is taken before 0xF7 is added.
TByteArray request(char command)
{
    TByteArray f;
    f.append(char(0xF0));
    f.append(command);
    f.append(char(0x00));
    f.append(char(frameChecksum(f, 3, false)));
    f.append(char(0xF7));
    return f;
}

bool bit(uint8_t s, int n) { return (s >> n) & 1; }

// Only one main state shows, by precedence: excluded (bit 3), then tamper (bit 1), then open (bit
// 0), else closed. Bit 2 adds a red second colour and a line on its own. Example 0x05: Yellow
// main, Red second, "- Aperto \r- In Memoria ".
TTileLook inputLook(uint8_t s)
{
    TTileLook l;
    if (bit(s, 3)) {
        l.main = TTileColour::Grey;
        l.text = QStringLiteral("- Escluso ") + CR;
    } else if (bit(s, 1)) {
        l.main = TTileColour::Orange;
        l.text = QStringLiteral("- Tamper ") + CR;
    } else if (bit(s, 0)) {
        l.main = TTileColour::Yellow;
        l.text = QStringLiteral("- Aperto ") + CR;
    } else {
        l.main = TTileColour::LightGreen;
        l.text = QStringLiteral("- Chiuso ") + CR;
    }
    if (bit(s, 2)) {
        l.second = TTileColour::Red;
        l.text += QStringLiteral("- In Memoria ");
    }
    return l;
}

TTileLook outputLook(uint8_t s)
{
    // Indexed by the low four bits of the status, so every byte picks one of the 16 entries.
    static const char *const kinds[16] = {"Telecomando", "Allarme", "Blocco", "Monitor", "Memoria", "Ingressi aperti",
                                          "25 ore", "Crono", "Manutenzione", "Guasto", "Rapina", "Segue ingresso",
                                          "Tipo Eco", "Anello", "Scenario", "Chiave"};
    TTileLook l;
    // Bit 5 paints both halves yellow and adds the "Aperta" line; otherwise both stay white.
    // Example 0x21 gives yellow with "- Aperta \r- Allarme \r".
    l.main = l.second = bit(s, 5) ? TTileColour::Yellow : TTileColour::White;
    if (bit(s, 5))
        l.text = QStringLiteral("- Aperta ") + CR;
    l.text += QStringLiteral("- ") + QLatin1String(kinds[s & 0x0F]) + QStringLiteral(" ") + CR;
    return l;
}

TTileLook programLook(uint8_t s)
{
    TTileLook l;
    // Bits 0 and 1 colour the two halves independently, while bit 4 only adds text: 0x10 shows
    // white on white with "- Esistente ".
    l.main = bit(s, 0) ? TTileColour::LightGreen : TTileColour::White;
    l.second = bit(s, 1) ? TTileColour::Red : TTileColour::White;
    if (bit(s, 0))
        l.text += QStringLiteral("- Inserito ") + CR;
    if (bit(s, 1))
        l.text += QStringLiteral("- In Memoria ");
    if (bit(s, 4))
        l.text += QStringLiteral("- Esistente ");
    return l;
}

// Sets why only when the caller passed one, and always returns false so callers can return its
// result directly.
bool refuse(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return false;
}

bool answerFits(const TByteArray &answer, char kind, int minSize, QString *why)
{
    // Byte 1 is read only once size ≥ 2 is known, and the kind is checked before the length. A
    // one-byte or foreign answer is therefore reported as not of the kind rather than as too
    // short.
    if (answer.size() < 2 || answer.at(1) != kind)
        return refuse(why, QStringLiteral("not a '%1' answer").arg(QLatin1Char(kind)));
    if (answer.size() < minSize)
        return refuse(why, QStringLiteral("%1 bytes, %2 needed").arg(answer.size()).arg(minSize));
    return true;
}

QString numberText(double value)
{
    // One decimal with the default QLocale's separator, e.g. 13.8 or 13,8.
    return QLocale().toString(value, 'f', 1);
}
}

TByteArray statusRequest() { return request('I'); }
TByteArray configRequest() { return request('M'); }

TTileLook tileLook(TTileKind kind, uint8_t status)
{
    // 127 is the page's own "nothing received yet" for every kind.
    if (status == kNoData)
        return {};
    switch (kind) {
    case TTileKind::Input:
    case TTileKind::TechInput: return inputLook(status);
    case TTileKind::Output: return outputLook(status);
    case TTileKind::Program: return programLook(status);
    }
    return {};
}

QString tilePrefix(TTileKind kind)
{
    switch (kind) {
    case TTileKind::Input: return QStringLiteral("ing_");
    case TTileKind::TechInput: return QStringLiteral("tec_");
    case TTileKind::Output: return QStringLiteral("usc_");
    case TTileKind::Program: return QStringLiteral("prg_");
    }
    return {};
}

QString tileName(TTileKind kind, int index)
{
    // Numbers start at 1, technical inputs at 241: index 0 gives "ing_1" and "tec_241".
    return tilePrefix(kind) + QString::number(index + (kind == TTileKind::TechInput ? 241 : 1));
}

TTileLayout tileLayout(TTileKind kind, int count)
{
    TTileLayout out;
    // Blocks of eight are rounded up, with at least one, so zero tiles still yields one empty
    // block and the base height of 72. Each extra row of five blocks adds 30. Example: count 20
    // gives 3 blocks, 1 row, height 72; count 41 gives 6 blocks, 2 rows, height 102.
    const int blocks = std::max(1, (count + 7) / 8);
    const int rows = (blocks + 4) / 5;
    out.groupHeight = (rows - 1) * 30 + 72;
    // The shift of 240 makes technical tile numbers start at 241, as tileName does.
    const int numberShift = kind == TTileKind::TechInput ? 240 : 0;
    for (int b = 0; b < blocks; ++b) {
        const int q = b / 5;
        const int top = 30 + 30 * q;
        // Each full block takes 7 steps of 24 plus 34 to the next one.
        const int left0 = 20 + (b % 5) * (7 * 24 + 34);
        // Block b covers numbers 8b+1 to 8b+8, cut at count. With count 20, block 2 holds 17..20
        // from left0 = 20 + 2·202 = 424, each 24 apart.
        const int first = 8 * b + 1;
        const int last = std::min(count, first + 7);
        for (int i = first; i <= last; ++i)
            out.tiles.append({i + numberShift, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), left0 + (i - first) * 24, top});
    }
    return out;
}

TStatusCounts statusCounts(const TCentrals &model)
{
    // The caps equal each array's room in a status answer, so parseStatus's reads stay inside the
    // 534 bytes answerFits guarantees.
    return {std::clamp(model.num_ingressi, 0, 240), std::clamp(model.num_uscite, 0, 240),
            std::clamp(model.num_programmi, 0, 32)};
}

std::optional<TStatus> parseStatus(const TByteArray &answer, const TStatusCounts &counts, QString *why)
{
    if (!answerFits(answer, 'I', kStatusMinSize, why))
        return std::nullopt;
    TStatus s;
    // Inputs take up to 240 bytes from offset 3, outputs up to 240 from 259 (ending at 499), and
    // programs up to 32 from 499 (ending at 531). The three single bytes follow at 531 to 533, and
    // each array is only as long as its count.
    s.inputs = answer.mid(3, counts.inputs);
    s.tech = answer.mid(243, 8);
    s.outputs = answer.mid(259, counts.outputs);
    s.programs = answer.mid(499, counts.programs);
    s.mains = uint8_t(answer.at(531));
    s.battery = uint8_t(answer.at(532));
    s.field = uint8_t(answer.at(533));
    return s;
}

// Units of 0.2 V: 69 gives 13.8, shown as "13.8V".
QString voltsText(int units) { return numberText(units * 0.2) + QLatin1Char('V'); }
QString percentText(int percent) { return numberText(percent) + QLatin1Char('%'); }

QString panelInfoText(TTileKind kind, int number, const QString &description, uint8_t status)
{
    // For kNoData this text is empty, so kinds other than Input still add their CRs but no state.
    const QString state = tileLook(kind, status).text;
    switch (kind) {
    case TTileKind::Input: {
        // Number 5 gives "Ingresso 005". A description equal to that title is shown once;
        // otherwise title and description go on two lines.
        const QString title = QStringLiteral("Ingresso ") + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
        QString text = description == title ? description : title + CR + description;
        if (status != kNoData)
            text += CR + CR + state;
        return text;
    }
    case TTileKind::TechInput:
    case TTileKind::Output: return description + CR + CR + state;
    case TTileKind::Program: return description + CR + state;
    }
    return {};
}

const std::array<TBusGroup, kBusGroups> &busGroups()
{
    // Offsets step by 16 from 3, so the eighth group ends at 131, exactly kConfigMinSize. Each
    // tag's fifth character is the channel letter deviceHint shows.
    static const std::array<TBusGroup, kBusGroups> groups = {{
        {3, "shpIngressiA", "ing_A", "config/espansione_ingressi.png", 28, QT_TRANSLATE_NOOP("LiveViewPage", "Ingressi")},
        {19, "shpUsciteA", "usc_A", "config/espansione_uscite.png", 30, QT_TRANSLATE_NOOP("LiveViewPage", "Uscite")},
        {35, "shpInseritoriA", "ins_A", "config/inseritore.png", 26, QT_TRANSLATE_NOOP("LiveViewPage", "Inseritori")},
        {51, "shpTastiereA", "tas_A", "config/tastiera.png", 76, QT_TRANSLATE_NOOP("LiveViewPage", "Tastiere")},
        {67, "shpIngressiB", "ing_B", "config/espansione_ingressi.png", 28, QT_TRANSLATE_NOOP("LiveViewPage", "Ingressi")},
        {83, "shpUsciteB", "usc_B", "config/espansione_uscite.png", 30, QT_TRANSLATE_NOOP("LiveViewPage", "Uscite")},
        {99, "shpInseritoriB", "ins_B", "config/inseritore.png", 26, QT_TRANSLATE_NOOP("LiveViewPage", "Inseritori")},
        {115, "shpTastiereB", "tas_B", "config/tastiera.png", 76, QT_TRANSLATE_NOOP("LiveViewPage", "Tastiere")},
    }};
    return groups;
}

std::array<int, kBusGroups> deviceCounts(const TCentrals &m)
{
    // Channel B counts are totals minus channel A. A negative difference clamps to 0, and anything
    // over 16 to 16.
    const std::array<int, kBusGroups> raw = {m.per_cha, m.usc_cha, m.att_cha, m.tas_cha,
                                             m.num_periferici - m.per_cha, m.usc_perif - m.usc_cha,
                                             m.num_attivatori - m.att_cha, m.n_tastierelcd - m.tas_cha};
    std::array<int, kBusGroups> out{};
    for (int g = 0; g < kBusGroups; ++g)
        out[g] = std::clamp(raw[g], 0, kGroupSlots);
    return out;
}

std::optional<TDeviceArrays> parseConfig(const TByteArray &answer, const std::array<int, kBusGroups> &counts, QString *why)
{
    if (!answerFits(answer, 'M', kConfigMinSize, why))
        return std::nullopt;
    TDeviceArrays out;
    for (int g = 0; g < kBusGroups; ++g) {
        // Every array gets all 16 slots zeroed and only the first n are copied, so slots past the
        // count read 0 whatever the answer holds there.
        out[g] = TByteArray(kGroupSlots, '\0');
        const int n = std::clamp(counts[g], 0, kGroupSlots);
        out[g].replace(0, n, answer.mid(busGroups()[g].offset, n));
    }
    return out;
}

QString devicePictureName(int g, int k)
{
    // g=0, k=2 gives "img_01_ing_A_03".
    return QStringLiteral("img_%1_%2_%3")
        .arg(g + 1, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(busGroups()[g].tag))
        .arg(k + 1, 2, 10, QLatin1Char('0'));
}

QString deviceHint(int g, int k)
{
    // Takes the tag's fifth character, 'A' or 'B' in every busGroups tag: g=4, k=0 gives "B-01".
    return QLatin1Char(busGroups()[g].tag[4]) + QStringLiteral("-%1").arg(k + 1, 2, 10, QLatin1Char('0'));
}

int shapeWidth(int g, int present)
{
    // Fewer than four devices keep the base 120; from four, 23 per device plus 120. Keypads (76
    // wide) with 3 need 10+3·81+5 = 258; inputs (28) with 4 keep 212 over the 147 needed.
    const int width = present < 4 ? 120 : 23 * present + 120;
    // Keypad pictures are wider than the boxes grow: the box takes them all.
    const int needed = 10 + present * (busGroups()[g].pictureWidth + 5) + 5;
    return std::max(width, needed);
}

int deviceLeft(int g, int shapeLeft, int j)
{
    // Uses the same 10 start and picture-plus-5 step as shapeWidth, so j=1 sits at shapeLeft + 10.
    return shapeLeft + 10 + (j - 1) * (busGroups()[g].pictureWidth + 5);
}

TDispositivoAlarms decodeAlarms(uint8_t s)
{
    TDispositivoAlarms a;
    a.h24 = s & 0x02;
    a.h24Pic = QStringLiteral("config/scissors-solid_xxx.png");
    // Inverted: a device counts as dissociated when bit 0x40 is clear, the same bit devicePresent
    // and deviceMarker test.
    a.dissociato = !(s & 0x40);
    a.dissociatoPic = QStringLiteral("config/link-slash-solid_xxx.png");
    a.rete = s & 0x04;
    a.retePic = QStringLiteral("config/plug_xxx.png");
    a.guasto = s & 0x08;
    a.guastoPic = QStringLiteral("config/wrench_xxx.png");
    a.batteria = s & 0x10;
    a.batteriaPic = QStringLiteral("config/battery-bolt_xxx.png");
    return a;
}

// Eight binary digits, zero-padded.
QString binaryText(uint8_t status) { return QStringLiteral("%1").arg(status, 8, 2, QLatin1Char('0')); }

}
