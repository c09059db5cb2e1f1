#include "disc_identity.h"

#include "paths.h"
#include "system/windows_path.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Content {

QString discIdentity(const QString& root)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&](const QByteArray& bytes) {
        hash.addData(QByteArray::number(bytes.size()));
        hash.addData(QByteArrayView(":"));
        hash.addData(bytes);
    };
    add(QFileInfo(QDir::cleanPath(root)).fileName().toUtf8());
    for (const QString& list : {kLessonList, kBookList}) {
        add(list.toUtf8());
        // Found without regard to case, as the programs read them.
        QFile file(WindowsPath::resolve(QDir(root).absolutePath() + u'/' + list));
        if (file.open(QIODevice::ReadOnly))
            add(file.read(1 << 20));
        else
            hash.addData(QByteArrayView("missing"));
    }
    return QString::fromLatin1(hash.result().toHex());
}

}
