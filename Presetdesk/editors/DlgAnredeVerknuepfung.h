#pragma once
// The salutation links: per letter salutation the fields in which the name parts follow its
// text, per position the parts still shown with it, and a preview of a letter salutation with
// sample data picked per field. Both tables stay locked while the dialog is open; what changed
// is written when it closes, and only that.

#include "AnredeLinks.h"
#include "PresetdeskDialog.h"

#include <QList>
#include <QStringList>
#include <cstdint>
#include <memory>

class CIOAnreden;
class CIOBAnreden;
class CIOPositionen;
class CIOTitel;
class CNotifyGridWnd;
class CPosition;

class CDlgAnredeVerknuepfung : public CPresetdeskDialog {
    Q_OBJECT
public:
    // Grid columns; column 0 is the row header in both grids.
    enum PositionColumn { PosNr = 1, PosName = 2, PosEmpty = 3, PosFirstFlag = 4, PosColumns = 10 };
    enum LetterColumn { LetterName = 1, LetterFirstField = 2, LetterColumns = 8 };
    static constexpr int kMinRows = 7;

    explicit CDlgAnredeVerknuepfung(QWidget* parent = nullptr);
    ~CDlgAnredeVerknuepfung() override;

    CNotifyGridWnd* Positions() const;
    CNotifyGridWnd* Letters() const;
    // The current row's part codes of fields 1 to 6.
    AnredeLinks::Fields FieldsOfRow(int row) const;
    // What the letter grid's selection change does (compaction, choosers, offers, preview).
    void OnLettersSelChange();
    void BuildPreview();
    bool HoldsLocks() const { return m_bLockedB && m_bLockedP; }

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    // Enter closes nothing: the dialog has no OK button.
    void OnOK() override {}

private:
    void ReadPreviewData();
    void ReadPositions();
    void FillPositions();
    void FillLetters();
    void SetField(int row, int field, int code);
    void FillChooser(int field, int code);
    void Save();
    // The shown flag codes of a position row, in the grid's column order.
    QString FlagsOfRow(int row) const;

    std::unique_ptr<CIOAnreden> m_anreden;
    std::unique_ptr<CIOBAnreden> m_briefanreden;
    std::unique_ptr<CIOTitel> m_titel;
    std::unique_ptr<CIOPositionen> m_positionen;
    QList<uint32_t> m_positionKeys;
    QList<uint32_t> m_letterKeys;
    // What the rows showed at opening: a row that still shows it is not written.
    QStringList m_shownFlags;
    QList<AnredeLinks::Places> m_storedPlaces;
    // The offers of the current row's six fields.
    QList<QList<int>> m_offered;
    int m_nRow = -1;

    // Preview samples.
    QStringList m_salutations;
    QStringList m_shortTitles, m_longTitles;
    QList<int> m_titleStatus;
    QStringList m_positionNames, m_positionFlags;
    QStringList m_firstNames, m_lastNames;
    // The chooser of each field lists the samples of this part (0 none).
    QList<int> m_chooserPart;

    bool m_bLockedB = false;
    bool m_bLockedP = false;
};
