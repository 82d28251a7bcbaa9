#pragma once
// One output format: its row of AUSFORMATE and its definition, the tab-separated token list
// that the defaults program builds and the output renders. The definition is stored in pieces
// of AFCHOP; Definition holds it whole in element 0.

#include "core/RecordFields.h"

#include <QStringList>

// clang-format off
#define TES_AFORMAT_FIELDS(INT, TEXT, CUSTOM) \
    INT(FORMATNR, FormatNr) \
    INT(FORMATLGRUPPENID, FormatLGruppenId) \
    INT(FORMATLABELNR, FormatLabelNr) \
    INT(AKTUSER, AktUser) \
    INT(FORMATHEADANZ, FormatHeadAnz) \
    INT(FORMATBODYANZ, FormatBodyAnz) \
    INT(CHOPNR, ChopNr) \
    TEXT(FORMATBEZ, FormatBez, 20) \
    TEXT(FORMATBESCHREIBUNG, FormatBeschreibung, 100) \
    TEXT(FORMATVORLAGE, FormatVorlage, 1) \
    TEXT(FORMATLSPEZIFISCH, FormatLSpezifisch, 1) \
    TEXT(FORMATCLIPBOARD, FormatClipboard, 1) \
    TEXT(FORMATDATEI, FormatDatei, 1) \
    TEXT(FORMATDATEINAME, FormatDateiname, 250) \
    TEXT(LEERFELDER, LeerFelder, 1) \
    TEXT(LEERZEILEN, LeerZeilen, 1) \
    TEXT(PLZPRIORITY, PLZPriority, 3) \
    TEXT(FORMATFRICHT, FormatFRicht, 1) \
    TEXT(FORMATDEF, FormatDef, 250) \
    TEXT(CREATEUSER, CreateUser, 40) \
    TEXT(MODIFYUSER, ModifyUser, 40) \
    TEXT(CREATEDATE, CreateDate, 20) \
    TEXT(MODIFYDATE, ModifyDate, 20)
// clang-format on

class CAFormat : public CTesCommonStruct {
public:
    TES_AFORMAT_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CAFormat, TES_AFORMAT_FIELDS)

    // Element 0: the whole definition.
    QStringList Definition;

    QString GetFormatBez() const { return StripBlanked(FORMATBEZ); }
    // The definition to store; an empty list is the empty definition.
    QString DefinitionText() const { return Definition.isEmpty() ? QString() : Definition.first(); }
    void SetDefinition(const QString& text) { Definition = QStringList{text}; }
    // The token lines, taken whole.
    bool SetZeilen(const QStringList& zeilen) {
        Definition = zeilen;
        return true;
    }

    // Every field but Definition: numbers 0, texts empty.
    void Clear();
};

inline void CAFormat::Clear() {
    for (const auto& number : Fields().numbers)
        this->*number.field = 0;
    for (const auto& text : Fields().texts)
        (this->*text.field).clear();
}
