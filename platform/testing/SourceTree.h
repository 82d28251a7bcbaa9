#pragma once
// Files of the checkout that the tests read (expected files, man pages, scripts, templates),
// named by their path below the checkout's top. Only SourceTree.cpp is compiled with the
// checkout's place, so that the compiler cache serves every other unit to another clone of the
// same sources.
//
//   QFile page(SourceTreePath(QStringLiteral(TES_MANUAL_DIR "/tes-automation.7")));

#include <QString>

QString SourceTreePath(const QString& relative);
