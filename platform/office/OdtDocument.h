#pragma once
// A text document or template held in memory: its package, the parsed content and styles,
// and the insertion point. The ranges, fields and shapes handed out refer to its nodes and
// keep it alive.

#include "OdtPackage.h"
#include "WordProcessor.h"

#include <pugixml.hpp>

#include <memory>
#include <vector>

class QDate;

class COdtDocument : public IWordDocument, public std::enable_shared_from_this<COdtDocument> {
public:
    // A document on the package (a text document or template); null when the package holds
    // no readable text document. name is the base of the file name it is shown under while
    // unsaved; unsaved names a folder for those files.
    static std::shared_ptr<COdtDocument> Open(const COdtPackage& package, bool isTemplate,
                                              const QString& name, const QString& unsaved,
                                              QString* error);

    std::shared_ptr<IWordRange> Content() override;
    std::shared_ptr<IWordFormFields> FormFields() override;
    std::shared_ptr<IWordShapes> Shapes() override;
    std::shared_ptr<IWordMailMerge> MailMerge() override;
    bool SaveAs(const QString& fileName) override;
    QString FullName() const override { return m_fullName; }
    bool SerialLetter(const QList<CWordReplacements>& recipients) override;
    bool Show() override;
    QString ShownName() const override { return m_shownName; }

    // Folder against which relative names are read (the application's open folder).
    void SetBaseFolder(const QString& folder) { m_baseFolder = folder; }
    const QString& BaseFolder() const { return m_baseFolder; }

    // The body and the headers and footers of every page style.
    std::vector<pugi::xml_node> Stories() const;
    pugi::xml_node Body() const;

    // The shown text of a field: a user field's value, the content of the others.
    QString FieldText(pugi::xml_node field) const;
    // Fills the field in: an input or drop-down field takes the text as it comes, a user field
    // the value for every place that shows it; a placeholder becomes text.
    bool SetFieldText(pugi::xml_node field, const QString& text);

    // Insertion point.
    void Select(pugi::xml_node paragraph, qsizetype offset);
    bool TypeText(const QString& text);
    bool TypeParagraph();

    void Changed() { ++m_changes; }
    void SetMainDocumentType(long type) { m_mergeType = type; }
    void SetDataSource(const QString& path) { m_dataSource = path; }
    const QString& DataSource() const { return m_dataSource; }

private:
    COdtDocument() = default;
    bool Load(const COdtPackage& package, QString* error);
    // Writes the current state to the path; a ".ott" name gives a template, and so does a
    // name of another kind than ".odt" for a document made as a template.
    bool Write(const QString& path);
    QString NewUnsavedPath() const;
    // Date fields that follow the current date become fixed at the day.
    void FixDates(const QDate& day);
    pugi::xml_node UserFieldDecl(const QString& name) const;
    // The three steps of a replacement (fields, text, text boxes) inside one element.
    void ReplaceIn(pugi::xml_node scope, const CWordReplacement& replacement);
    void AddPageBreak(pugi::xml_node section, int* styles);

    COdtPackage m_package;
    pugi::xml_document m_content;
    pugi::xml_document m_styles;
    bool m_template = false;
    QString m_name;
    QString m_unsavedFolder;
    QString m_baseFolder;
    QString m_fullName;
    QString m_shownPath;
    QString m_shownName;
    quint64 m_changes = 0;
    quint64 m_savedChanges = 0;
    quint64 m_shownChanges = 0;
    long m_mergeType = kWordFormLetters;
    QString m_dataSource;
    pugi::xml_node m_selection;
    qsizetype m_selectionOffset = 0;
};
