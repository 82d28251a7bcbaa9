#pragma once
// The content of the report: the section texts of one address in the user's language, the two
// halves built from the report layout, the report of one address, the reports of several
// addresses each padded to whole pages, and the list of all attributes. No widgets: the report
// view shows the grid it fills, the renderer prints it.

#include "BerichtGrid.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class CAdresse;
class CBerichtDocument;

class CBerichtInhalt {
public:
    enum { Sections = 7, MaxKommKinds = 25 };
    // The function right without which the notes section shows the locked marker.
    enum { RightNotes = 83 };

    explicit CBerichtInhalt(CBerichtDocument* pDoc);
    ~CBerichtInhalt();
    CBerichtInhalt(const CBerichtInhalt&) = delete;
    CBerichtInhalt& operator=(const CBerichtInhalt&) = delete;

    // The address buffer the sections are built from.
    CAdresse& Address() { return *m_pAdresse; }
    // Reads the address into the buffer; a failed read leaves the buffer as the read left it.
    // The communication kinds and attributes are read again with the next section.
    bool ReadAddress(long tesNr);

    // The text of section 1 to 7 for the address in the buffer; "" for any other digit.
    QString SectionText(int digit);
    // The sections of a layout string in its order, each after a line break; '0' ends the
    // list and any character but the digits 1 to 7 is skipped.
    QString HalfText(const QString& layout);

    // The report of one address; an address number of 0 or less gives an empty grid.
    void BuildReport(long tesNr, CBerichtGrid& grid);
    // The reports of the addresses one below the other, each half of each address padded to
    // a multiple of rowsPerPage rows, so that every address starts on a page of its own.
    void BuildMultiReport(const QList<uint32_t>& tesNrs, int rowsPerPage, CBerichtGrid& grid);
    // The heading and every attribute name, one a row in column 1.
    void BuildAttributeList(CBerichtGrid& grid);

    // Section d (index d - 1) occurs anywhere in either layout string.
    static std::array<bool, Sections> SectionStates(const QString& left, const QString& right);
    // A stored whole number of hundredths as "%8.2f" with a decimal comma, without going
    // through floating point.
    static QString Amount(int32_t hundredths);

private:
    QString Msg(int number) const;
    QString FieldName(int code) const;
    QString DinSection();
    QString AddressFieldsSection();
    QString CommunicationSection();
    QString AttributeSection();
    QString NotesSection();
    QString BankSection();
    QString DocumentsSection();
    QString KindText() const;
    // Fills one half from its padded text below row `start`, growing the grid when needed.
    void AddHalf(CBerichtGrid& grid, int half, const QString& layout, int start, int rowsPerPage);
    bool Read(long tesNr);
    // The communication kinds by priority and the attribute list, read once per report: a
    // multi-address report reads them once for all its addresses.
    struct Lookups {
        bool loaded = false;
        QList<uint32_t> kinds;
        QList<int32_t> attributeNumbers;
        QStringList attributeNames;
    };
    const Lookups& Lists();

    CBerichtDocument* m_pDoc;
    std::unique_ptr<CAdresse> m_pAdresse;
    Lookups m_lookups;
};
