#pragma once
// The user's own row of the personal settings: the fonts and colours of the address list and
// the report, the language of the next logon, the overview list's behaviour, the DIN 5008 mode,
// the line of incoming calls and the lead days of the yearly reminders of the four date fields.
// The table lock of the settings is held while the dialog is open; only "Archivieren" writes
// the row. The list behaviour, the DIN mode and the line act at once on the running logon.

#include "TesDialog.h"
#include "output/LogFont.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class CIOLogIn;
class CIOUEinst;
class CLogIn;
class CTextTable;
class CUEinst;

// What the personal settings ask of the document that opens them. The main program's document
// implements it; the dialog's tests use a double of their own.
class CPersoenlichDocument {
public:
    virtual ~CPersoenlichDocument() = default;

    virtual CTextTable* Texts() const = 0;
    // Captions of the fields by field code, in the user's language.
    virtual const QStringList& FieldCaptions() const = 0;
    // The list's and the report's display fonts and colours become these; both are drawn again.
    virtual void ApplyDisplayFonts(const LogFont& listFont, const QColor& listColor,
                                   const LogFont& reportFont, const QColor& reportColor) = 0;
    // The DIN 5008 command of that mode (0 as in the address, 1 personal, 2 business).
    virtual void OnDin5008(int mode) = 0;

    // The telephone lines: whether their support is started, starting it (false when it cannot
    // be), finding the lines, the lines' names with their device numbers, and call monitoring.
    // A document without line support keeps these: it cannot start, and lists no line.
    virtual bool IsTapiStarted() const { return false; }
    virtual bool TapiInitialize() { return false; }
    virtual void TapiFindLine() {}
    virtual QList<std::pair<QString, int>> Lines() const { return {}; }
    virtual void StartCallMonitoring() {}
    virtual void StopCallMonitoring() {}
};

class CDlgPersoenlich : public CTesDialog {
    Q_OBJECT
public:
    enum {
        IDC_LISTE_SCHRIFT = 1175,
        IDC_LISTE_GROESSE = 1176,
        IDC_BERICHT_SCHRIFT = 1177,
        IDC_BERICHT_GROESSE = 1178,
        IDC_LISTE_AENDERN = 1179,
        IDC_BERICHT_AENDERN = 1054,
        IDC_ANZEIGE = 1266,
        IDC_WIE_WINDOWS = 1221,
        IDC_DIN_ADRESSE = 1359,
        IDC_DIN_PERSOENLICH = 1360,
        IDC_DIN_GESCHAEFTLICH = 1361,
        IDC_DATUM1 = 1362,   // to 1365
        IDC_VORLAUF1 = 1366, // to 1369
        IDC_SPRACHE = 1146,
        IDC_TAPI = 1147,
        IDC_TAPI_AUS = 1399,
        IDC_ARCHIVIEREN = 1264,
    };

    explicit CDlgPersoenlich(QWidget* parent = nullptr);
    ~CDlgPersoenlich() override;

    // Set by the opener before DoModal.
    CPersoenlichDocument* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr; // the settings go through its first connection

    // Runs the font dialog and then the colour dialog on the font and colour; false when the
    // font was not chosen (a colour not chosen keeps the colour). Tests answer.
    std::function<bool(QFont* font, QColor* color)> m_chooseFont;

    // The lock is released as soon as the dialog ends.
    void done(int result) override;

protected:
    bool OnInitDialog() override;

private:
    // Point size of a stored font on this screen.
    int PointSize(const LogFont& font) const;
    void SetTexts();
    void OnListFont();
    void OnReportFont();
    void ChooseFont(LogFont* font, QColor* color, int sampleId);
    void ShowSample(const LogFont& font, const QColor& color, int sampleId);
    void OnApply();
    void OnArchive();
    void OnMailWindows();
    void OnDin(int mode);
    void OnLanguage();
    void FillTapiDevices();
    void OnTapiOff();
    void OnTapiDevice();
    void OnLeadDays(int id);
    void WriteFontsToRecord();
    void OnDestroy();

    std::unique_ptr<CUEinst> m_pSettings;
    std::unique_ptr<CIOUEinst> m_pIOSettings;
    bool m_bLocked = false;
    LogFont m_listFont;
    LogFont m_reportFont;
    QColor m_listColor = Qt::black;
    QColor m_reportColor = Qt::black;
    // The device numbers behind the entries of the line list, in their order.
    QList<int> m_devices;
};
