/*
 * Builds the fixed list of entries that other programs call on the document and checks arguments
 * against it. At compile time Bind reads a member function's type and derives from it the entry's
 * letters and a plain function that unpacks the arguments, calls the member on the right object
 * and packs the result. At run time the order is lookup by number or name, then Convert, then the
 * entry's call, which reads its arguments by position and type and reports no mismatch. The list
 * and the name index are built once, on first use, and stay unchanged.
 */
#include "AutomationTable.h"

#include "AutomationAddresses.h"
#include "AutomationClient.h"
#include "AutomationDocument.h"
#include "AutomationNumberList.h"
#include "AutomationPlaceholders.h"
#include "AutomationSenders.h"

#include <QDBusMetaType>
#include <QHash>
#include <QStringList>

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

namespace {

// How a member's parameter or result travels on the bus. "long" is 32 bits there, whatever
// the compiler makes of it.
template <class T> struct Wire;
// The four specialisations below are the complete set of types that can cross the bus. The primary
// template has no body, so a member with any other parameter or result type, void included, stops
// the build at its Bind line. Each kLetter must agree with the type that To puts into the variant,
// because the letter announces the type and the variant carries it.
template <> struct Wire<short> {
    static constexpr char kLetter = 'n';
    static short From(const QVariant& value) { return value.value<qint16>(); }
    static QVariant To(short value) { return QVariant::fromValue<qint16>(value); }
};
// Both directions go through qint32, since "long" has 64 bits on some platforms and a variant
// holding a plain long would not match the letter i. From relies on Convert having stored a qint32
// already.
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

// Takes a pointer to member function apart. Parameters are decayed, so a "const QString&" counts
// as QString and finds its Wire. Owner is the class that declares the member, which for an
// inherited one is the base class, whatever class the Bind line names. An overloaded or noexcept
// member does not fit these patterns and fails to compile.
template <class Member> struct Signature;
template <class R, class C, class... A> struct Signature<R (C::*)(A...)> {
    using Result = R;
    using Owner = C;
    using Arguments = std::tuple<std::decay_t<A>...>;
};
// A const member has a type of its own, so it needs this second pattern; without it only non-const
// members could be bound.
template <class R, class C, class... A> struct Signature<R (C::*)(A...) const> {
    using Result = R;
    using Owner = C;
    using Arguments = std::tuple<std::decay_t<A>...>;
};

// The object of the document that answers an entry, by the class of the entry's member.
template <class Owner> Owner& TopicOf(CAutomationDocument& doc) {
    // The branch is chosen at compile time and the others are discarded, which is what lets one
    // function return different types. The last branch serves the document's own members. A class
    // that is neither listed here nor a base of the document ends there too and does not compile,
    // so a new topic class needs its own branch.
    if constexpr (std::is_same_v<Owner, CAutomationAddresses>)
        return doc.AutomationAddresses();
    else if constexpr (std::is_same_v<Owner, CAutomationSenders>)
        return doc.AutomationSenders();
    else if constexpr (std::is_same_v<Owner, CAutomationPlaceholders>)
        return doc.AutomationPlaceholders();
    else if constexpr (std::is_same_v<Owner, CAutomationNumberList>)
        return doc.AutomationNumbers();
    else if constexpr (std::is_same_v<Owner, CAutomationClient>)
        return doc.AutomationClient();
    else
        return doc;
}

template <auto Member, class Tuple, std::size_t... I>
QVariant CallWith(CAutomationDocument& doc, const QVariantList& arguments,
                  std::index_sequence<I...>) {
    using Result = typename Signature<decltype(Member)>::Result;
    // The reference matters: the member has to run on the document's own object, so that whatever
    // it changes there is still in place for the next call.
    auto& topic = TopicOf<typename Signature<decltype(Member)>::Owner>(doc);
    return Wire<Result>::To(
        (topic.*Member)(Wire<std::tuple_element_t<I, Tuple>>::From(arguments.at(int(I)))...));
}

// Has exactly the shape of CAutomationEntry::Call. Each bound member gets its own instance, so the
// table can hold a plain function pointer and needs no object or captured state.
template <auto Member> QVariant Call(CAutomationDocument& doc, const QVariantList& arguments) {
    using Tuple = typename Signature<decltype(Member)>::Arguments;
    return CallWith<Member, Tuple>(doc, arguments,
                                   std::make_index_sequence<std::tuple_size_v<Tuple>>{});
}

// Joins the letters of the parameters in their order, for example "i" for a single long. The
// closing zero ends the string for QByteArray and also keeps the array from having no elements
// when the member takes nothing; the result is then empty, which Takes and Convert read as "no
// arguments".
template <class Tuple, std::size_t... I> QByteArray Letters(std::index_sequence<I...>) {
    const char letters[] = {Wire<std::tuple_element_t<I, Tuple>>::kLetter..., '\0'};
    return QByteArray(letters);
}

// Separate bits, so that they can be combined: kModal | kStartsWork is 3, and Bind finds both set
// by masking with 1 and with 2.
enum Flags { kModal = 1, kStartsWork = 2 };

// Makes one row of the table. Letters, result and call all come from the member's type, so they
// cannot drift apart, but changing a member's signature also changes what clients have to send.
// The name is passed separately because it need not be the member's: HoleLeer and HoleNull each
// stand under many names. Nothing here checks the number against the row's place in the list.
template <auto Member> CAutomationEntry Bind(int id, const char* name, int flags = 0) {
    using Tuple = typename Signature<decltype(Member)>::Arguments;
    CAutomationEntry entry;
    entry.id = id;
    entry.name = QString::fromLatin1(name);
    entry.arguments = Letters<Tuple>(std::make_index_sequence<std::tuple_size_v<Tuple>>{});
    entry.result = Wire<typename Signature<decltype(Member)>::Result>::kLetter;
    entry.modal = (flags & kModal) != 0;
    entry.startsWork = (flags & kStartsWork) != 0;
    // The member is a template argument, so the address taken here belongs to a function made for
    // this one member, and every entry can be called in the same way.
    entry.call = &Call<Member>;
    return entry;
}

// The numbers must run from 1 upwards without gaps and in list order, because ById finds an entry
// by its place alone. Removing or inserting a row would shift all entries behind it to other
// numbers; a new entry belongs at the end, and kCount in the header has to follow. Names must stay
// unique for ByName.
QList<CAutomationEntry> MakeEntries() {
    // The 35 entries without data hold their places with one member each for texts and
    // numbers.
    return {
        Bind<&CAutomationSenders::QFAbsenderIni>(1, "QFAbsenderIni", kStartsWork),
        Bind<&CAutomationClient::AnzeigenListe>(2, "AnzeigenListe", kModal | kStartsWork),
        Bind<&CAutomationClient::AnzeigenSuchmaske>(3, "AnzeigenSuchmaske", kModal | kStartsWork),
        Bind<&CAutomationClient::SetzeAusgabeformat>(4, "SetzeAusgabeformat", kStartsWork),
        Bind<&CAutomationClient::Ausgeben>(5, "Ausgeben", kStartsWork),
        Bind<&CAutomationNumberList::ErfrageTesNrListe>(6, "ErfrageTesNrListe", kStartsWork),
        Bind<&CAutomationAddresses::LeseAdresse>(7, "LeseAdresse", kStartsWork),
        Bind<&CAutomationAddresses::HoleAdressNr>(8, "HoleAdressNr"),
        Bind<&CAutomationAddresses::HoleFirma1>(9, "HoleFirma1"),
        Bind<&CAutomationAddresses::HoleFirma2>(10, "HoleFirma2"),
        Bind<&CAutomationAddresses::HoleFirma3>(11, "HoleFirma3"),
        Bind<&CAutomationAddresses::HoleAbteilung>(12, "HoleAbteilung"),
        Bind<&CAutomationNumberList::EntnehmeTesNrListe>(13, "EntnehmeTesNrListe"),
        Bind<&CAutomationAddresses::HoleGebaeude>(14, "HoleGebaeude"),
        Bind<&CAutomationAddresses::HoleBriefanrede>(15, "HoleBriefanrede"),
        Bind<&CAutomationAddresses::HoleAnrede>(16, "HoleAnrede"),
        Bind<&CAutomationAddresses::HolePosition>(17, "HolePosition"),
        Bind<&CAutomationAddresses::HoleBeruf>(18, "HoleBeruf"),
        Bind<&CAutomationAddresses::HoleTitel>(19, "HoleTitel"),
        Bind<&CAutomationAddresses::HoleTitel2>(20, "HoleTitel2"),
        Bind<&CAutomationAddresses::HoleZusatz>(21, "HoleZusatz"),
        Bind<&CAutomationAddresses::HoleVorname>(22, "HoleVorname"),
        Bind<&CAutomationAddresses::HoleName>(23, "HoleName"),
        Bind<&CAutomationAddresses::HolexAnrede>(24, "HolexAnrede"),
        Bind<&CAutomationAddresses::HolexBriefanrede>(25, "HolexBriefanrede"),
        Bind<&CAutomationAddresses::HoleLkzl>(26, "HoleLkzl"),
        Bind<&CAutomationAddresses::HoleLand>(27, "HoleLand"),
        Bind<&CAutomationAddresses::HoleStaat>(28, "HoleStaat"),
        Bind<&CAutomationAddresses::HolePLZ>(29, "HolePLZ"),
        Bind<&CAutomationAddresses::HoleOrt>(30, "HoleOrt"),
        Bind<&CAutomationAddresses::HoleStrasse>(31, "HoleStrasse"),
        Bind<&CAutomationAddresses::HoleStrassenzusatz>(32, "HoleStrassenzusatz"),
        Bind<&CAutomationAddresses::HolePostfach>(33, "HolePostfach"),
        Bind<&CAutomationAddresses::HolePFPLZ>(34, "HolePFPLZ"),
        Bind<&CAutomationAddresses::HolePFOrt>(35, "HolePFOrt"),
        Bind<&CAutomationAddresses::HoleGKPLZ>(36, "HoleGKPLZ"),
        Bind<&CAutomationAddresses::HoleGKOrt>(37, "HoleGKOrt"),
        Bind<&CAutomationAddresses::HoleBriefanrede2>(38, "HoleBriefanrede2"),
        Bind<&CAutomationAddresses::HoleAnrede2>(39, "HoleAnrede2"),
        Bind<&CAutomationAddresses::HolexAnrede2>(40, "HolexAnrede2"),
        Bind<&CAutomationAddresses::HolexBriefanrede2>(41, "HolexBriefanrede2"),
        Bind<&CAutomationAddresses::HolePosition2>(42, "HolePosition2"),
        Bind<&CAutomationAddresses::HoleBeruf2>(43, "HoleBeruf2"),
        Bind<&CAutomationAddresses::HoleZusatz2>(44, "HoleZusatz2"),
        Bind<&CAutomationAddresses::HoleTitel21>(45, "HoleTitel21"),
        Bind<&CAutomationAddresses::HoleTitel22>(46, "HoleTitel22"),
        Bind<&CAutomationAddresses::HoleVorname2>(47, "HoleVorname2"),
        Bind<&CAutomationAddresses::HoleName2>(48, "HoleName2"),
        Bind<&CAutomationAddresses::HolexStrasse>(49, "HolexStrasse"),
        Bind<&CAutomationAddresses::HolexOrt>(50, "HolexOrt"),
        Bind<&CAutomationAddresses::HolexPLZ>(51, "HolexPLZ"),
        Bind<&CAutomationAddresses::HoleKommBez>(52, "HoleKommBez"),
        Bind<&CAutomationAddresses::HoleNotizAnzahl>(53, "HoleNotizAnzahl"),
        Bind<&CAutomationAddresses::HoleNotizText>(54, "HoleNotizText"),
        Bind<&CAutomationAddresses::HoleAttributAnzahl>(55, "HoleAttributAnzahl"),
        Bind<&CAutomationAddresses::HoleAttributBez>(56, "HoleAttributBez"),
        Bind<&CAutomationAddresses::HoleBank1>(57, "HoleBank1"),
        Bind<&CAutomationAddresses::HoleBank2>(58, "HoleBank2"),
        Bind<&CAutomationAddresses::HoleBLZ1>(59, "HoleBLZ1"),
        Bind<&CAutomationAddresses::HoleBLZ2>(60, "HoleBLZ2"),
        Bind<&CAutomationAddresses::HoleKonto1>(61, "HoleKonto1"),
        Bind<&CAutomationAddresses::HoleKonto2>(62, "HoleKonto2"),
        Bind<&CAutomationAddresses::HoleDatum1>(63, "HoleDatum1"),
        Bind<&CAutomationAddresses::HoleDatum2>(64, "HoleDatum2"),
        Bind<&CAutomationAddresses::HoleDatum3>(65, "HoleDatum3"),
        Bind<&CAutomationAddresses::HoleDatum4>(66, "HoleDatum4"),
        Bind<&CAutomationAddresses::HoleSkontoG>(67, "HoleSkontoG"),
        Bind<&CAutomationAddresses::HoleSkontoE>(68, "HoleSkontoE"),
        Bind<&CAutomationAddresses::HoleZielG>(69, "HoleZielG"),
        Bind<&CAutomationAddresses::HoleZielE>(70, "HoleZielE"),
        Bind<&CAutomationAddresses::HoleRabattG>(71, "HoleRabattG"),
        Bind<&CAutomationAddresses::HoleRabattE>(72, "HoleRabattE"),
        Bind<&CAutomationAddresses::HoleUstID1>(73, "HoleUstID1"),
        Bind<&CAutomationAddresses::HoleUstID2>(74, "HoleUstID2"),
        Bind<&CAutomationAddresses::HoleSonstiges>(75, "HoleSonstiges"),
        Bind<&CAutomationAddresses::HoleNr>(76, "HoleNr"),
        Bind<&CAutomationAddresses::HoleStufe>(77, "HoleStufe"),
        Bind<&CAutomationAddresses::HoleLokal>(78, "HoleLokal"),
        Bind<&CAutomationAddresses::HolePrivat>(79, "HolePrivat"),
        Bind<&CAutomationAddresses::HoleArt>(80, "HoleArt"),
        Bind<&CAutomationSenders::HoleQFUZ>(81, "HoleQFUZ"),
        Bind<&CAutomationSenders::HoleQFPIN>(82, "HoleQFPIN"),
        Bind<&CAutomationSenders::HoleQFZimmer>(83, "HoleQFZimmer"),
        Bind<&CAutomationSenders::HoleQFName>(84, "HoleQFName"),
        Bind<&CAutomationSenders::HoleQFPos>(85, "HoleQFPos"),
        Bind<&CAutomationSenders::HoleQFPosA>(86, "HoleQFPosA"),
        Bind<&CAutomationSenders::HoleQFAbt>(87, "HoleQFAbt"),
        Bind<&CAutomationSenders::HoleQFAbtA>(88, "HoleQFAbtA"),
        Bind<&CAutomationSenders::HoleQFGruss>(89, "HoleQFGruss"),
        Bind<&CAutomationSenders::HoleQFGrussA>(90, "HoleQFGrussA"),
        Bind<&CAutomationSenders::HoleQFBrief>(91, "HoleQFBrief"),
        Bind<&CAutomationSenders::HoleQFSBrief>(92, "HoleQFSBrief"),
        Bind<&CAutomationSenders::HoleQFKBrief>(93, "HoleQFKBrief"),
        Bind<&CAutomationSenders::HoleQFFax>(94, "HoleQFFax"),
        Bind<&CAutomationSenders::HoleQFMem>(95, "HoleQFMem"),
        Bind<&CAutomationSenders::HoleQFDurchwahl>(96, "HoleQFDurchwahl"),
        Bind<&CAutomationAddresses::HoleAttributNr>(97, "HoleAttributNr"),
        Bind<&CAutomationAddresses::HoleAttribut>(98, "HoleAttribut"),
        Bind<&CAutomationAddresses::HoleDIN5008>(99, "HoleDIN5008"),
        Bind<&CAutomationAddresses::HolexPosition>(100, "HolexPosition"),
        Bind<&CAutomationAddresses::HolexPosition2>(101, "HolexPosition2"),
        Bind<&CAutomationSenders::EntnehmeQFTesNrListe>(102, "EntnehmeQFTesNrListe"),
        Bind<&CAutomationSenders::ErfrageQFTesNrListe>(103, "ErfrageQFTesNrListe", kStartsWork),
        Bind<&CAutomationPlaceholders::ErsetzeAbsPlatzhalter>(104, "ErsetzeAbsPlatzhalter"),
        Bind<&CAutomationAddresses::HoleTelefon>(105, "HoleTelefon"),
        Bind<&CAutomationAddresses::HoleTelefax>(106, "HoleTelefax"),
        Bind<&CAutomationAddresses::HoleEmail>(107, "HoleEmail"),
        Bind<&CAutomationAddresses::HoleKomm>(108, "HoleKomm"),
        Bind<&CAutomationAddresses::HoleInternet>(109, "HoleInternet"),
        Bind<&CAutomationPlaceholders::ErsetzeEmpfPlatzhalter>(110, "ErsetzeEmpfPlatzhalter"),
        Bind<&CAutomationClient::HoleAdressenstamm>(111, "HoleAdressenstamm"),
        Bind<&CAutomationPlaceholders::ErfragePlatzhalterListe>(112, "ErfragePlatzhalterListe"),
        Bind<&CAutomationPlaceholders::EntnehmePlatzhalterListe>(113, "EntnehmePlatzhalterListe"),
        Bind<&CAutomationDocument::HoleLeer>(114, "HoleOrgZ"),
        Bind<&CAutomationDocument::HoleLeer>(115, "HoleRaumNr"),
        Bind<&CAutomationDocument::HoleLeer>(116, "HolePerNr"),
        Bind<&CAutomationDocument::HoleLeer>(117, "HoleText1"),
        Bind<&CAutomationDocument::HoleLeer>(118, "HoleGebDatum"),
        Bind<&CAutomationDocument::HoleNull>(119, "HoleAnzR"),
        Bind<&CAutomationDocument::HoleNull>(120, "HoleAnzEDVR"),
        Bind<&CAutomationDocument::HoleNull>(121, "HoleAnzAnschriften"),
        Bind<&CAutomationDocument::HoleNull>(122, "HoleAnzBAT"),
        Bind<&CAutomationDocument::HoleNull>(123, "HoleAnzKM1"),
        Bind<&CAutomationDocument::HoleNull>(124, "HoleAnzStrategie"),
        Bind<&CAutomationDocument::HoleLeer>(125, "HoleVABV"),
        Bind<&CAutomationDocument::HoleLeer>(126, "HoleBetrNr"),
        Bind<&CAutomationDocument::HoleLeer>(127, "HoleKundenNr"),
        Bind<&CAutomationDocument::HoleLeer>(128, "HoleText4"),
        Bind<&CAutomationDocument::HoleNull>(129, "HoleErmF"),
        Bind<&CAutomationDocument::HoleNull>(130, "HoleAllgG"),
        Bind<&CAutomationDocument::HoleNull>(131, "HoleErH"),
        Bind<&CAutomationDocument::HoleNull>(132, "HoleUmlageU11"),
        Bind<&CAutomationDocument::HoleNull>(133, "HoleUmlageU12"),
        Bind<&CAutomationDocument::HoleNull>(134, "HoleUmlageU13"),
        Bind<&CAutomationDocument::HoleNull>(135, "HoleErstattungU11"),
        Bind<&CAutomationDocument::HoleNull>(136, "HoleErstattungU12"),
        Bind<&CAutomationDocument::HoleNull>(137, "HoleErstattungU13"),
        Bind<&CAutomationDocument::HoleNull>(138, "HoleUmlageU21"),
        Bind<&CAutomationDocument::HoleNull>(139, "HoleUmlageU22"),
        Bind<&CAutomationDocument::HoleNull>(140, "HoleUmlageU23"),
        Bind<&CAutomationDocument::HoleNull>(141, "HoleErstattungU21"),
        Bind<&CAutomationDocument::HoleNull>(142, "HoleErstattungU22"),
        Bind<&CAutomationDocument::HoleNull>(143, "HoleErstattungU23"),
        Bind<&CAutomationSenders::ErfrageQFTesNrListeZF>(144, "ErfrageQFTesNrListeZF", kStartsWork),
        Bind<&CAutomationAddresses::HoleSMS>(145, "HoleSMS"),
        Bind<&CAutomationAddresses::HoleWAP>(146, "HoleWAP"),
        Bind<&CAutomationAddresses::HoleDIN5008f>(147, "HoleDIN5008f"),
        Bind<&CAutomationAddresses::HolePersoenlich>(148, "HolePersoenlich"),
        Bind<&CAutomationClient::SetzeSortierfilter>(149, "SetzeSortierfilter", kStartsWork),
        Bind<&CAutomationClient::SetzeSuchfilter>(150, "SetzeSuchfilter", kStartsWork),
        Bind<&CAutomationClient::SetzeBereichsfilter>(151, "SetzeBereichsfilter", kStartsWork),
        Bind<&CAutomationClient::SetzeAttributsfilter>(152, "SetzeAttributsfilter", kStartsWork),
        Bind<&CAutomationClient::Filtern>(153, "Filtern", kStartsWork),
        Bind<&CAutomationSenders::HoleQFWhoAmI>(154, "HoleQFWhoAmI"),
        Bind<&CAutomationSenders::ErfrageQFTesNrListeInAbt>(155, "ErfrageQFTesNrListeInAbt",
                                                            kStartsWork),
        Bind<&CAutomationAddresses::HoleTag1>(156, "HoleTag1"),
        Bind<&CAutomationAddresses::HoleMonat1>(157, "HoleMonat1"),
        Bind<&CAutomationAddresses::HoleJahr1>(158, "HoleJahr1"),
        Bind<&CAutomationAddresses::HoleTag2>(159, "HoleTag2"),
        Bind<&CAutomationAddresses::HoleMonat2>(160, "HoleMonat2"),
        Bind<&CAutomationAddresses::HoleJahr2>(161, "HoleJahr2"),
        Bind<&CAutomationAddresses::HoleTag3>(162, "HoleTag3"),
        Bind<&CAutomationAddresses::HoleMonat3>(163, "HoleMonat3"),
        Bind<&CAutomationAddresses::HoleJahr3>(164, "HoleJahr3"),
        Bind<&CAutomationAddresses::HoleTag4>(165, "HoleTag4"),
        Bind<&CAutomationAddresses::HoleMonat4>(166, "HoleMonat4"),
        Bind<&CAutomationAddresses::HoleJahr4>(167, "HoleJahr4"),
        Bind<&CAutomationSenders::LeseQFAdresse>(168, "LeseQFAdresse", kStartsWork),
        Bind<&CAutomationAddresses::HoleAttribute>(169, "HoleAttribute"),
        Bind<&CAutomationAddresses::HoleVorgang>(170, "HoleVorgang"),
        Bind<&CAutomationAddresses::HolePersVorgang>(171, "HolePersVorgang"),
        Bind<&CAutomationDocument::HoleLeer>(172, "HoleZKRNProjekt"),
        Bind<&CAutomationDocument::HoleLeer>(173, "HoleZKRNRolle"),
        Bind<&CAutomationDocument::HoleLeer>(174, "HoleZKRNAufgabe"),
        Bind<&CAutomationDocument::HoleLeer>(175, "HoleZKRNRollensort"),
        Bind<&CAutomationDocument::HoleLeer>(176, "HoleZKRNAttrBeschreibung"),
        Bind<&CAutomationSenders::HoleQFAbsender>(177, "HoleQFAbsender"),
    };
}

// A whole number of any width as it arrived; false for anything else. A truth value counts
// as 0 or 1. Unsigned numbers are kept apart, so that the largest of them is not read as -1.
bool WholeNumber(const QVariant& value, qint64* number, bool* above) {
    *above = false;
    // The stored type decides, not whether QVariant could convert the value: toLongLong would also
    // accept the text "12" or a fraction, and a caller's mistake would pass as a number.
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
        *number = value.toLongLong();
        return true;
    // Every unsigned width is read as 64 bits. 4294967295 fits into qint64 and is passed on as it
    // is. 18446744073709551615 does not: it sets "above" and leaves INT64_MAX as the number, where
    // a plain cast would give -1 and slip through the range check in Convert.
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong unsignedNumber = value.toULongLong();
        *above = unsignedNumber > qulonglong(INT64_MAX);
        *number = *above ? INT64_MAX : qint64(unsignedNumber);
        return true;
    }
    // Fractions, texts, lists and everything else. The number is not written here, so it may be
    // used only after a true result.
    default:
        return false;
    }
}

