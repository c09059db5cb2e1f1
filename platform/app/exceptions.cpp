#include "exceptions.h"

Exception::Exception(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8())
{
}

EFOpenError EFOpenError::forPath(const QString& fullPath, const QString& reason)
{
    return EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fullPath, reason));
}
