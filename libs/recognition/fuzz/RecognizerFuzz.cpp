// Fuzz target of the address recognizer: any clipboard text must be recognised without a
// crash, a hang or a read out of range. Its corpus is replayed with the tests; the README says
// how to fuzz it with libFuzzer.

#include "LogIn.h"
#include "address/IOAdressen.h"
#include "recognition/AdressTextRecognizer.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <cstddef>
#include <cstdint>

namespace {

// The roles, countries and lookup rows of a typical address stock, so that the code paths
// behind them run too.
CAdressTextRecognizer& Recognizer() {
    static CLogIn login = [] {
        CLogIn l;
        l.Landkennung = QStringLiteral("D");
        return l;
    }();
    static CAdressTextRecognizer* recognizer = [] {
        auto* r = new CAdressTextRecognizer(nullptr, &login, nullptr);
        const int media[CAdressTextRecognizer::MediumRoles] = {1, 2, 3, 4, 5, 6, 0, 7};
        const int status[CAdressTextRecognizer::MediumRoles] = {1, 1, 0, 0, 0, 1, 0, 0};
        for (int role = 0; role < CAdressTextRecognizer::MediumRoles; ++role) {
            r->m_lookup.mediumBySlot[role] = media[role];
            r->m_lookup.mediumStatusBySlot[role] = status[role];
        }
        struct Country {
            const char *id, *name, *oldId, *poBox, *pfPlz, *gkPlz;
        };
        const Country countries[] = {
            {"A", "Österreich", "A", "Postfach", "", ""},
            {"CH", "Schweiz", "CH", "Postfach", "", ""},
            {"D", "Deutschland", "D", "Postfach", "1", "1"},
            {"F", "Frankreich", "F", "BP", "", ""},
        };
        for (const Country& c : countries) {
            const qsizetype at =
                r->m_lookup.countryIds.size() - 1; // in front of the built-in USA row
            r->m_lookup.countryIds.insert(at, QString::fromUtf8(c.id));
            r->m_lookup.countryNames.insert(at, QString::fromUtf8(c.name));
            r->m_lookup.countryOldIds.insert(at, QString::fromUtf8(c.oldId));
            r->m_lookup.countryPoBoxNames.insert(at, QString::fromUtf8(c.poBox));
            r->m_lookup.countryPfPlzFlags.insert(at, QString::fromUtf8(c.pfPlz));
            r->m_lookup.countryGkPlzFlags.insert(at, QString::fromUtf8(c.gkPlz));
        }
        r->m_lookup.salutations = {QStringLiteral("Firma"), QStringLiteral("Frau"),
                                   QStringLiteral("Herr")};
        r->m_lookup.salutationLetterNos = {0, 2, 1};
        r->m_lookup.letterSalutations = {QString(), QStringLiteral("Sehr geehrter"),
                                         QStringLiteral("Sehr geehrte")};
        r->m_lookup.titles.prepend(QStringLiteral("Dr."));
        r->m_lookup.fieldNames[5] = QStringLiteral("Firma");
        r->m_lookup.fieldNames[19] = QStringLiteral("Vorname");
        r->m_lookup.fieldNames[20] = QStringLiteral("Name");
        r->m_lookup.fieldNames[25] = QStringLiteral("Straße");
        r->m_lookup.fieldNames[201] = QStringLiteral("Telefon");
        r->m_lookup.fieldNames[205] = QStringLiteral("E-Mail");
        return r;
    }();
    return *recognizer;
}

void Recognize(const QString& text) {
    CAdressTextRecognizer& recognizer = Recognizer();
    recognizer.RecognizeBlock(text);
    // The entry as well: every block of the text in turn, as repeated calls take them.
    CIOAdressen::PutClipboardText(text, true);
    for (int call = 0; call < 16; ++call) {
        recognizer.RecognizeClipboard();
        if (CIOAdressen::GetClipboardText() == QLatin1String("###!###"))
            break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    Recognize(QString::fromUtf8(bytes));
    // The same bytes as the code page of the original clipboard texts; Latin-1 where Qt has
    // no Windows-1252 decoder.
    QStringDecoder cp1252("windows-1252");
    Recognize(cp1252.isValid() ? QString(cp1252.decode(bytes)) : QString::fromLatin1(bytes));
    return 0;
}
