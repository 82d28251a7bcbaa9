/*
 * Holds a zip archive as a list of named byte arrays, read and written with libzip wholly in
 * memory. Load passes a file's bytes to Read, which checks sizes and fills the list; lookups and
 * changes work on that list, and Write builds a new archive from it. The media type stands both in
 * the mimetype entry and in the manifest, and SetMimeType keeps them in step. Sources in libzip
 * are reference counted, so each path, failures included, must give up just what it holds.
 */
#include "OdtPackage.h"
#include "OdtXml.h"

#include <QFile>

#include <zip.h>

const QString COdtPackage::kTextType = QStringLiteral("application/vnd.oasis.opendocument.text");
const QString COdtPackage::kTemplateType =
    QStringLiteral("application/vnd.oasis.opendocument.text-template");

namespace {

const QString kMimeTypeEntry = QStringLiteral("mimetype");
const QString kManifestEntry = QStringLiteral("META-INF/manifest.xml");

QString ZipErrorText(zip_error_t* error) {
    return QString::fromUtf8(zip_error_strerror(error));
}

// Reads one entry whole; false for encrypted or damaged entries.
bool ReadEntry(zip_t* archive, zip_uint64_t index, const zip_stat_t& stat, QByteArray* data) {
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (file == nullptr)
        return false;
    // The caller has checked the size against kMaxEntrySize, which bounds this allocation.
    data->resize(qsizetype(stat.size));
    const zip_int64_t read = zip_fread(file, data->data(), stat.size);
    // A short read or a wrong checksum shows at the close.
    const bool ok = zip_fclose(file) == 0 && read == zip_int64_t(stat.size);
    return ok;
}

} // namespace

bool COdtPackage::Read(const QByteArray& archive, QString* error) {
    // Emptied here and again on failure, so a refused archive leaves neither its own entries nor
    // earlier ones.
    m_entries.clear();
    zip_error_t zerror;
    zip_error_init(&zerror);
    // The 0 after the size tells libzip not to free the bytes. It does not copy them, so the
    // archive array must outlive the zip handle, which ends before the return.
    zip_source_t* source =
        zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &zerror);
    if (source == nullptr) {
        *error = ZipErrorText(&zerror);
        zip_error_fini(&zerror);
        return false;
    }
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &zerror);
    if (zip == nullptr) {
        *error = QStringLiteral("no zip archive: ") + ZipErrorText(&zerror);
        // After a failed open the source still belongs to this function; after a successful one it
        // belongs to the archive.
        zip_source_free(source);
        zip_error_fini(&zerror);
        return false;
    }
    zip_error_fini(&zerror);

    bool ok = true;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    qint64 total = 0;
    if (count < 0 || count > kMaxEntries) {
        *error = QStringLiteral("too many entries");
        ok = false;
    }
    for (zip_int64_t i = 0; ok && i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            *error = QStringLiteral("an entry cannot be read");
            ok = false;
            break;
        }
        Entry entry;
        entry.name = QString::fromUtf8(stat.name);
        if (entry.name.endsWith(QLatin1Char('/'))) {
            // Kept: the manifest may name a folder.
            m_entries.append(entry);
            continue;
        }
        // Sizes are checked before anything is unpacked.
        const bool sized = stat.valid & ZIP_STAT_SIZE;
        // Capped at one byte over the limit, a huge claimed size cannot overflow the signed total
        // but still fails the check. With entries of 60 MiB, four give 240 and pass; the fifth
        // makes 300, over the 256 allowed.
        total += sized ? qint64(qMin<zip_uint64_t>(stat.size, kMaxFileSize + 1)) : 0;
        if (!sized || stat.size > zip_uint64_t(kMaxEntrySize) || total > kMaxFileSize) {
            *error = QStringLiteral("entry %1 is too large").arg(entry.name);
            ok = false;
            break;
        }
        if (!ReadEntry(zip, zip_uint64_t(i), stat, &entry.data)) {
            *error = QStringLiteral("entry %1 cannot be read").arg(entry.name);
            ok = false;
            break;
        }
        // Remembered so that Write leaves the entry uncompressed again.
        entry.stored = (stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method == ZIP_CM_STORE;
        m_entries.append(entry);
    }
    zip_discard(zip); // frees the source
    if (!ok)
        m_entries.clear();
    return ok;
}

bool COdtPackage::Load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    // Checked before reading, on the packed size; Read applies the same limit to the sum of the
    // unpacked sizes.
    if (file.size() > kMaxFileSize) {
        *error = QStringLiteral("file too large");
        return false;
    }
    const QByteArray bytes = file.readAll();
    // A read error gives a shorter array, not an exception, so the length is compared.
    if (bytes.size() != file.size()) {
        *error = file.errorString();
        return false;
    }
    return Read(bytes, error);
}

