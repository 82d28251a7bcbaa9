/*
 * Takes over the tables of another stock by driving a CMobileSyncRecord through them one after the
 * other. Begin checks the source and builds the record, and ImportAdressenstamm walks an ordered
 * table of steps that run by the chosen data groups and stop once m_bWeiter is no longer 1. The
 * steps share the record's key maps, counters and report lines, which LogTableCounts and
 * TakeReport carry into the protocol. The step methods use m_pSync unchecked, so a successful
 * Begin has to come first. CStockSenderMedia uses the same engine for the media step alone.
 */
#include "import/StockImportEngine.h"

#include "Clipboard.h"
#include "ExDatabase.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "address/IOAttribute.h"
#include "import/ImportProtocol.h"
#include "import/ImportSettings.h"
#include "sync/MobileSyncRecord.h"

namespace {
// Data groups of the import (m_arrDatengruppen).
enum Group {
    // The values are positions in m_arrDatengruppen and have to keep their numbers; 5, 6, 19, 21,
    // 26 and 31 have no name here. The sender reconciliation reads positions 0 to 2 of the same
    // list as its own step switches.
    Anschrift = 0,
    AttributeOfAddresses = 1,
    Communication = 2,
    Notes = 3,
    Additional = 4,
    Benutzergruppen = 7,
    Importfilter = 8,
    Benutzerdaten = 9,
    Attributsfilter = 10,
    Auswertungen = 11,
    Bereichsfilter = 12,
    Darstellungen = 13,
    Sortierfilter = 14,
    Suchfilter = 15,
    Anreden = 16,
    Ausgabeformate = 17,
    Attribute = 18,
    Berufe = 20,
    Etiketten = 22,
    Feldnamen = 23,
    Kommunikationsmedien = 24,
    Laendercodes = 25,
    Positionen = 27,
    Titel = 28,
    Namenszusaetze = 29,
    CodeRule = 30,
    Senders = 32,
    Geschenke = 33,
};

constexpr int kMsgLockRefused = 1200;
constexpr int kMsgNoStock = 1204;
constexpr int kMsgKindsWithoutPlace = 1590;
constexpr int kMsgNothingImported = 1591;
constexpr int kMsgNoUsersNoAddresses = 1592;
constexpr int kMsgNotTakenOver = 1598;
// "<n> Einträge nicht übernommen"
constexpr int kMsgEntriesLeft = 1575;

// The database systems a stock of this system lives on, as their drivers name them.
bool StockSystem(const QString& dbms) {
    // The whole name is compared, without regard to case: "sqlite" passes, while a longer name
    // that merely contains one of these does not.
    return dbms.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0 ||
           dbms.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0 ||
           dbms.compare(QLatin1String("MariaDB"), Qt::CaseInsensitive) == 0 ||
           dbms.compare(QLatin1String("MySQL"), Qt::CaseInsensitive) == 0;
}
} // namespace

CStockImportEngine::CStockImportEngine() = default;
CStockImportEngine::~CStockImportEngine() = default;

QString CStockImportEngine::Msg(int number, const QStringList& args) const {
    // Without a text table the result is an empty string, so a caller need not check for one.
    return m_context.texts ? CTextTable::Format(m_context.texts->GetMsgText(number), args)
                           : QString();
}

bool CStockImportEngine::Chosen(int group) const {
    // Only the value 1 counts as chosen. Missing settings or a position past the end of the list
    // give false.
    return m_context.settings && m_context.settings->m_arrDatengruppen.value(group) == 1;
}

// Works on the context passed in and needs no Begin. True says that the source connection was
// open, not that any attribute was found.
bool CStockImportEngine::SourceAttributes(CImportContext& context, QStringList* names) {
    if (!context.source || !context.source->IsOpen())
        return false;
    QList<int32_t> numbers, levels, once;
    CIOAttribute(context.source).List1(&numbers, names, &levels, &once);
    return true;
}

