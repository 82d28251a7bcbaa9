#include "history/IODatenschutz.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TesCommonStruct.h"
#include "core/TableWrite.h"

CIODatenschutz::CIODatenschutz(CLogIn* pLogIn, CExDatabase* pDB, int lockMode, int numberLimit)
    : CTesCommonObj(QStringLiteral("DATENSCHUTZ"), pLogIn, pDB, lockMode, numberLimit) {
    AddColumn(QStringLiteral("TESNR"), &TESNR);
    AddColumn(QStringLiteral("FELDNR"), &FELDNR);
    AddColumn(QStringLiteral("SCHUTZ"), &SCHUTZ);
    BuildStatements();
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
    return m_pDB && m_pLogIn && m_pLogIn->Datenschutz != 0 && m_pLogIn->Admin != 1;
}

int CIODatenschutz::GetSchutz(int field, int32_t tesNr, int captionCount, const QList<int>& marks) {
    if (!Applies())
        return 0;
    int32_t schutz = 1;
    // A communication entry of a kind that is not private needs no query.
    if (field > 200 && field <= captionCount - 1) {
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
        SetSchutz(0);
        written = Save() && written;
    }
    return written ? 1 : -1;
}
