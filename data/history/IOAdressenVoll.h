#pragma once
// One address with every column of ADRESSEN, TESKOMM, TESBANK and TESATTR, read by its
// number in one joined statement through the base's read by key. The registered columns (name
// and width, 0 for numbers) describe the address text columns to the address sheet.

#include "core/TesCommonObj.h"

#include <QMap>
#include <QString>

class CIOAdressenVoll : public CTesCommonObj {
public:
    CIOAdressenVoll(CLogIn* pLogIn, CExDatabase* pDB, int lockMode, int numberLimit);
    template <class Logon, class = decltype(std::declval<Logon&>().GetDB1())>
    CIOAdressenVoll(CLogIn* pLogIn, Logon* pLogon, int lockMode, int numberLimit)
        : CIOAdressenVoll(pLogIn, pLogon ? pLogon->GetDB1() : nullptr, lockMode, numberLimit) {}

    // The registered columns in order: name and width (0: 32-bit number).
    QList<std::pair<QString, int>> Columns() const;
    // The value of a registered column as text (numbers in decimal), one blank read as empty.
    QString Value(const QString& column) const;
    QString SelectStatement() const { return m_strSelect; }

    QString GetAdresse() const { return Value(QStringLiteral("ADRESSE")); }
    QString GetFirma() const { return Value(QStringLiteral("FIRMA")); }
    QString GetVorname() const { return Value(QStringLiteral("VORNAME")); }
    QString GetName() const { return Value(QStringLiteral("NAME")); }
    QString GetLandkennung() const { return Value(QStringLiteral("LANDKENNUNG")); }
    QString GetStrasse() const { return Value(QStringLiteral("STRASSE")); }
    QString GetPlz() const { return Value(QStringLiteral("PLZ")); }
    QString GetOrt() const { return Value(QStringLiteral("ORT")); }

private:
    // The members behind the registered columns, by name.
    QMap<QString, int32_t> m_numbers;
    QMap<QString, QString> m_texts;
};
