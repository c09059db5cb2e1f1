#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Writes Persian rich text the way a Windows word processor of the code page
// 1256 era saved it: \ansicpg1256, fonts with \fcharset178, every non-ASCII
// character as a \'xx byte, right-to-left paragraphs (\rtlpar), CR LF line
// ends. English words run left to right in a Latin font.
class RtfWriter {
public:
    struct Run {
        QString text;
        bool bold = false;
        bool italic = false;
        bool english = false; // Latin font, left-to-right run
    };

    RtfWriter();

    void heading(const QString& text, int level); // 1 title, 2 chapter
    void paragraph(const std::vector<Run>& runs);
    void pageBreak();

    QByteArray finish();

private:
    void text(const QString& text);

    QByteArray out_;
};

// Code page 1256 bytes of text that must survive the trip: throws when a
// character has no place in the code page.
QByteArray encode1256(const QString& text);
