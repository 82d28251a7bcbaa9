#pragma once
// The field assignment: each source field goes to at most one target, an address field, the
// attributes or the notes. Without a stored assignment the dialog proposes one by the names.
// "Übernehmen" writes the assignment into the working filter.

#include "ImportDialog.h"

#include <QList>

class CDlgFeldzuweisung : public CImportDialog {
    Q_OBJECT
public:
    explicit CDlgFeldzuweisung(QWidget* parent = nullptr);

    // Per source field: the index of its address field, -1 none, -2 attributes, -3 notes.
    const QList<int>& Zuordnung() const { return m_arrZuordnung; }

    void ResetAll();
    void AutoAssign();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SetTexts();
    bool LoadStored();
    void FillSources();
    void Release(int source);
    void Assign(int source, int code);
    void OnClickQuelle();
    void OnClickZiel();
    void OnClickAttribut();
    void OnClickNotiz();
    void OnFeldZu();
    void OnFeldWeg();
    void OnAttributZu();
    void OnAttributWeg();
    void OnNotizZu();
    void OnNotizWeg();
    void RemoveFrom(int listId);

    QList<int> m_arrZuordnung;
    QList<int> m_arrBelegung;
    int m_nZiel = -1;
    int m_nQuelle = -1;
    int m_nAttribut = -1;
    int m_nNotiz = -1;
};
