#pragma once
// The logon dialog: data source, user and password. It only collects the three texts; the
// login procedure checks and uses them.

#include "TesDialog.h"

#include <functional>

// Which program's copy of the dialog: their templates differ in geometry and identifiers.
enum class LogonProgram { Main, Userdesk, Presetdesk };

class CLogonDialog : public CTesDialog {
    Q_OBJECT
public:
    // Entry n of the dialog texts of category 4 in the current language.
    using TextSource = std::function<QString(int entry)>;

    explicit CLogonDialog(LogonProgram program = LogonProgram::Main, QWidget* parent = nullptr);

    // The program's text table and language, set by the caller before the run.
    void SetTextSource(TextSource texts, int language);
    // Caption and labels from entries 0 to 3, the OK and cancel buttons from 4 and 5.
    void SetTexts();
    // The message that refuses a password (empty: taken); OK with a refused password shows the
    // message and leaves the dialog open on the password. Without a check every password goes.
    using PasswordCheck = std::function<QString(const QString& password)>;
    void SetPasswordCheck(PasswordCheck check) { m_passwordCheck = std::move(check); }

    int DataSourceId() const { return m_dataSourceId; }
    int LabelId(int index) const { return m_labelIds[index]; }

    QString m_strDataSource;
    QString m_strPassword;
    QString m_strUser;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnHelpInfo() override;
    void OnOK() override;

private:
    int m_dataSourceId;
    int m_labelIds[3];
    TextSource m_texts;
    PasswordCheck m_passwordCheck;
    int m_language = 1;
};
