#pragma once

#include <QByteArray>
#include <QString>

// Reads a whole file named Windows-style (see windows_path.h). A file that
// cannot be opened or read raises EFOpenError:
// "Cannot open file "<full path>". <the system's description>".
QByteArray readWholeFile(const QString& path);