bool CStockImportEngine::Begin(CImportContext& context) {
    // Stored before anything else, since Msg reads the texts from m_context even when the check
    // below fails.
    m_context = context;
    // The old record goes together with the position reached in its report lines: m_reported
    // counts into m_protocol of the current record and has to start at 0 with a new one. After a
    // failed Begin there is no record.
    m_pSync.reset();
    m_reported = 0;
    m_addressesLeft = 0;
    m_usersRefused = 0;
    m_stoppedByKinds = false;
    m_usersTaken = false;
    CExDatabase* source = context.source;
    // Only a stock of this system: the tables it reads must be there.
    int32_t count = 0;
    // The counts themselves do not matter, only that both queries ran; a stock with empty tables
    // is accepted. The connection is tested first, so that no query goes to a closed one.
    const bool stock =
        source && source->IsOpen() && StockSystem(source->GetDBMSName()) &&
        source->SQL_FetchInt(QStringLiteral("select count(*) from ADMININFO"), &count) &&
        source->SQL_FetchInt(QStringLiteral("select count(*) from ADRESSEN"), &count);
    if (!stock) {
        context.protocol->AddLogLine(Msg(kMsgNoStock), CImportProtocol::Failed);
        return false;
    }
    // The current stock is the first side and the source the second; m_first, m_second and the two
    // halves of the key maps follow this order.
    m_pSync =
        std::make_unique<CMobileSyncRecord>(context.current, source, 1, context.login, nullptr);
    return true;
}

int CStockImportEngine::Run(CImportContext& context, bool testRun) {
    if (!Begin(context))
        return 0;
    ImportAdressenstamm(testRun);
    // Tells only that the source was usable. A run stopped later by the user or by missing medium
    // places returns 1 as well.
    return 1;
}

void CStockImportEngine::Heading(int message) {
    CImportProtocol& p = *m_context.protocol;
    p.AddLogLine(QString());
    p.AddLogLine(Msg(message));
}

// Returns 0 only when the user stopped the run before the step began, which ends the loop over the
// steps. What the synchronisation itself achieved shows in the counts, not in the result.
int CStockImportEngine::TableStep(bool testRun, int heading,
                                  const std::function<void(bool)>& sync) {
    if (m_context.protocol->CheckCancel())
        return 0;
    Heading(heading);
    sync(testRun);
    LogTableCounts(testRun);
    return 1;
}

void CStockImportEngine::SyncUsers(bool testRun) {
    // m_nRefused runs on over all steps, so the users' share is the difference around the call: 3
    // before and 5 after add 2. The closing line needs it to show refused users apart from other
    // refusals.
    const int32_t refused = m_pSync->m_nRefused;
    m_pSync->SyncAdminuserUebersetzt(testRun, 1);
    m_usersRefused += m_pSync->m_nRefused - refused;
    m_usersTaken = true;
}

// Asks whether the source's media find a place in the current stock. With predict the media step
// is first played through as a test run to fill the pairing; without it the maps of the real media
// step are judged.
bool CStockImportEngine::KommKindsFit(bool predict) {
    CMobileSyncRecord& s = *m_pSync;
    const qsizetype lines = s.m_protocol.size();
    if (predict)
        s.SyncKommunikation(true, s.m_pLogIn, &s.m_first->kommMedien, &s.m_second->kommMedien,
                            &s.m_maps.kommunikation, &s.m_buffers.kommMedium);
    int free = 0;
    const QStringList missing = s.KommKindsWithoutPlace(predict, &free);
    if (missing.isEmpty()) {
        // The pairings are reported by the media step itself.
        if (predict) {
            // Cuts the lines of the trial away again, otherwise the pairings would appear twice.
            // The length taken at the start cannot lie below m_reported, so TakeReport's position
            // stays valid.
            s.m_protocol.resize(lines);
            s.m_said.clear();
        }
        return true;
    }
    CImportProtocol& p = *m_context.protocol;
    // The later check follows directly on the media step, which has its heading already; only the
    // prediction needs one.
    if (predict)
        Heading(458);
    // Taken over before the failure is logged, so that the pairing lines stand above the message
    // they lead to.
    TakeReport();
    p.AddLogLine(
        Msg(kMsgKindsWithoutPlace, {missing.join(QStringLiteral(", ")), QString::number(free)}),
        CImportProtocol::Failed);
    // The two messages differ because steps ahead of the addresses may have written their tables
    // by the time of the second check.
    p.AddLogLine(Msg(predict ? kMsgNothingImported : kMsgNoUsersNoAddresses),
                 CImportProtocol::Failed);
    return false;
}

int CStockImportEngine::SchrittKommMedien(bool testRun) {
    CMobileSyncRecord& s = *m_pSync;
    return TableStep(testRun, 458, [&](bool t) {
        s.SyncKommunikation(t, s.m_pLogIn, &s.m_first->kommMedien, &s.m_second->kommMedien,
                            &s.m_maps.kommunikation, &s.m_buffers.kommMedium);
    });
}

