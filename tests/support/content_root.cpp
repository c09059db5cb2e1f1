#include "content_root.h"

#include "content_files.h"

void ContentRoot::write(const QString& relative, const QByteArray& bytes)
{
    ContentFiles::write(relative, bytes);
}