// What the argument of that letter is, in words.
QString Kind(char letter) {
    // Wire knows four letters, and the one not named here is s, so the default is the text. A
    // fifth letter would need its own case, or error messages would call it a text.
    switch (letter) {
    case 'n':
        return QStringLiteral("a 16-bit number");
    case 'i':
        return QStringLiteral("a 32-bit number");
    case 'b':
        return QStringLiteral("a truth value");
    default:
        return QStringLiteral("a text");
    }
}

// The bus type of a value as it arrived, for the caller to compare with what is taken.
QString Arrived(const QVariant& value) {
    // The signature is null for a type the bus does not know; the C++ type name then stands in for
    // it. The result is used in error texts only.
    const char* signature = QDBusMetaType::typeToSignature(value.metaType());
    return signature ? QString::fromLatin1(signature) : QString::fromLatin1(value.typeName());
}

} // namespace

namespace AutomationTable {

// The list is made on the first call and lives until the program ends. As it is const and never
// changes, the pointers that ById and ByName hand out stay valid and can be kept.
const QList<CAutomationEntry>& Entries() {
    static const QList<CAutomationEntry> entries = MakeEntries();
    return entries;
}

// Entry 1 is at index 0 and entry 177 at index 176, so 0, negative numbers and 178 give null. The
// limit is the real length of the list, not kCount.
const CAutomationEntry* ById(int id) {
    const QList<CAutomationEntry>& entries = Entries();
    if (id < 1 || id > entries.size())
        return nullptr;
    return &entries[id - 1];
}

const CAutomationEntry* ByName(const QString& name) {
    // Name to index, filled once from the finished list. If a name occurred twice, insert would
    // keep the later row and the earlier one could be reached by its number only.
    static const QHash<QString, int> positions = [] {
        QHash<QString, int> map;
        const QList<CAutomationEntry>& entries = Entries();
        for (int i = 0; i < entries.size(); ++i)
            map.insert(entries[i].name, i);
        return map;
    }();
    const auto found = positions.constFind(name);
    // The comparison is exact, upper and lower case included. An unknown name gives null, which
    // the caller has to test before using the entry.
    return found == positions.constEnd() ? nullptr : &Entries()[*found];
}

QString Takes(const CAutomationEntry& entry) {
    if (entry.arguments.isEmpty())
        return QStringLiteral("%1 takes no arguments").arg(entry.name);
    QStringList kinds;
    for (const char letter : entry.arguments)
        kinds << Kind(letter);
    // All three values go into one arg call, which replaces the markers in a single pass, so a
    // percent sign inside a value is not taken for a marker. Letters "sn" would read "takes (sn):
    // a text, a 16-bit number".
    return QStringLiteral("%1 takes (%2): %3")
        .arg(entry.name, QString::fromLatin1(entry.arguments), kinds.join(QStringLiteral(", ")));
}

// Converts in place, one argument after the other. After a failure the arguments before the
// refused one are already rewritten, so the list must not be used for a call. The error text is
// set only on failure and left alone on success.
bool Convert(const CAutomationEntry& entry, QVariantList* arguments, QString* error) {
    // The count comes first because the loop below looks up a letter for each argument by index.
    // LeseAdresse with two arguments gives "LeseAdresse takes (i): a 32-bit number; called with 2
    // arguments"; the plural s is dropped for exactly one.
    if (arguments->size() != entry.arguments.size()) {
        *error = QStringLiteral("%1; called with %2 argument%3")
                     .arg(Takes(entry), QString::number(arguments->size()),
                          arguments->size() == 1 ? QString() : QStringLiteral("s"));
        return false;
    }
    for (int i = 0; i < arguments->size(); ++i) {
        // A reference into the list, so the assignments at the end of the loop change the list
        // itself. Qt lists are copied on writing: another list that shares the same data keeps the
        // values as they arrived.
        QVariant& value = (*arguments)[i];
        const char letter = entry.arguments.at(i);
        // Counted from 1 for the reader of the message, while the index starts at 0.
        const QString position = QString::number(i + 1);
        // Texts are settled first, as they need no conversion: the value either is a QString and
        // stays untouched, or is refused. A number is not turned into its digits, although
        // QVariant could do it.
        if (letter == 's') {
            if (value.metaType().id() != QMetaType::QString) {
                *error = QStringLiteral("argument %1 of %2 must be a text (s), not '%3'; %4")
                             .arg(position, entry.name, Arrived(value), Takes(entry));
                return false;
            }
            continue;
        }
        qint64 number = 0;
        bool above = false;
        if (!WholeNumber(value, &number, &above)) {
            *error = QStringLiteral("argument %1 of %2 must be %3 (%4), not '%5'; %6")
                         .arg(position, entry.name, Kind(letter), QString(QLatin1Char(letter)),
                              Arrived(value), Takes(entry));
            return false;
        }
        // A truth value is a 32-bit number, as the document's members take it.
        const qint64 lowest = letter == 'n' ? INT16_MIN : INT32_MIN;
        // For n the range is -32768 to 32767, so 40000 is refused instead of wrapping to a
        // negative number. For b the 32-bit limits apply: 5 is accepted and 4294967296 is not.
        const qint64 highest = letter == 'n' ? INT16_MAX : INT32_MAX;
        // The value has not been rewritten yet, so the message shows the number the caller sent
        // and not the INT64_MAX that stands in for a very large one.
        if (above || number < lowest || number > highest) {
            *error = QStringLiteral("argument %1 of %2 is out of range: %3 is not %4 (%5: a "
                                    "whole number from %6 to %7)")
                         .arg(position, entry.name, value.toString(), Kind(letter),
                              QString(QLatin1Char(letter)), QString::number(lowest),
                              QString::number(highest));
            return false;
        }
        // The range is checked, so the casts lose nothing. The variant now holds exactly the type
        // that the Wire of that letter reads: a truth value sent for an n becomes a qint16 of 0 or
        // 1, and any number other than 0 sent for a b, -1 included, becomes true.
        if (letter == 'n')
            value = QVariant::fromValue<qint16>(qint16(number));
        else if (letter == 'i')
            value = QVariant::fromValue<qint32>(qint32(number));
        else
            value = QVariant(number != 0);
    }
    return true;
}

} // namespace AutomationTable