void CStockImportEngine::ImportAdressenstamm(bool testRun) {
    m_arrNrAlt.clear();
    m_arrNrNeu.clear();
    m_bWeiter = 1;
    CMobileSyncRecord& s = *m_pSync;
    CLogIn* login = s.m_pLogIn;
    CSyncTables& a = *s.m_first;
    CSyncTables& b = *s.m_second;
    struct Step {
        bool runs;
        // A positive number is the message of the heading and goes through TableStep. The others
        // choose a special path in the loop: 0 the media, -1 the addresses, -2 the links between
        // gifts and addresses. The first two of these have no sync function.
        int heading;
        std::function<void(bool)> sync;
        // The table name added to m_written after the step in a real run; nullptr adds nothing.
        const char* written;
    };
    // With addresses chosen, the media and user rows of the table below stay off, because
    // SchrittAdressen does both itself; they would otherwise run twice.
    const bool address = Chosen(Anschrift);
    // An entry that would find no kind stops the run before anything is written.
    if (address && Chosen(Communication) && !KommKindsFit(true)) {
        // Returns ahead of the number table and the closing line, since there is nothing to sum
        // up.
        m_bWeiter = 0;
        return;
    }
    // The steps in their order; a later step translates through the maps of the earlier ones.
    const Step steps[] = {
        {Chosen(Attribute) || address || Chosen(Attributsfilter) || Chosen(Darstellungen), 185,
         [&](bool t) {
             // This step also runs when only addresses, Attributsfilter or Darstellungen were
             // chosen: those come later and need the attribute map to translate their numbers.
             s.SyncAttribute(t, login, &a.attribute, &b.attribute, &s.m_maps.attribute,
                             &s.m_buffers.attribut);
         },
         "ATTRIBUTE"},
        {Chosen(Kommunikationsmedien) && !address, 0, nullptr, "KOMMUNIKATION"},
        {Chosen(Feldnamen), 387,
         [&](bool t) {
             s.SyncFeldnamen(t, login, &a.feldnamen, &b.feldnamen, &s.m_maps.feldnamen,
                             &s.m_buffers.feldname);
         },
         nullptr},
        {Chosen(Laendercodes), 471,
         [&](bool t) {
             s.SyncLkzl(t, login, &a.landDaten, &b.landDaten, &s.m_maps.lkzl,
                        &s.m_buffers.landDaten);
         },
         nullptr},
        {Chosen(Anreden), 168, [&](bool t) { s.SyncAnredenUebersetzt(t); }, nullptr},
        {Chosen(Berufe), 232,
         [&](bool t) {
             s.SyncBerufe(t, login, &a.berufe, &b.berufe, &s.m_maps.berufe, &s.m_buffers.beruf);
         },
         nullptr},
        {Chosen(Titel), 651,
         [&](bool t) {
             s.SyncTitel(t, login, &a.titel, &b.titel, &s.m_maps.titel, &s.m_buffers.titel);
         },
         nullptr},
        {Chosen(Positionen), 575,
         [&](bool t) {
             s.SyncPositionen(t, login, &a.positionen, &b.positionen, &s.m_maps.positionen,
                              &s.m_buffers.position);
         },
         nullptr},
        {Chosen(Namenszusaetze), 516,
         [&](bool t) {
             s.SyncZusatz(t, login, &a.zusaetze, &b.zusaetze, &s.m_maps.zusatz,
                          &s.m_buffers.zusatz);
         },
         nullptr},
        {Chosen(Benutzergruppen), 224,
         [&](bool t) {
             s.SyncAdmingruppe(t, login, &a.adminGruppen, &b.adminGruppen, &s.m_maps.admingruppe,
                               &s.m_buffers.adminGruppe);
         },
         "ADMINGRUPPE"},
        {Chosen(Benutzerdaten) && !address, 219, [&](bool t) { SyncUsers(t); }, nullptr},
        {Chosen(Etiketten), 372, [&](bool t) { s.SyncLabelsUebersetzt(t); }, nullptr},
        {Chosen(Ausgabeformate), 197, [&](bool t) { s.SyncAusformateUebersetzt(t); }, nullptr},
        {Chosen(Attributsfilter), 187,
         [&](bool t) {
             // From here to Auswertungen the steps also receive both user tables and the user map.
             // When addresses are chosen, the users themselves are taken over only afterwards in
             // SchrittAdressen, so these steps cannot count on a finished user step.
             s.SyncAttributsfilter(t, 2, login, &a.attrFilter, &b.attrFilter,
                                   &s.m_maps.attributsfilter, &s.m_buffers.attrFilter, &a.adminUser,
                                   &b.adminUser, &s.m_maps.user);
         },
         nullptr},
        {Chosen(Sortierfilter), 629,
         [&](bool t) {
             s.SyncSortierfilter(t, 0, login, &a.sortFilter, &b.sortFilter, &s.m_maps.sortierfilter,
                                 &s.m_buffers.sortFilter, &a.adminUser, &b.adminUser,
                                 &s.m_maps.user);
         },
         nullptr},
        {Chosen(Bereichsfilter), 228,
         [&](bool t) {
             s.SyncBereichsfilter(t, 0, login, &a.berFilter, &b.berFilter, &s.m_maps.bereichsfilter,
                                  &s.m_buffers.berFilter, &a.adminUser, &b.adminUser,
                                  &s.m_maps.user);
         },
         nullptr},
        {Chosen(Suchfilter), 639,
         [&](bool t) {
             s.SyncSuchfilter(t, 0, login, &a.suchFilter, &b.suchFilter, &s.m_maps.suchfilter,
                              &s.m_buffers.suchFilter, &a.adminUser, &b.adminUser, &s.m_maps.user);
         },
         nullptr},
        {Chosen(Darstellungen), 255,
         [&](bool t) {
             s.SyncDarstellung(t, 0, login, &a.darstellungen, &b.darstellungen,
                               &s.m_maps.darstellung, &s.m_buffers.darstellung, &a.adminUser,
                               &b.adminUser, &s.m_maps.user);
         },
         nullptr},
        {Chosen(Auswertungen), 206,
         [&](bool t) {
             s.SyncAuswertung(t, 1, login, &a.auswertungen, &b.auswertungen, &s.m_maps.auswertung,
                              &s.m_buffers.auswertung, &a.adminUser, &b.adminUser, &s.m_maps.user);
         },
         nullptr},
        {Chosen(Importfilter), 424,
         [&](bool t) {
             s.SyncImportfilter(t, login, &a.importFilter, &b.importFilter, &s.m_maps.importfilter,
                                &s.m_buffers.importFilter);
         },
         nullptr},
        {Chosen(Geschenke), 145,
         [&](bool t) {
             // Actions and articles come before the addresses, and the step with heading -2 after
             // them, because it links all three and needs their new numbers.
             s.SyncGVAktion(t, login, &a.gvAktionen, &b.gvAktionen, &s.m_maps.gvAktion,
                            &s.m_buffers.gvAktion);
         },
         "GVAKTION"},
        {Chosen(Geschenke), 176,
         [&](bool t) {
             s.SyncGVArtikel(t, login, &a.gvArtikel, &b.gvArtikel, &s.m_maps.gvArtikel,
                             &s.m_buffers.gvArtikel);
         },
         "GVARTIKEL"},
        {address, -1, nullptr, nullptr},
        {Chosen(Geschenke), -2, [&](bool t) { s.SyncGVTesArtikelUebersetzt(t); }, nullptr},
    };
    for (const Step& step : steps) {
        // After a stop the remaining rows are merely passed over, so control still reaches the
        // closing line below.
        if (m_bWeiter != 1 || !step.runs)
            continue;
        if (step.heading == 0) {
            m_bWeiter = SchrittKommMedien(testRun);
        } else if (step.heading == -1) {
            m_bWeiter = SchrittAdressen(testRun);
        } else if (step.heading == -2) {
            // "ARTIKEL-AKTIONEN-ADRESSEN:"
            QString joined =
                CTextTable::Format(QStringLiteral("%s-%s-%s"), {Msg(176), Msg(145), Msg(139)});
            // The single texts may bring their own colons: "A:", "B:" and "C:" joined give
            // "A:-B:-C:", which becomes "A-B-C" and gets one colon at the end.
            joined.remove(QLatin1Char(':'));
            // Does by hand what TableStep does, because this heading is put together from three
            // texts and has no message number of its own.
            if (m_context.protocol->CheckCancel()) {
                m_bWeiter = 0;
                continue;
            }
            m_context.protocol->AddLogLine(QString());
            m_context.protocol->AddLogLine(joined + QLatin1Char(':'));
            step.sync(testRun);
            LogTableCounts(testRun);
        } else {
            m_bWeiter = TableStep(testRun, step.heading, step.sync);
        }
        if (!testRun && step.written)
            s.m_written << QString::fromLatin1(step.written);
    }
    // Only a run that got through all its steps offers the number table.
    if (m_bWeiter == 1)
        ShowNumberTable(testRun);
    if (!testRun && !m_stoppedByKinds) {
        // The last line: what was not taken over.
        // A clash counts where the users were taken over; the pairing of other steps only
        // translates.
        const int32_t users = m_usersTaken ? s.m_nUsersLeftOut + m_usersRefused : 0;
        // Refused users are taken out of the last number because they are already in the third.
        // With 7 refusals, 2 of them users, and 1 user left out, the line shows 3 users and 5
        // others. The sum that picks the warning may count them twice, as it is only compared with
        // 0.
        m_context.protocol->AddLogLine(
            Msg(kMsgNotTakenOver,
                {QString::number(m_addressesLeft), QString::number(s.m_nKommDropped),
                 QString::number(users), QString::number(s.m_nRefused - m_usersRefused)}),
            m_addressesLeft + s.m_nKommDropped + users + s.m_nRefused > 0 ? CImportProtocol::Warning
                                                                          : CImportProtocol::Plain);
    }
}

