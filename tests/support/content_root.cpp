#include "content_root.h"

#include <QFile>
#include <QFileInfo>

void ContentRoot::write(const QString& relative, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(relative).path());
    QFile f(relative);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relative.toStdString();
    f.write(bytes);
}
