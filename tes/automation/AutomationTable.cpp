#include "AutomationTable.h"

#include "TesDoc.h"

#include <QHash>

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

namespace {

// How a member's parameter or result travels on the bus. "long" is 32 bits there, whatever
// the compiler makes of it.
template <class T> struct Wire;
template <> struct Wire<short> {
    static constexpr char kLetter = 'n';
    static short From(const QVariant& value) { return value.value<qint16>(); }
    static QVariant To(short value) { return QVariant::fromValue<qint16>(value); }
};
template <> struct Wire<long> {
    static constexpr char kLetter = 'i';
    static long From(const QVariant& value) { return value.value<qint32>(); }
    static QVariant To(long value) { return QVariant::fromValue<qint32>(qint32(value)); }
};
template <> struct Wire<bool> {
    static constexpr char kLetter = 'b';
    static bool From(const QVariant& value) { return value.toBool(); }
    static QVariant To(bool value) { return QVariant(value); }
};
template <> struct Wire<QString> {
    static constexpr char kLetter = 's';
    static QString From(const QVariant& value) { return value.toString(); }
    static QVariant To(const QString& value) { return QVariant(value); }
};

template <class Member> struct Signature;
template <class R, class... A> struct Signature<R (CTesDoc::*)(A...)> {
    using Result = R;
    using Arguments = std::tuple<std::decay_t<A>...>;
};
template <class R, class... A> struct Signature<R (CTesDoc::*)(A...) const> {
    using Result = R;
    using Arguments = std::tuple<std::decay_t<A>...>;
};

template <auto Member, class Tuple, std::size_t... I>
QVariant CallWith(CTesDoc& doc, const QVariantList& arguments, std::index_sequence<I...>) {
    using Result = typename Signature<decltype(Member)>::Result;
    return Wire<Result>::To(
        (doc.*Member)(Wire<std::tuple_element_t<I, Tuple>>::From(arguments.at(int(I)))...));
}

template <auto Member> QVariant Call(CTesDoc& doc, const QVariantList& arguments) {
    using Tuple = typename Signature<decltype(Member)>::Arguments;
    return CallWith<Member, Tuple>(doc, arguments,
                                   std::make_index_sequence<std::tuple_size_v<Tuple>>{});
}

template <class Tuple, std::size_t... I> QByteArray Letters(std::index_sequence<I...>) {
    const char letters[] = {Wire<std::tuple_element_t<I, Tuple>>::kLetter..., '\0'};
    return QByteArray(letters);
}

enum Flags { kModal = 1, kStartsWork = 2 };

template <auto Member> CAutomationEntry Bind(int id, const char* name, int flags = 0) {
    using Tuple = typename Signature<decltype(Member)>::Arguments;
    CAutomationEntry entry;
    entry.id = id;
    entry.name = QString::fromLatin1(name);
    entry.arguments = Letters<Tuple>(std::make_index_sequence<std::tuple_size_v<Tuple>>{});
    entry.result = Wire<typename Signature<decltype(Member)>::Result>::kLetter;
    entry.modal = (flags & kModal) != 0;
    entry.startsWork = (flags & kStartsWork) != 0;
    entry.call = &Call<Member>;
    return entry;
}

QList<CAutomationEntry> MakeEntries() {
    // The 35 entries without data hold their places with one member each for texts and
    // numbers.
    return {
        Bind<&CTesDoc::QFAbsenderIni>(1, "QFAbsenderIni", kStartsWork),
        Bind<&CTesDoc::AnzeigenListe>(2, "AnzeigenListe", kModal | kStartsWork),
        Bind<&CTesDoc::AnzeigenSuchmaske>(3, "AnzeigenSuchmaske", kModal | kStartsWork),
        Bind<&CTesDoc::SetzeAusgabeformat>(4, "SetzeAusgabeformat", kStartsWork),
        Bind<&CTesDoc::Ausgeben>(5, "Ausgeben", kStartsWork),
        Bind<&CTesDoc::ErfrageTesNrListe>(6, "ErfrageTesNrListe", kStartsWork),
        Bind<&CTesDoc::LeseAdresse>(7, "LeseAdresse", kStartsWork),
        Bind<&CTesDoc::HoleAdressNr>(8, "HoleAdressNr"),
        Bind<&CTesDoc::HoleFirma1>(9, "HoleFirma1"),
        Bind<&CTesDoc::HoleFirma2>(10, "HoleFirma2"),
        Bind<&CTesDoc::HoleFirma3>(11, "HoleFirma3"),
        Bind<&CTesDoc::HoleAbteilung>(12, "HoleAbteilung"),
        Bind<&CTesDoc::EntnehmeTesNrListe>(13, "EntnehmeTesNrListe"),
        Bind<&CTesDoc::HoleGebaeude>(14, "HoleGebaeude"),
        Bind<&CTesDoc::HoleBriefanrede>(15, "HoleBriefanrede"),
        Bind<&CTesDoc::HoleAnrede>(16, "HoleAnrede"),
        Bind<&CTesDoc::HolePosition>(17, "HolePosition"),
        Bind<&CTesDoc::HoleBeruf>(18, "HoleBeruf"),
        Bind<&CTesDoc::HoleTitel>(19, "HoleTitel"),
        Bind<&CTesDoc::HoleTitel2>(20, "HoleTitel2"),
        Bind<&CTesDoc::HoleZusatz>(21, "HoleZusatz"),
        Bind<&CTesDoc::HoleVorname>(22, "HoleVorname"),
        Bind<&CTesDoc::HoleName>(23, "HoleName"),
        Bind<&CTesDoc::HolexAnrede>(24, "HolexAnrede"),
        Bind<&CTesDoc::HolexBriefanrede>(25, "HolexBriefanrede"),
        Bind<&CTesDoc::HoleLkzl>(26, "HoleLkzl"),
        Bind<&CTesDoc::HoleLand>(27, "HoleLand"),
        Bind<&CTesDoc::HoleStaat>(28, "HoleStaat"),
        Bind<&CTesDoc::HolePLZ>(29, "HolePLZ"),
        Bind<&CTesDoc::HoleOrt>(30, "HoleOrt"),
        Bind<&CTesDoc::HoleStrasse>(31, "HoleStrasse"),
        Bind<&CTesDoc::HoleStrassenzusatz>(32, "HoleStrassenzusatz"),
        Bind<&CTesDoc::HolePostfach>(33, "HolePostfach"),
        Bind<&CTesDoc::HolePFPLZ>(34, "HolePFPLZ"),
        Bind<&CTesDoc::HolePFOrt>(35, "HolePFOrt"),
        Bind<&CTesDoc::HoleGKPLZ>(36, "HoleGKPLZ"),
        Bind<&CTesDoc::HoleGKOrt>(37, "HoleGKOrt"),
        Bind<&CTesDoc::HoleBriefanrede2>(38, "HoleBriefanrede2"),
        Bind<&CTesDoc::HoleAnrede2>(39, "HoleAnrede2"),
        Bind<&CTesDoc::HolexAnrede2>(40, "HolexAnrede2"),
        Bind<&CTesDoc::HolexBriefanrede2>(41, "HolexBriefanrede2"),
        Bind<&CTesDoc::HolePosition2>(42, "HolePosition2"),
        Bind<&CTesDoc::HoleBeruf2>(43, "HoleBeruf2"),
        Bind<&CTesDoc::HoleZusatz2>(44, "HoleZusatz2"),
        Bind<&CTesDoc::HoleTitel21>(45, "HoleTitel21"),
        Bind<&CTesDoc::HoleTitel22>(46, "HoleTitel22"),
        Bind<&CTesDoc::HoleVorname2>(47, "HoleVorname2"),
        Bind<&CTesDoc::HoleName2>(48, "HoleName2"),
        Bind<&CTesDoc::HolexStrasse>(49, "HolexStrasse"),
        Bind<&CTesDoc::HolexOrt>(50, "HolexOrt"),
        Bind<&CTesDoc::HolexPLZ>(51, "HolexPLZ"),
        Bind<&CTesDoc::HoleKommBez>(52, "HoleKommBez"),
        Bind<&CTesDoc::HoleNotizAnzahl>(53, "HoleNotizAnzahl"),
        Bind<&CTesDoc::HoleNotizText>(54, "HoleNotizText"),
        Bind<&CTesDoc::HoleAttributAnzahl>(55, "HoleAttributAnzahl"),
        Bind<&CTesDoc::HoleAttributBez>(56, "HoleAttributBez"),
        Bind<&CTesDoc::HoleBank1>(57, "HoleBank1"),
        Bind<&CTesDoc::HoleBank2>(58, "HoleBank2"),
        Bind<&CTesDoc::HoleBLZ1>(59, "HoleBLZ1"),
        Bind<&CTesDoc::HoleBLZ2>(60, "HoleBLZ2"),
        Bind<&CTesDoc::HoleKonto1>(61, "HoleKonto1"),
        Bind<&CTesDoc::HoleKonto2>(62, "HoleKonto2"),
        Bind<&CTesDoc::HoleDatum1>(63, "HoleDatum1"),
        Bind<&CTesDoc::HoleDatum2>(64, "HoleDatum2"),
        Bind<&CTesDoc::HoleDatum3>(65, "HoleDatum3"),
        Bind<&CTesDoc::HoleDatum4>(66, "HoleDatum4"),
        Bind<&CTesDoc::HoleSkontoG>(67, "HoleSkontoG"),
        Bind<&CTesDoc::HoleSkontoE>(68, "HoleSkontoE"),
        Bind<&CTesDoc::HoleZielG>(69, "HoleZielG"),
        Bind<&CTesDoc::HoleZielE>(70, "HoleZielE"),
        Bind<&CTesDoc::HoleRabattG>(71, "HoleRabattG"),
        Bind<&CTesDoc::HoleRabattE>(72, "HoleRabattE"),
        Bind<&CTesDoc::HoleUstID1>(73, "HoleUstID1"),
        Bind<&CTesDoc::HoleUstID2>(74, "HoleUstID2"),
        Bind<&CTesDoc::HoleSonstiges>(75, "HoleSonstiges"),
        Bind<&CTesDoc::HoleNr>(76, "HoleNr"),
        Bind<&CTesDoc::HoleStufe>(77, "HoleStufe"),
        Bind<&CTesDoc::HoleLokal>(78, "HoleLokal"),
        Bind<&CTesDoc::HolePrivat>(79, "HolePrivat"),
        Bind<&CTesDoc::HoleArt>(80, "HoleArt"),
        Bind<&CTesDoc::HoleQFUZ>(81, "HoleQFUZ"),
        Bind<&CTesDoc::HoleQFPIN>(82, "HoleQFPIN"),
        Bind<&CTesDoc::HoleQFZimmer>(83, "HoleQFZimmer"),
        Bind<&CTesDoc::HoleQFName>(84, "HoleQFName"),
        Bind<&CTesDoc::HoleQFPos>(85, "HoleQFPos"),
        Bind<&CTesDoc::HoleQFPosA>(86, "HoleQFPosA"),
        Bind<&CTesDoc::HoleQFAbt>(87, "HoleQFAbt"),
        Bind<&CTesDoc::HoleQFAbtA>(88, "HoleQFAbtA"),
        Bind<&CTesDoc::HoleQFGruss>(89, "HoleQFGruss"),
        Bind<&CTesDoc::HoleQFGrussA>(90, "HoleQFGrussA"),
        Bind<&CTesDoc::HoleQFBrief>(91, "HoleQFBrief"),
        Bind<&CTesDoc::HoleQFSBrief>(92, "HoleQFSBrief"),
        Bind<&CTesDoc::HoleQFKBrief>(93, "HoleQFKBrief"),
        Bind<&CTesDoc::HoleQFFax>(94, "HoleQFFax"),
        Bind<&CTesDoc::HoleQFMem>(95, "HoleQFMem"),
        Bind<&CTesDoc::HoleQFDurchwahl>(96, "HoleQFDurchwahl"),
        Bind<&CTesDoc::HoleAttributNr>(97, "HoleAttributNr"),
        Bind<&CTesDoc::HoleAttribut>(98, "HoleAttribut"),
        Bind<&CTesDoc::HoleDIN5008>(99, "HoleDIN5008"),
        Bind<&CTesDoc::HolexPosition>(100, "HolexPosition"),
        Bind<&CTesDoc::HolexPosition2>(101, "HolexPosition2"),
        Bind<&CTesDoc::EntnehmeQFTesNrListe>(102, "EntnehmeQFTesNrListe"),
        Bind<&CTesDoc::ErfrageQFTesNrListe>(103, "ErfrageQFTesNrListe", kStartsWork),
        Bind<&CTesDoc::ErsetzeAbsPlatzhalter>(104, "ErsetzeAbsPlatzhalter"),
        Bind<&CTesDoc::HoleTelefon>(105, "HoleTelefon"),
        Bind<&CTesDoc::HoleTelefax>(106, "HoleTelefax"),
        Bind<&CTesDoc::HoleEmail>(107, "HoleEmail"),
        Bind<&CTesDoc::HoleKomm>(108, "HoleKomm"),
        Bind<&CTesDoc::HoleInternet>(109, "HoleInternet"),
        Bind<&CTesDoc::ErsetzeEmpfPlatzhalter>(110, "ErsetzeEmpfPlatzhalter"),
        Bind<&CTesDoc::HoleAdressenstamm>(111, "HoleAdressenstamm"),
        Bind<&CTesDoc::ErfragePlatzhalterListe>(112, "ErfragePlatzhalterListe"),
        Bind<&CTesDoc::EntnehmePlatzhalterListe>(113, "EntnehmePlatzhalterListe"),
        Bind<&CTesDoc::HoleLeer>(114, "HoleOrgZ"),
        Bind<&CTesDoc::HoleLeer>(115, "HoleRaumNr"),
        Bind<&CTesDoc::HoleLeer>(116, "HolePerNr"),
        Bind<&CTesDoc::HoleLeer>(117, "HoleText1"),
        Bind<&CTesDoc::HoleLeer>(118, "HoleGebDatum"),
        Bind<&CTesDoc::HoleNull>(119, "HoleAnzR"),
        Bind<&CTesDoc::HoleNull>(120, "HoleAnzEDVR"),
        Bind<&CTesDoc::HoleNull>(121, "HoleAnzAnschriften"),
        Bind<&CTesDoc::HoleNull>(122, "HoleAnzBAT"),
        Bind<&CTesDoc::HoleNull>(123, "HoleAnzKM1"),
        Bind<&CTesDoc::HoleNull>(124, "HoleAnzStrategie"),
        Bind<&CTesDoc::HoleLeer>(125, "HoleVABV"),
        Bind<&CTesDoc::HoleLeer>(126, "HoleBetrNr"),
        Bind<&CTesDoc::HoleLeer>(127, "HoleKundenNr"),
        Bind<&CTesDoc::HoleLeer>(128, "HoleText4"),
        Bind<&CTesDoc::HoleNull>(129, "HoleErmF"),
        Bind<&CTesDoc::HoleNull>(130, "HoleAllgG"),
        Bind<&CTesDoc::HoleNull>(131, "HoleErH"),
        Bind<&CTesDoc::HoleNull>(132, "HoleUmlageU11"),
        Bind<&CTesDoc::HoleNull>(133, "HoleUmlageU12"),
        Bind<&CTesDoc::HoleNull>(134, "HoleUmlageU13"),
        Bind<&CTesDoc::HoleNull>(135, "HoleErstattungU11"),
        Bind<&CTesDoc::HoleNull>(136, "HoleErstattungU12"),
        Bind<&CTesDoc::HoleNull>(137, "HoleErstattungU13"),
        Bind<&CTesDoc::HoleNull>(138, "HoleUmlageU21"),
        Bind<&CTesDoc::HoleNull>(139, "HoleUmlageU22"),
        Bind<&CTesDoc::HoleNull>(140, "HoleUmlageU23"),
        Bind<&CTesDoc::HoleNull>(141, "HoleErstattungU21"),
        Bind<&CTesDoc::HoleNull>(142, "HoleErstattungU22"),
        Bind<&CTesDoc::HoleNull>(143, "HoleErstattungU23"),
        Bind<&CTesDoc::ErfrageQFTesNrListeZF>(144, "ErfrageQFTesNrListeZF", kStartsWork),
        Bind<&CTesDoc::HoleSMS>(145, "HoleSMS"),
        Bind<&CTesDoc::HoleWAP>(146, "HoleWAP"),
        Bind<&CTesDoc::HoleDIN5008f>(147, "HoleDIN5008f"),
        Bind<&CTesDoc::HolePersoenlich>(148, "HolePersoenlich"),
        Bind<&CTesDoc::SetzeSortierfilter>(149, "SetzeSortierfilter", kStartsWork),
        Bind<&CTesDoc::SetzeSuchfilter>(150, "SetzeSuchfilter", kStartsWork),
        Bind<&CTesDoc::SetzeBereichsfilter>(151, "SetzeBereichsfilter", kStartsWork),
        Bind<&CTesDoc::SetzeAttributsfilter>(152, "SetzeAttributsfilter", kStartsWork),
        Bind<&CTesDoc::Filtern>(153, "Filtern", kStartsWork),
        Bind<&CTesDoc::HoleQFWhoAmI>(154, "HoleQFWhoAmI"),
        Bind<&CTesDoc::ErfrageQFTesNrListeInAbt>(155, "ErfrageQFTesNrListeInAbt", kStartsWork),
        Bind<&CTesDoc::HoleTag1>(156, "HoleTag1"),
        Bind<&CTesDoc::HoleMonat1>(157, "HoleMonat1"),
        Bind<&CTesDoc::HoleJahr1>(158, "HoleJahr1"),
        Bind<&CTesDoc::HoleTag2>(159, "HoleTag2"),
        Bind<&CTesDoc::HoleMonat2>(160, "HoleMonat2"),
        Bind<&CTesDoc::HoleJahr2>(161, "HoleJahr2"),
        Bind<&CTesDoc::HoleTag3>(162, "HoleTag3"),
        Bind<&CTesDoc::HoleMonat3>(163, "HoleMonat3"),
        Bind<&CTesDoc::HoleJahr3>(164, "HoleJahr3"),
        Bind<&CTesDoc::HoleTag4>(165, "HoleTag4"),
        Bind<&CTesDoc::HoleMonat4>(166, "HoleMonat4"),
        Bind<&CTesDoc::HoleJahr4>(167, "HoleJahr4"),
        Bind<&CTesDoc::LeseQFAdresse>(168, "LeseQFAdresse", kStartsWork),
        Bind<&CTesDoc::HoleAttribute>(169, "HoleAttribute"),
        Bind<&CTesDoc::HoleVorgang>(170, "HoleVorgang"),
        Bind<&CTesDoc::HolePersVorgang>(171, "HolePersVorgang"),
        Bind<&CTesDoc::HoleLeer>(172, "HoleZKRNProjekt"),
        Bind<&CTesDoc::HoleLeer>(173, "HoleZKRNRolle"),
        Bind<&CTesDoc::HoleLeer>(174, "HoleZKRNAufgabe"),
        Bind<&CTesDoc::HoleLeer>(175, "HoleZKRNRollensort"),
        Bind<&CTesDoc::HoleLeer>(176, "HoleZKRNAttrBeschreibung"),
        Bind<&CTesDoc::HoleQFAbsender>(177, "HoleQFAbsender"),
    };
}

bool IsNumber(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::SChar:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace AutomationTable {

const QList<CAutomationEntry>& Entries() {
    static const QList<CAutomationEntry> entries = MakeEntries();
    return entries;
}

const CAutomationEntry* ById(int id) {
    const QList<CAutomationEntry>& entries = Entries();
    if (id < 1 || id > entries.size())
        return nullptr;
    return &entries[id - 1];
}

const CAutomationEntry* ByName(const QString& name) {
    static const QHash<QString, int> positions = [] {
        QHash<QString, int> map;
        const QList<CAutomationEntry>& entries = Entries();
        for (int i = 0; i < entries.size(); ++i)
            map.insert(entries[i].name, i);
        return map;
    }();
    const auto found = positions.constFind(name);
    return found == positions.constEnd() ? nullptr : &Entries()[*found];
}

bool Convert(const CAutomationEntry& entry, QVariantList* arguments, QString* error) {
    if (arguments->size() != entry.arguments.size()) {
        *error = QStringLiteral("%1 takes %2 arguments, not %3")
                     .arg(entry.name, QString::number(entry.arguments.size()),
                          QString::number(arguments->size()));
        return false;
    }
    for (int i = 0; i < arguments->size(); ++i) {
        QVariant& value = (*arguments)[i];
        const char letter = entry.arguments.at(i);
        const bool text = value.metaType().id() == QMetaType::QString;
        if ((letter == 's') != text || (!text && !IsNumber(value))) {
            *error = QStringLiteral("argument %1 of %2 must be %3")
                         .arg(QString::number(i + 1), entry.name,
                              letter == 's' ? QStringLiteral("a text")
                                            : QStringLiteral("a number or truth value"));
            return false;
        }
        const qint64 number = text ? 0 : value.toLongLong();
        switch (letter) {
        case 'n':
            if (number < INT16_MIN || number > INT16_MAX) {
                *error = QStringLiteral("argument %1 of %2 is out of range")
                             .arg(QString::number(i + 1), entry.name);
                return false;
            }
            value = QVariant::fromValue<qint16>(qint16(number));
            break;
        case 'i':
            if (number < INT32_MIN || number > INT32_MAX) {
                *error = QStringLiteral("argument %1 of %2 is out of range")
                             .arg(QString::number(i + 1), entry.name);
                return false;
            }
            value = QVariant::fromValue<qint32>(qint32(number));
            break;
        case 'b':
            value = QVariant(number != 0);
            break;
        default:
            break;
        }
    }
    return true;
}

} // namespace AutomationTable