int CStockImportEngine::SchrittAdressen(bool testRun) {
    CMobileSyncRecord& s = *m_pSync;
    CImportProtocol& p = *m_context.protocol;
    // The media come first because the communication entries of the addresses are moved through
    // the media map.
    SchrittKommMedien(testRun);
    // A kind the target refused leaves entries without a place: no user, no address is
    // written then.
    if (!testRun && Chosen(Communication) && !KommKindsFit(false)) {
        m_stoppedByKinds = true;
        // The 0 also keeps the gift links from running, and m_stoppedByKinds suppresses the
        // closing line, as the reason has been logged.
        return 0;
    }
    Heading(219);
    // Users go ahead of the addresses, so that the user map is complete when the addresses are
    // written.
    SyncUsers(testRun);
    LogTableCounts(testRun);

    Heading(139);
    p.AddProgressLine(QString());
    CMobileSyncRecord::CAddressGroups groups;
    groups.attributes = Chosen(AttributeOfAddresses);
    groups.communication = Chosen(Communication);
    groups.notes = Chosen(Notes);
    groups.additional = Chosen(Additional);
    // Passed on as the number itself, not as chosen or not: a 2 arrives as 2, where Chosen would
    // make it false.
    groups.codeRule = int(m_context.settings->m_arrDatengruppen.value(CodeRule));
    groups.senders = Chosen(Senders);
    // The callback holds a reference to the protocol, while the record lives on in m_pSync after
    // this method. That is why it is emptied again right after the import.
    s.m_onBatchWritten = [&p] { p.BatchWritten(); };
    s.ImportAdressenListe(
        testRun, groups, [&p](const QString& line) { p.SetProgressLine(line); },
        [&p] { return p.CheckCancel(); });
    s.m_onBatchWritten = {};
    // Read off straight after the address import, because the counters describe the step run last
    // and the gift links may still follow. 120 rows read and 115 added leave 5.
    m_addressesLeft = s.m_nCount2 - s.m_nInserted;
    LogTableCounts(testRun);
    // The address map is the number table; a test run numbers nothing and so has no pairs.
    for (int32_t nr : s.m_arrAdressNrAlt)
        m_arrNrAlt << uint32_t(nr);
    for (int32_t nr : s.m_arrAdressNrNeu)
        m_arrNrNeu << uint32_t(nr);
    // A stop during the import returns 0, but the number pairs collected so far have already been
    // kept above.
    return p.Cancelled() ? 0 : 1;
}

