#pragma once

#include <QString>
#include <QStringList>

// The names of every file the two programs read, as the disc names them:
// relative to the content root, with backslash separators (see WindowsPath).
// Numbered names carry the number in two digits with a leading zero; each
// numbered set is closed. Keyed names are prefix + key + suffix, the key
// taken from a list file (see keyedName).
namespace Content {

// The viewer's start and its menu.
inline const QString kLogo = QStringLiteral("dorvtarh\\tarh1.bmp");
inline const QString kMenuMusic = QStringLiteral("dorvtarh\\allah.mp3");
constexpr int kMenuItems = 4;
// The caption strip of menu item 1 to 4.
QString menuCaption(int item);

// The background of page 1 ("navar") to 4 ("about"); the menu's own is
// compiled into the viewer.
constexpr int kArtworkPages = 4;
QString pageArtwork(int page);

// The lessons: the list, and a key's audio in the content root itself.
inline const QString kLessonList = QStringLiteral("dorvmatn\\navarha.txt");
inline const QString kLessonPrefix = QStringLiteral("KERIV ");
inline const QString kLessonSuffix = QStringLiteral(".mp3");

// The gallery: pictures, audio clips with their one picture, video clips.
constexpr int kPictures = 40;
constexpr int kAudioClips = 10;
constexpr int kVideoClips = 5;
QString galleryPicture(int n);
QString audioClip(int n);
QString videoClip(int n);
inline const QString kSoundPicture = QStringLiteral("dorvtarh\\sound.jpg");

// The books: the list, and a key's text.
inline const QString kBookList = QStringLiteral("dorvmatn\\listketab.txt");
inline const QString kBookPrefix = QStringLiteral("dorvmatn\\ketab");
inline const QString kBookSuffix = QStringLiteral(".rtf");

// The about page's texts.
constexpr int kAboutTexts = 3;
QString aboutText(int n);

// The launcher's picture and sound, and the viewer it starts.
inline const QString kIntroPicture = QStringLiteral("dorvtarh\\tarh.jpg");
inline const QString kIntroSound = QStringLiteral("rabana.wav");
inline const QString kViewerProgram = QStringLiteral("Kestrav.dll");

// The three folders below the content root.
const QStringList& folders();

}
