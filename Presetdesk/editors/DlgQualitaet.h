#pragma once
// The address quality checks (dialog 250): a tree of checks in three groups (the standard
// checks, two per communication kind, the stored evaluations the user may use), each an address
// selection within the user's visibility. "Analyse" runs the checked ones and shows how many
// addresses each found; every address found gets a problem text naming its failed checks in the
// order they ran. The findings go to the clipboard as a report (Escape stops it), or as
// follow-up notes to the user who last changed each address (the user running the dialog when
// that name is no user's). "Alte Wiedervorlagen löschen" removes those notes in the current
// language after saying how many there are. The dialog keeps no settings and takes no lock.

#include "PresetdeskDialog.h"

#include <QList>
#include <QStringList>
#include <cstdint>
#include <memory>

class CAdressCache;
class CIOAuswertungen;
class QTreeWidgetItem;

class CDlgQualitaet : public CPresetdeskDialog {
    Q_OBJECT
public:
    explicit CDlgQualitaet(QWidget* parent = nullptr);
    ~CDlgQualitaet() override;

    void OnAnalyse();
    void OnBericht();
    void OnWeitergeben();
    void OnAlteLoeschen();

    // The names of the checks by global index, the counts of the last analysis, and its
    // findings with their problem texts.
    QStringList CheckNames() const;
    const QList<int>& Counts() const { return m_counts; }
    const QList<uint32_t>& Found() const { return m_found; }
    const QStringList& Problems() const { return m_problems; }
    // While the report runs, events are let through for Escape.
    bool IsBusy() const override { return m_busy; }

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    void OnOK() override { OnAnalyse(); }

private:
    enum class Kind { Standard, NameWithout, CompanyWithout, Evaluation };
    struct Check {
        Kind kind;
        int number = 0; // the standard check's index, or the communication kind's number
        int32_t owner = 0;
        QString evaluation; // the stored evaluation's name
        QString name;       // as the tree shows it
    };

    void BuildChecks();
    void BuildTree();
    void OnItemChanged(QTreeWidgetItem* item);
    void UpdateForwarding();
    void SetItemCount(QTreeWidgetItem* item, int index);
    // The address selection of a check; empty when there is none.
    QString SelectionOf(const Check& check);
    // "%d of %d" of the message in the status line.
    QString ShowProgress(int message, int done, int total);

    std::unique_ptr<CAdressCache> m_cache;
    std::unique_ptr<CIOAuswertungen> m_evaluations;
    QStringList m_kinds; // the address kinds in the order the selection statement reads them
    QList<Check> m_checks;
    QList<bool> m_selected;
    QList<int> m_counts;
    QList<uint32_t> m_found;
    QStringList m_problems;
    bool m_analysed = false;
    bool m_busy = false;
    bool m_filling = false; // the tree is being built or set: its changes are no user's
};
