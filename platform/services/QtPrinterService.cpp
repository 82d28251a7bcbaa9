#include "QtPrinterService.h"

#include <QPageSize>
#include <QPrinterInfo>
#include <QUrl>

#ifdef TES_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace {

// The device URI that CUPS keeps for a queue (where the queue sends its jobs); empty where the
// print system is not CUPS or names none.
QString DeviceUri(const QString& queue) {
#ifdef TES_HAVE_CUPS
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests(&dests);
    QString uri;
    const QByteArray name = queue.toUtf8();
    if (cups_dest_t* dest = cupsGetDest(name.constData(), nullptr, count, dests))
        uri = QString::fromUtf8(cupsGetOption("device-uri", dest->num_options, dest->options));
    cupsFreeDests(count, dests);
    return QtPrinterService::PortOf(uri);
#else
    Q_UNUSED(queue);
    return QString();
#endif
}

} // namespace

std::optional<PrinterDevice> QtPrinterService::Find(const QString& name) const {
    if (name.isEmpty())
        return std::nullopt;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // Queue names do not depend on case; anything else the print system might match is no hit.
    if (info.isNull() || info.printerName().compare(name, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return DeviceOf(info);
}

std::optional<PrinterDevice> QtPrinterService::DefaultPrinter() const {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return std::nullopt;
    return DeviceOf(info);
}

QString QtPrinterService::PortOf(const QString& deviceUri) {
    QUrl url(deviceUri);
    if (!url.isValid() || url.userInfo().isEmpty())
        return deviceUri;
    url.setUserInfo(QString());
    return url.toString();
}

QList<PrinterDevice> QtPrinterService::Installed() const {
    QList<PrinterDevice> printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        printers << DeviceOf(info);
    return printers;
}

PrinterDevice QtPrinterService::DeviceOf(const QPrinterInfo& info) {
    PrinterDevice device;
    device.name = info.printerName();
    device.driver = info.makeAndModel();
    device.port = DeviceUri(device.name);
    const QString settings =
        QStringLiteral("PageSize=%1\nDuplex=%2\nColorMode=%3\n")
            .arg(info.defaultPageSize().key(), QString::number(int(info.defaultDuplexMode())),
                 QString::number(int(info.defaultColorMode())));
    device.deviceMode = settings.toUtf8();
    return device;
}
