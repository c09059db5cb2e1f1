#include "document_text.h"

#include <QTextBlock>
#include <QTextDocument>

QString documentText(const QTextDocument& document)
{
    QString text;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const bool last = !b.next().isValid();
        if (last && b.text().isEmpty())
            break;
        text += b.text();
        text += u'\n';
    }
    return text;
}