void CStockImportEngine::LogTableCounts(bool testRun) {
    CMobileSyncRecord& s = *m_pSync;
    CImportProtocol& p = *m_context.protocol;
    // A test run logs just these two row counts and the report lines, as it has replaced and added
    // nothing.
    p.AddLogLine(Msg(44, {QString::number(s.m_nCount1)}));
    p.AddLogLine(Msg(45, {QString::number(s.m_nCount2)}));
    if (!testRun) {
        if (s.m_bLockRefused) {
            p.AddLogLine(Msg(kMsgLockRefused), CImportProtocol::Failed);
            // Cleared once reported, so that the next table does not log the same refusal again.
            s.m_bLockRefused = false;
        }
        p.AddLogLine(Msg(43, {QString::number(s.m_nUpdated)}));
        p.AddLogLine(Msg(46, {QString::number(s.m_nInserted)}));
        // Every source row read is replaced, added or not taken over (a row without a name,
        // a name twice, a row refused or not read, a table held by another user): the three
        // add up to the rows read, and the report lines say why.
        const int32_t left = s.m_nCount2 - s.m_nUpdated - s.m_nInserted;
        p.AddLogLine(Msg(kMsgEntriesLeft, {QString::number(left)}),
                     left > 0 ? CImportProtocol::Warning : CImportProtocol::Plain);
    }
    TakeReport();
}

