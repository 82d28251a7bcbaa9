#pragma once
// The label texts of one output format: the format loaded once into its token lists, its
// label definition, and each address read and rendered into the body text of one label.

#include "output/AFormat.h"
#include "output/Etikett.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class CAdressFormatierer;
class CAdresse;
class CExDatabase;
class CIOAdressen;
class CLogIn;

class CLabelTexts {
public:
    CLabelTexts(CAdressFormatierer* pFormatter, CExDatabase* pDB, const CLogIn* pLogIn);
    ~CLabelTexts();
    CLabelTexts(const CLabelTexts&) = delete;
    CLabelTexts& operator=(const CLabelTexts&) = delete;

    // Loads the output format and reads the label definition it names for the user; without
    // a definition the record stays empty, which lays out as the built-in sheet.
    void Load(const QString& formatName, int userNr);
    const CAFormat& Format() const { return m_format; }
    const CEtikett& Label() const { return m_label; }
    CEtikett& Label() { return m_label; }

    // The label text of an address. An address that cannot be read is rendered from the
    // emptied record the read leaves.
    QString Text(uint32_t tesNr);

private:
    CAdressFormatierer* m_pFormatter;
    CExDatabase* m_pDB;
    const CLogIn* m_pLogIn;
    std::unique_ptr<CIOAdressen> m_pAddresses;
    std::unique_ptr<CAdresse> m_pAddress;
    QStringList m_definitions;
    QList<int> m_numbers;
    QStringList m_countryCodes;
    QList<int> m_countryIndexes;
    CAFormat m_format;
    CEtikett m_label;
};
