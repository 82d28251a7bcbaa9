#include "LabelTexts.h"

#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "format/AdressFormatierer.h"
#include "output/IOEtiketten.h"

CLabelTexts::CLabelTexts(CAdressFormatierer* pFormatter, CExDatabase* pDB, const CLogIn* pLogIn)
    : m_pFormatter(pFormatter), m_pDB(pDB), m_pLogIn(pLogIn),
      m_pAddresses(std::make_unique<CIOAdressen>(pDB)), m_pAddress(std::make_unique<CAdresse>()) {}

CLabelTexts::~CLabelTexts() = default;

void CLabelTexts::Load(const QString& formatName, int userNr) {
    m_pFormatter->LoadOutputFormat(m_definitions, m_numbers, m_countryCodes, m_countryIndexes,
                                   m_format, formatName);
    m_label.Clear();
    // A definition of all users answers 100 when the user chose no printer for it, and is
    // read all the same; a missing row leaves the record empty.
    if (m_pDB) {
        CIOEtiketten labels(m_pDB);
        labels.Read(m_format.FORMATLABELNR, &m_label, userNr);
    }
}

QString CLabelTexts::Text(uint32_t tesNr) {
    m_pAddresses->Read(long(tesNr), m_pAddress.get());
    return m_pFormatter->RenderOutputBody(m_pLogIn, *m_pAddress, m_definitions, m_numbers,
                                          m_countryCodes, m_countryIndexes, m_format);
}