void CStockImportEngine::TakeReport() {
    CMobileSyncRecord& s = *m_pSync;
    CImportProtocol& p = *m_context.protocol;
    // Each step's report lines once.
    for (qsizetype i = m_reported; i < s.m_protocol.size(); ++i) {
        m_arrBericht << s.m_protocol[i];
        p.AddLogLine(s.m_protocol[i], CImportProtocol::Warning);
    }
    m_reported = s.m_protocol.size();
}

// Puts the report lines up to the first empty one and then the number pairs on the clipboard.
// Returns 1 when the two number lists differ in length, in which case the pairs are left out.
int CStockImportEngine::ShowNumberTable(bool testRun) {
    QString text;
    for (const QString& line : m_arrBericht) {
        if (line.isEmpty())
            break;
        text += line;
    }
    int left = 0;
    if (m_arrNrAlt.size() == m_arrNrNeu.size()) {
        // One line per address, old number, tab, new number: 17 that became 2045 gives "17", a tab
        // and "2045". Two empty lists count as equal and add nothing.
        for (qsizetype i = 0; i < m_arrNrAlt.size(); ++i)
            text += QStringLiteral("%1\t%2\n")
                        .arg(QString::number(m_arrNrAlt[i]), QString::number(m_arrNrNeu[i]));
    } else {
        left = 1;
        if (!testRun)
            CServices::Messages().Show(Msg(432));
    }
    CServices::Clipboard().SetText(text);
    if (!testRun) {
        m_context.protocol->AddLogLine(QString());
        m_context.protocol->AddLogLine(Msg(340), CImportProtocol::Warning);
    }
    return left;
}

void CStockImportEngine::ReworkKomms(const QList<int32_t>& sourceNumbers,
                                     const QList<int32_t>& targetNumbers, CAdresse* pAdresse) {
    // The entries are gathered in a second array because moving them in place could overwrite one
    // not yet read, as when media 1 and 2 change places. Index 0 stays unused, since medium
    // numbers start at 1.
    QString moved[CAdresse::KommCount + 1];
    for (int n = 1; n <= CAdresse::KommCount; ++n) {
        const QString value = *pAdresse->Komm(n);
        if (value.trimmed().isEmpty())
            continue;
        // The position of the number in the source list leads to the target number at the same
        // position: with source 1, 2, 3 and target 4, 1, 2, the entry of medium 3 goes to 2.
        const qsizetype j = sourceNumbers.indexOf(n);
        if (j < 0 || j >= targetNumbers.size()) {
            CServices::Messages().Show(QStringLiteral("Overflow: ReworkKomms"));
            continue;
        }
        // A target of 0 drops the entry without a line; any other number outside 1 to KommCount
        // drops it with one, provided there is a protocol.
        const int32_t target = targetNumbers[j];
        // No column past the 25th: the entry is dropped, with a line.
        if (target >= 1 && target <= CAdresse::KommCount)
            moved[target] = value;
        else if (target != 0 && m_context.protocol)
            m_context.protocol->AddLogLine(
                Msg(1202, {pAdresse->ADRESSE.trimmed(), QString::number(n)}),
                CImportProtocol::Warning);
    }
    // All places are written back, the empty ones too; otherwise an entry that moved away or was
    // dropped would remain in its old place.
    for (int n = 1; n <= CAdresse::KommCount; ++n)
        *pAdresse->Komm(n) = moved[n];
}

void CStockSenderMedia::SchrittKommMedien(CImportContext& context, bool testRun,
                                          QList<int32_t>* sourceNumbers,
                                          QList<int32_t>* currentNumbers) {
    // Emptied first, so that a refused source or a stop by the user leaves both lists empty and of
    // equal length.
    sourceNumbers->clear();
    currentNumbers->clear();
    // Begin sets up a fresh record on each call, so the map read below holds the pairings of this
    // call alone.
    if (!m_engine.Begin(context) || !m_engine.SchrittKommMedien(testRun))
        return;
    // The synchronisation's first side is the current stock, its second the source.
    const CSyncKeyMap& map = m_engine.Sync()->m_maps.kommunikation;
    *sourceNumbers = map.second;
    *currentNumbers = map.first;
}
