#pragma once
// The label definitions: every sheet in a list, one sheet in the form below it. Lengths are
// kept in hundredths of a millimetre and typed as millimetres with two decimals ("012,34"),
// the counts as two digits. A sheet of all users takes each user's printer from the label
// printers dialog; a sheet of one user names its printer itself. The dialog holds the lock of
// the table from opening to closing (a lock held by another administrator closes it at once).

#include "PresetdeskDialog.h"
#include "output/Etikett.h"
#include "output/LogFont.h"

#include <QList>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class CIOEtiketten;
class CIOPrinter;

class CDlgEtiketten : public CPresetdeskDialog {
    Q_OBJECT
public:
    // The table allows no more sheets; "Neu" is disabled when the list is full.
    static constexpr int kMaxLabels = 250;

    explicit CDlgEtiketten(QWidget* parent = nullptr);
    ~CDlgEtiketten() override;

    // A typed length in hundredths: the digits before the comma, then at most two after it,
    // read as decimal digits; an untyped place ("_") ends the number.
    static int HundredthsOf(const QString& typed);
    // A stored length as the masked edit shows it: "012,34".
    static QString MillimetresOf(int hundredths);
    // A typed count ("03", "3_"); 0 when nothing is typed.
    static int CountOf(const QString& typed);

    // What a click on the list does; row -1 is a click beside every row.
    void OnClickList(int row);
    void OnNeu();
    void OnAendern();
    void OnLoeschen();
    void OnSchriftart();
    void OnDrucker();

    // The label numbers in list order, the clicked row (-1 none), the record of the last label
    // read or stored.
    const QList<uint32_t>& Labels() const { return m_labels; }
    int ClickedRow() const { return m_nClicked; }
    const CEtikett& Record() const { return m_record; }
    // The font and colour the next "Neu" or "Ändern" stores.
    const LogFont& CurrentFont() const { return m_font; }
    int32_t CurrentColor() const { return m_color; }

    // The font dialog the "Schriftart..." button runs; tests replace it. True when a font was
    // chosen, which then replaces font and colour.
    std::function<bool(QWidget* parent, LogFont* font, int32_t* color)> m_chooseFont;

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;

private:
    void SetTexts();
    void FillUsers();
    void FillPrinters();
    void FillList();
    void SetRow(int row, const CEtikett& label);
    void ResetForm();
    void UpdateNeu();
    void OnUserChanged();
    void OnPaperChanged();
    void OnColumnsChanged();
    void ShowFont(bool withStyle);
    void SetLength(int id, int hundredths);
    void SetCount(int id, int count);
    int Length(int id) const;
    int Count(int id) const;
    void FillRecord(bool isNew);
    QString UserName(int userNr) const;
    QString PrinterColumn(const CEtikett& label);
    int PointSize(const LogFont& font) const;

    std::unique_ptr<CIOEtiketten> m_io;
    std::unique_ptr<CIOPrinter> m_printers;
    CEtikett m_record;
    QList<uint32_t> m_users; // user list order, -1 first
    QStringList m_userNames;
    QList<uint32_t> m_labels;
    LogFont m_font;
    int32_t m_color = 0;
    double m_dpi = 96.0;
    int m_nClicked = -1;
    bool m_bLocked = false;
};
