#pragma once

#include <QString>

#include <map>
#include <string>

// What the recording stand-in for the viewer (tests/platform/system/helpers/
// recorder.cpp) wrote about how it was started: its key=value lines. Empty
// when there is no such file (yet).
std::map<std::string, std::string> readStartRecord(const QString& path);
