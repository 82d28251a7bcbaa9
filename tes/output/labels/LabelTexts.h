#pragma once
// The label texts of one output format: the format loaded once into its token lists, its
// label definition, and each address read and rendered into the body text of one label.

#include "address/Adresse.h"
#include "output/AFormat.h"
#include "output/Etikett.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class CAdressFormatierer;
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
    // The numbers whose texts will be asked for, in their order (0 for a skipped label): an
    // address of the list is read together with the next ones not read yet, a block at a
    // time, instead of one statement per label.
    void ReadAhead(const QList<uint32_t>& order);

private:
    CAdressFormatierer* m_pFormatter;
    CExDatabase* m_pDB;
    const CLogIn* m_pLogIn;
    std::unique_ptr<CIOAdressen> m_pAddresses;
    std::unique_ptr<CAdresse> m_pAddress;
    QList<uint32_t> m_order;
    QHash<uint32_t, qsizetype> m_firstPosition;
    QHash<uint32_t, CAdresse> m_block;
    QStringList m_definitions;
    QList<int> m_numbers;
    QStringList m_countryCodes;
    QList<int> m_countryIndexes;
    CAFormat m_format;
    CEtikett m_label;
    // The fields the format's texts read; none where the whole record is needed.
    std::optional<QStringList> m_fields;
};
