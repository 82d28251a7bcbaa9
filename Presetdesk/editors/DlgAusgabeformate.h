#pragma once
// The output formats: the stored formats, the elements of one format in its data and head
// sections, the placing commands for fields, texts, control characters and bytes, the output
// and layout options, and the store as a new format, over the selected one, or its deletion.
// The dialog holds the AUSFORMATE lock from opening to closing.

#include "DlgEtikettZuweisen.h"
#include "PresetdeskDialog.h"
#include "output/AFormat.h"
#include "output/FormatDefinition.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class CDrawListBox;
class CIOAFormate;
class CIOEtiketten;
class CIOFeldnamen;
class CIOKommMedien;

class CDlgAusgabeformate : public CPresetdeskDialog, public CLabelChoiceCaller {
    Q_OBJECT
public:
    enum { MaxFormats = 50 };

    explicit CDlgAusgabeformate(QWidget* parent = nullptr);
    ~CDlgAusgabeformate() override;

    // Places one element into the current section before the element the user has picked,
    // else at the end: 0 for a kind it does not know (message 660), else 1.
    int AddElement(const QString& value, const QString& number, const QString& kind);
    // The definition text of both sections.
    QString BuildDefinition() const;
    // Reads one section of the text into the element list, which then shows it: 0 when it met
    // an empty or unknown kind (the elements before it stay).
    int ParseDefinition(const QString& definition, int section);

    // Asks whether the definition changed since it was stored is to be lost; true for yes.
    bool DiscardChanges();
    void OnSelectFormat();
    void OnNeu();
    void OnAendern();
    void OnLoeschen();

    const QList<CFormatElement>& Elements(int section) const { return m_elements[section & 1]; }
    int CurrentSection() const { return m_nSection; }
    bool IsChanged() const { return m_bChanged; }
    bool HoldsLock() const { return m_bLocked; }
    int LabelNr() const { return m_nLabelNr; }
    QString FilePath() const { return m_strFile; }
    // The format names in list order.
    const QStringList& Formats() const { return m_names; }

    // The output file's choice: the proposed path and the filters in, the chosen path out
    // (empty when cancelled). Tests put their own.
    std::function<QString(const QString& proposed, const QStringList& filters)> m_chooseFile;
    // The label choice's run; tests put their own.
    std::function<void(CDlgEtikettZuweisen& dialog)> m_runLabelChoice;

    int CurrentLabel() const override { return m_nLabelNr; }
    void LabelChosen(int labelNr, const QString& text) override;

public slots:
    void done(int result) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetTexts();
    void FillFields();
    void FillFormats();
    void ResetEditor();
    void EnableEditing(bool enable);
    bool Full() const { return m_elements[m_nSection].size() >= FormatDefinition::MaxElements; }
    QString Caption(int fieldCode) const;

    void OnSelectField();
    void OnPlaceField();
    void OnTextChanged();
    void OnPlaceText();
    void OnByteChanged();
    void OnPlaceByte();
    void PlaceControl(int number, int message);
    void OnSelectElement();
    void OnRemoveElements();
    void OnSection(int section);
    void OnAutoHead();
    void OnLabelOption();
    void OnFileOption();
    void OnEmptyLinesOption();
    void OnBrowse();
    void OnChooseLabel();
    void OnNameChanged();

    // The record of the editor's state; false when the definition is too long.
    bool FillRecord(CAFormat* pFormat, const QString& name);
    QString TypedName() const;
    bool ListsName(const QString& name, int except) const;
    void Reselect(int index);
    void ShowLabelName();

    CDrawListBox* FieldList() const;
    CDrawListBox* ElementList() const;

    std::unique_ptr<CIOAFormate> m_io;
    std::unique_ptr<CIOFeldnamen> m_fieldsIO;
    std::unique_ptr<CIOKommMedien> m_mediaIO;
    std::unique_ptr<CIOEtiketten> m_labelsIO;
    CAFormat m_format; // the selected format as read
    bool m_bLocked = false;
    int m_nLanguage = 1;

    QList<int> m_fields;    // field codes in list order
    QStringList m_captions; // by field code
    QStringList m_usages;   // by field code
    QList<CFormatElement> m_elements[2];
    int m_nSection = FormatDefinition::Data;

    QStringList m_names;
    int m_nSelected = -1;
    bool m_bChanged = false;
    bool m_bEditing = false;
    QString m_strFile;
    int m_nLabelNr = -1;
    QString m_strLabelName;
    int m_nChosenLabel = -1; // handed back by the label choice, -1 nothing
};
