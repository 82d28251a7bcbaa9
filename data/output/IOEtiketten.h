#pragma once
// The table object of the label definitions (LABELS); a definition of all users is read with
// the printer the reading user chose for it (LABELUSERPRINTERS).

#include "core/IOLookupTable.h"
#include "output/Etikett.h"

class CIOEtiketten : public CIOLookupTable {
public:
    explicit CIOEtiketten(CExDatabase* pDB);

    // Reads definition `labelNr` into the emptied record. A definition of one user comes with
    // its own PRINTER and PORT (DEVICE stays empty) and answers the fetch's code (0 read, 100
    // no such definition). For a definition of all users USERNR becomes `userNr` and the
    // user's printer row replaces PRINTER, DEVICE and PORT: the answer is 0 with a row, 100
    // without one (the definition's printer stays, DEVICE empty).
    int Read(int labelNr, CEtikett* pRecord, int userNr);
    int ReadLabel(int labelNr, CEtikett* pRecord) { return Read(labelNr, pRecord, -1); }

    // Numbers and names of the definitions of all users and of `userNr`'s own, ordered by
    // columns, rows per page and name; with -1 every definition, continuous forms apart.
    // Answers the last fetch's code (100 after the last row).
    int List(QList<uint32_t>* numbers, QStringList* names, int userNr);
    int ListAll(QList<uint32_t>* numbers, QStringList* names) { return List(numbers, names, -1); }
    int ListIds(QList<uint32_t>* numbers, int userNr);
    int ListIdsAll(QList<uint32_t>* numbers) { return ListIds(numbers, -1); }
    // The definitions ListIdsAll names, each as ReadLabel reads it, in that order; one deleted
    // since the numbers were read is left out.
    QList<CEtikett> ReadAllLabels();

    // The number written (the smallest free one of 1 to 250 with `newNumber`), 0 refused or
    // none free, -1 not written.
    int Add(CEtikett* pRecord, bool newNumber);
    // 1 written, 0 refused or not written. CREATEUSER and CREATEDATE stay as stored.
    int Modify(CEtikett* pRecord);
    // Deletes the definition with its users' printer rows and takes it out of the output formats
    // that print on it (FORMATLABELNR 0), in one transaction under the table lock "LABELS":
    // 1 deleted, 0 refused (message 337) or not committed.
    int Delete(const CEtikett& record);
    // An emptied record named `name`; answers the note when the name had to be cut.
    QString MakeNew(CEtikett* pRecord, const QString& name, const CLogIn* pLogIn);
    QString CreatedText(const CEtikett& record) const;
};
