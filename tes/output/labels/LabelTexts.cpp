#include "LabelTexts.h"

#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "format/AdressFormatierer.h"
#include "output/IOEtiketten.h"

namespace {

// Addresses read by one statement.
constexpr qsizetype kBlockRows = 50;

} // namespace

CLabelTexts::CLabelTexts(CAdressFormatierer* pFormatter, CExDatabase* pDB, const CLogIn* pLogIn)
    : m_pFormatter(pFormatter), m_pDB(pDB), m_pLogIn(pLogIn),
      m_pAddresses(std::make_unique<CIOAdressen>(pDB)), m_pAddress(std::make_unique<CAdresse>()) {}

CLabelTexts::~CLabelTexts() = default;

void CLabelTexts::Load(const QString& formatName, int userNr) {
    m_pFormatter->LoadOutputFormat(m_definitions, m_numbers, m_countryCodes, m_countryIndexes,
                                   m_format, formatName);
    m_fields = CAdressFormatierer::OutputBodyFields(m_definitions, m_format);
    m_label.Clear();
    // A definition of all users answers 100 when the user chose no printer for it, and is
    // read all the same; a missing row leaves the record empty.
    if (m_pDB) {
        CIOEtiketten labels(m_pDB);
        labels.Read(m_format.FORMATLABELNR, &m_label, userNr);
    }
}

void CLabelTexts::ReadAhead(const QList<uint32_t>& order) {
    m_order = order;
    m_firstPosition.clear();
    m_block.clear();
    for (qsizetype i = 0; i < order.size(); ++i)
        if (order[i] > 0 && !m_firstPosition.contains(order[i]))
            m_firstPosition.insert(order[i], i);
}

QString CLabelTexts::Text(uint32_t tesNr) {
    if (!m_block.contains(tesNr) && m_firstPosition.contains(tesNr)) {
        // This address and the next ones of the list not read yet, in one statement.
        QList<long> wanted;
        for (qsizetype i = m_firstPosition.value(tesNr);
             i < m_order.size() && wanted.size() < kBlockRows; ++i) {
            const uint32_t nr = m_order[i];
            if (nr > 0 && m_firstPosition.value(nr) == i)
                wanted.append(long(nr));
        }
        QList<CAdresse> read;
        m_block.clear();
        // Only the fields the format shows, where it can name them.
        if (m_pAddresses->ReadBlock(wanted, &read, m_fields ? &*m_fields : nullptr))
            for (const CAdresse& address : read)
                m_block.insert(uint32_t(address.TESNR), address);
    }
    // An address the block did not bring (its rows are gone) is read alone, which leaves the
    // emptied record.
    if (const auto found = m_block.constFind(tesNr); found != m_block.constEnd())
        *m_pAddress = found.value();
    else
        m_pAddresses->Read(long(tesNr), m_pAddress.get());
    return m_pFormatter->RenderOutputBody(m_pLogIn, *m_pAddress, m_definitions, m_numbers,
                                          m_countryCodes, m_countryIndexes, m_format);
}