QByteArray COdtPackage::Write() const {
    zip_error_t zerror;
    zip_error_init(&zerror);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zerror);
    zip_error_fini(&zerror);
    if (target == nullptr)
        return QByteArray();
    zip_source_keep(target); // the archive's close would free it otherwise
    zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, nullptr);
    if (zip == nullptr) {
        // Two references are held, one from creating the source and one from zip_source_keep. No
        // archive took one over, so both are released.
        zip_source_free(target);
        zip_source_free(target);
        return QByteArray();
    }

    // The media type first and uncompressed, so that it can be read at a fixed place.
    QList<const Entry*> order;
    // The pointers refer into m_entries, which does not change during the write. Apart from
    // mimetype the entries keep their order.
    for (const Entry& entry : m_entries)
        if (entry.name == kMimeTypeEntry)
            order.prepend(&entry);
        else
            order.append(&entry);

    bool ok = true;
    for (const Entry* entry : order) {
        const QByteArray name = entry->name.toUtf8();
        if (entry->name.endsWith(QLatin1Char('/'))) {
            if (zip_dir_add(zip, name.constData(), ZIP_FL_ENC_UTF_8) < 0) {
                ok = false;
                break;
            }
            continue;
        }
        // The data is not copied and is read only at zip_close, so the entries must stay alive and
        // unchanged until then.
        zip_source_t* data =
            zip_source_buffer(zip, entry->data.constData(), zip_uint64_t(entry->data.size()), 0);
        if (data == nullptr) {
            ok = false;
            break;
        }
        const zip_int64_t index = zip_file_add(zip, name.constData(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes the source over only when adding succeeds.
            zip_source_free(data);
            ok = false;
            break;
        }
        const bool store = entry->stored || entry->name == kMimeTypeEntry;
        if (zip_set_file_compression(zip, zip_uint64_t(index),
                                     store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) != 0) {
            ok = false;
            break;
        }
    }
    if (!ok || zip_close(zip) != 0) {
        zip_discard(zip); // a failed close leaves the archive open
        // The discard gave up the archive's reference; this gives up the kept one.
        zip_source_free(target);
        return QByteArray();
    }

    QByteArray result;
    // After the close the finished archive lies in the target source. Seeking to its end gives the
    // size, then it is read from the start; a failure on the way leaves the result empty.
    if (zip_source_open(target) == 0) {
        if (zip_source_seek(target, 0, SEEK_END) == 0) {
            const zip_int64_t size = zip_source_tell(target);
            if (size >= 0 && zip_source_seek(target, 0, SEEK_SET) == 0) {
                result.resize(qsizetype(size));
                if (zip_source_read(target, result.data(), zip_uint64_t(size)) != size)
                    result.clear();
            }
        }
        zip_source_close(target);
    }
    zip_source_free(target);
    return result;
}

const QByteArray* COdtPackage::Find(const QString& name) const {
    // The pointer goes into the list, so it holds only until entries are added or removed.
    for (const Entry& entry : m_entries)
        if (entry.name == name)
            return &entry.data;
    return nullptr;
}

void COdtPackage::Set(const QString& name, const QByteArray& data) {
    // Replacing in place keeps the entry's position and its stored flag, and avoids a second entry
    // of the same name, which zip_file_add would refuse.
    for (Entry& entry : m_entries)
        if (entry.name == name) {
            entry.data = data;
            return;
        }
    m_entries.append(Entry{name, data, false});
}

int COdtPackage::RemoveWithPrefix(const QString& prefix) {
    return int(m_entries.removeIf(
        [&prefix](const Entry& entry) { return entry.name.startsWith(prefix); }));
}

QString COdtPackage::MimeType() const {
    const QByteArray* type = Find(kMimeTypeEntry);
    // Trimmed, so that a line break after the type does not spoil the comparison in
    // COdtDocument::Load.
    return type == nullptr ? QString() : QString::fromUtf8(*type).trimmed();
}

bool COdtPackage::SetMimeType(const QString& type) {
    Set(kMimeTypeEntry, type.toUtf8());
    // Looked up after the Set above, which may append an entry and move the list.
    const QByteArray* manifest = Find(kManifestEntry);
    if (manifest == nullptr)
        return true; // a package without manifest has only its mimetype to say it
    pugi::xml_document xml;
    if (!OdtXml::Parse(*manifest, &xml))
        return false;
    // Only the entry for "/" speaks for the whole package; those of single files keep their own
    // types.
    for (pugi::xml_node entry : xml.document_element().children("manifest:file-entry"))
        if (QString::fromUtf8(entry.attribute("manifest:full-path").value()) == QLatin1String("/"))
            entry.attribute("manifest:media-type").set_value(type.toUtf8().constData());
    Set(kManifestEntry, OdtXml::Serialize(xml));
    return true;
}
