#pragma once
// The files of an OpenDocument package (a zip archive), read from and written to memory.
// Reading refuses archives whose entries would unpack to more than the limits below, so that
// a crafted template cannot exhaust memory.

#include <QByteArray>
#include <QList>
#include <QString>

class COdtPackage {
public:
    static constexpr qint64 kMaxFileSize = 256 * 1024 * 1024;
    static constexpr qint64 kMaxEntrySize = 64 * 1024 * 1024;
    static constexpr int kMaxEntries = 10000;

    static const QString kTextType;     // "application/vnd.oasis.opendocument.text"
    static const QString kTemplateType; // "application/vnd.oasis.opendocument.text-template"

    struct Entry {
        QString name;
        QByteArray data;
        bool stored = false; // kept uncompressed
    };

    // *error names the reason of a false answer.
    bool Read(const QByteArray& archive, QString* error);
    bool Load(const QString& path, QString* error);
    // The archive with "mimetype" first and uncompressed, as the format asks; empty on failure.
    QByteArray Write() const;

    const QByteArray* Find(const QString& name) const;
    void Set(const QString& name, const QByteArray& data);
    // Drops the entries whose names begin with the prefix; how many went.
    int RemoveWithPrefix(const QString& prefix);

    // The package's media type ("mimetype" and the manifest's entry of the root).
    QString MimeType() const;
    bool SetMimeType(const QString& type);

    const QList<Entry>& Entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
};
