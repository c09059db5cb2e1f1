#pragma once

#include <QString>
#include <QByteArray>
#include <exception>

// The failures a handler can raise. Each carries the message the user sees in
// the error box; the type tells where it came from.
class Exception : public std::exception {
public:
    explicit Exception(QString message);
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A file that cannot be opened: "Cannot open file "<full path>". <reason>".
class EFOpenError : public Exception {
public:
    using Exception::Exception;
    static EFOpenError forPath(const QString& fullPath, const QString& reason);
};

// A picture whose data no decoder accepts, or an extension none serves.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// A media device that failed or is not open.
class EMCIDeviceError : public Exception {
public:
    using Exception::Exception;
};
