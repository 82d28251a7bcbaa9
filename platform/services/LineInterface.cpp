#include "LineInterface.h"

#include "Profile.h"
#include "Services.h"
#include "SocketLine.h"

QString ILineInterface::Backend() {
    return CServices::Profile()
        .DeploymentSetting("TES_CALL_BACKEND", QStringLiteral("Telephony"),
                           QStringLiteral("Backend"), QStringLiteral("none"))
        .trimmed()
        .toLower();
}

std::unique_ptr<ILineInterface> ILineInterface::ForDeployment() {
    if (Backend() == QLatin1String("socket"))
        return std::make_unique<CSocketLine>();
    return std::make_unique<CNoLine>();
}
