#pragma once

#include <QString>
#include <QStringList>

// The Persian wording of the sample disc: titles, captions and the prose the
// book and about texts are made of. Written with the Persian letter forms;
// texts bound for code page 1256 pass through classicForms() first.
namespace PersianTexts {

QString discTitle();
QString discSubtitle();
QString menuCaption(int item);       // 1..4: lessons, gallery, books, about
QString pageTitle(int page);         // 1..4, as menuCaption
QString galleryModeLabel(int mode);  // 0 pictures, 1 audio clips, 2 video clips
QString aboutButtonLabel(int text);  // 1..3
QString runLabel();
QString returnLabel();
QString pictureCaption(int number);  // "picture 7"
QString clipCaption(int number);     // "film 3"

QStringList lessonTitles();
QStringList bookTitles();

// Prose for the books: sentences, chapter names and a few English terms.
QStringList sentences();
QStringList chapterNames();
QStringList englishTerms();

// The three about texts: a title, then paragraphs.
QStringList aboutText(int text);

// Arabic yeh and kaf instead of the Persian forms, as text of the code page
// 1256 era was written; Persian yeh has no place in that code page.
QString classicForms(QString text);

// Western digits as Persian ones, for pictures.
QString persianDigits(const QString& text);

}
