#include "SourceTree.h"

QString SourceTreePath(const QString& relative) {
    return QStringLiteral(TES_SOURCE_DIR "/") + relative;
}
