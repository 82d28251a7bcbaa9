/*
 * Stores, lists and checks the rows that release single fields of an address to one user.
 * GetSchutz and SaveForAdresse first ask Applies and answer 0 when it says no. SaveForAdresse
 * turns marked, filled fields into field codes and writes each through the setters and Save, while
 * GetSchutz later looks for such a row of the logged-on user. All row operations share the members
 * NR, TESNR, FELDNR and SCHUTZ, so these must be set before Save or DeleteRow.
 */
#include "history/IODatenschutz.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TesCommonStruct.h"
#include "core/BoundStatement.h"
#include "core/TableWrite.h"

#include <sqlext.h>

CIODatenschutz::CIODatenschutz(CLogIn* pLogIn, CExDatabase* pDB, int lockMode, int numberLimit)
    : CTesCommonObj(QStringLiteral("DATENSCHUTZ"), pLogIn, pDB, lockMode, numberLimit) {
    AddColumn(QStringLiteral("TESNR"), &TESNR);
    AddColumn(QStringLiteral("FELDNR"), &FELDNR);
    AddColumn(QStringLiteral("SCHUTZ"), &SCHUTZ);
    BuildStatements();
}

CIODatenschutz& CIODatenschutz::operator=(const CIODatenschutz& other) {
    TESNR = other.TESNR;
    FELDNR = other.FELDNR;
    SCHUTZ = other.SCHUTZ;
    return *this;
}

QString CIODatenschutz::DeleteSQL() const {
    return QStringLiteral("DELETE FROM DATENSCHUTZ WHERE NR = %1 AND TESNR = %2 AND FELDNR = %3")
        .arg(QString::number(NR), QString::number(TESNR), QString::number(FELDNR));
}

bool CIODatenschutz::DeleteRow() {
    if (!m_pDB)
        return false;
    CIODBInfo dbInfo(m_pDB, QString());
    return CTableWrite::Run(m_pDB, dbInfo, {DeleteSQL()});
}

bool CIODatenschutz::DeleteFeld(int32_t field) {
    // The upper limit is 201 + 25 - 1 = 225. Lower codes run the delete, the date fields 45 to 48
    // among them.
    if (!m_pDB || field > FirstKommField + KommFields - 1)
        return false;
    return m_pDB->SQL_Execute(QStringLiteral("DELETE FROM DATENSCHUTZ WHERE FELDNR = ") +
                              QString::number(field));
}

namespace {

// The numbers of one column of the object's rows, through the generic column list.
int ListNumbers(CIODatenschutz* table, const QString& column, const QString& condition,
                QList<uint32_t>* numbers) {
    numbers->clear();
    QList<int32_t> values;
    const int rc = table->ListField2(column, true, condition, &values);
    for (int32_t value : values)
        numbers->append(uint32_t(value));
    return rc;
}

} // namespace

int CIODatenschutz::ListAdressen(int32_t userNr, QList<uint32_t>* tesNrs) {
    return ListNumbers(this, QStringLiteral("TESNR"),
                       QStringLiteral("NR = ") + QString::number(userNr), tesNrs);
}

int CIODatenschutz::ListFelder(int32_t userNr, int32_t tesNr, QList<uint32_t>* fields) {
    return ListNumbers(this, QStringLiteral("FELDNR"),
                       QStringLiteral("NR = %1 AND TESNR = %2")
                           .arg(QString::number(userNr), QString::number(tesNr)),
                       fields);
}

int CIODatenschutz::ReadFor(int32_t userNr, int32_t tesNr, int32_t field) {
    // The base's read knows only the user as key, so the suffix with address and field must be set
    // before it runs.
    SetSelectSuffix(QStringLiteral("AND TESNR = %1 AND FELDNR = %2")
                        .arg(QString::number(tesNr), QString::number(field)));
    return ReadByKey(userNr);
}

bool CIODatenschutz::Save() {
    if (!m_pDB)
        return false;
    SetAuditFields(true);
    const long user = NR;
    CIODBInfo dbInfo(m_pDB, QString());
    return CTableWrite::Run(m_pDB, dbInfo, {DeleteSQL(), GetInsertSQL(user)});
}

// The login record says at logon whether the database has the table.
bool CIODatenschutz::Applies() const {
    // GetSchutz and SaveForAdresse use m_pDB and m_pLogIn without further checks, relying on the
    // null tests here.
    return m_pDB && m_pLogIn && m_pLogIn->Datenschutz != 0 && m_pLogIn->Admin != 1;
}

int CIODatenschutz::GetSchutz(int field, int32_t tesNr, int captionCount, const QList<int>& marks) {
    if (!Applies())
        return 0;
    int32_t schutz = 1;
    // A communication entry of a kind that is not private needs no query.
    if (field > 200 && field <= captionCount - 1) {
        // With a captionCount of 226 the codes 201 to 225 are looked up here. A code beyond the
        // end of marks counts as not private and is visible. Other codes, such as the dates, keep
        // the 1 and go on to the query.
        schutz = field < marks.size() ? marks.at(field) : 0;
        if (schutz == 0)
            return 0;
    }
    // No row (or a failed read) leaves the field protected.
    m_pDB->SQL_FetchLong(
        QStringLiteral("SELECT SCHUTZ FROM DATENSCHUTZ WHERE NR = %1 AND TESNR = %2 AND FELDNR = "
                       "%3")
            .arg(QString::number(m_pLogIn->UserNr), QString::number(tesNr), QString::number(field)),
        &schutz);
    return schutz;
}

int CIODatenschutz::SaveForAdresse(int32_t tesNr, const QStringList& dates,
                                   const QList<int>& dateMarks, const QStringList& komm,
                                   const QList<int>& kommMarks) {
    if (!Applies())
        return 0;
    QList<int> fields;
    if (dateMarks.size() == DateFields && dates.size() == DateFields) {
        for (int i = 0; i < DateFields; ++i) {
            const QString value = StripBlanked(dates.at(i));
            // An empty date and "99991231" both count as no value. Index 0 gives code 45, index 3
            // gives 48.
            if (dateMarks.at(i) == 1 && !value.isEmpty() && value != QLatin1String("99991231"))
                fields << FirstDateField + i;
        }
    }
    if (kommMarks.size() == KommFields && komm.size() == KommFields) {
        for (int k = 0; k < KommFields; ++k)
            if (kommMarks.at(k) == 1 && !StripBlanked(komm.at(k)).isEmpty())
                fields << FirstKommField + k;
    }
    bool written = true;
    for (const int field : fields) {
        SetNr(m_pLogIn->UserNr);
        SetTesNr(tesNr);
        SetFeldNr(field);
        // SCHUTZ 0 is the value that GetSchutz hands back as visible.
        SetSchutz(0);
        // Save stands before the && so that a failed release does not keep the following ones from
        // being written. Each release has its own transaction, so those already written stay when
        // a later one fails.
        written = Save() && written;
    }
    // With no field to release the loop does not run and the answer is 1 as well.
    return written ? 1 : -1;
}
