#pragma once

#include "viewer/Unit1.h"

#include <QByteArray>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// What the book and about page tests share: a content tree of their own for
// every test (the menu's files, a short menu music, the two page artworks),
// the texts written in the disc's code page, and a real TForm1 over it,
// created under a right-to-left system locale as on the disc's systems.
namespace TextPages {

// Writes bytes to a content path ("dorvmatn\\ketab3.rtf") below the working
// directory, creating its folder.
void writeContent(const QString& windowsPath, const QByteArray& bytes);
void removeContent(const QString& windowsPath);

// A list file: code page 1256, CR LF line ends.
QByteArray listFile(const QStringList& lines);
// Rich text as a Windows word processor of the time saved it: code page 1256
// letters as \'xx, a bold centred title, right-to-left paragraphs.
QByteArray persianRtf(const QString& title, const QString& body);
// The same with a paragraph of its own for each line of the body.
QByteArray persianRtf(const QString& title, const QStringList& paragraphs);
// The text a view shows for persianRtf(title, body).
QString persianRtfText(const QString& title, const QString& body);

// The message of a file that cannot be opened because it is not there.
QString missingFileMessage(const QString& windowsPath);

class PageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A click in the middle of the widget, as the user makes it.
    void click(QWidget* widget);

    std::unique_ptr<TForm1> form;

private:
    QTemporaryDir root_;
    QString previous_;
};

}
