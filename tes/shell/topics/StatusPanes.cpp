#include "StatusPanes.h"

#include "LogIn.h"
#include "TextTable.h"
#include "logon/IOLogIn.h"

#include <QDateTime>
#include <QLabel>

namespace StatusPanesLocal {

// The counts of the count pane are asked again after this time at the latest.
constexpr int64_t kCountIntervalMs = 5000;

} // namespace StatusPanesLocal

void CStatusPanes::SetText(const QString& text) {
    if (!m_pHost->HasWindow())
        return;
    m_nMessage = 0;
    if (QLabel* pane = m_pHost->MessagePane())
        pane->setText(text);
}

void CStatusPanes::SetMessage(int number, const QString& suffix) {
    SetText(m_pHost->Msg(number) + suffix);
    m_nMessage = number;
    m_strSuffix = suffix;
}

void CStatusPanes::ShowMessageAgain() {
    if (m_nMessage > 0)
        SetMessage(m_nMessage, m_strSuffix);
}

QString CStatusPanes::CountText() {
    if (!m_strSearchResult.isEmpty())
        return m_strSearchResult;
    // The counts cost two statements: asked again only when the selection changed or a while
    // has passed (the frame asks at every status update).
    Counts& counts = m_counts;
    CLogIn* logIn = m_pHost->LogIn();
    CIOLogIn* ioLogIn = m_pHost->IOLogIn();
    const int rowCount = m_pHost->RowCount();
    const bool poolView = m_pHost->ShowsCollectionPool();
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    const bool stale = !counts.valid || counts.rows != rowCount || counts.poolView != poolView ||
                       now < counts.countedAt ||
                       now - counts.countedAt >= StatusPanesLocal::kCountIntervalMs;
    if (stale && ioLogIn) {
        // The logon has counted both moments ago: its counts serve the first status text.
        const int64_t logonCounted = ioLogIn->CountedAt();
        const bool fromLogon = logonCounted > counts.countedAt && now >= logonCounted &&
                               now - logonCounted < StatusPanesLocal::kCountIntervalMs;
        if (!fromLogon) {
            ioLogIn->CountAddresses(true);
            // Without a visibility clause every address is visible: no second count.
            if (logIn->DefaultWhere.isEmpty())
                logIn->SetAnzahlSichtbar(logIn->AnzahlAdressen);
            else
                ioLogIn->CountAddresses(false);
        }
        counts = {true, logIn->AnzahlAdressen, logIn->AnzahlSichtbar, rowCount, poolView, now};
    }
    int number = 397;
    if (counts.visible != rowCount) {
        number = 398;
        if (poolView)
            number = 400;
        const int baseSet = m_pHost->BaseSet();
        if (baseSet == -2)
            number = 1006;
        else if (baseSet < -2)
            number = 398;
    }
    return CTextTable::Format(m_pHost->Msg(number),
                              {QString::number(counts.total), QString::number(rowCount)});
}
