#pragma once

#include "disc_folder.h"

#include <QString>
#include <vector>

// The sample disc: every file the two programs read, under its exact name
// and of its kind, drawn, written and encoded here. The same bytes on every
// run on the same machine.
namespace SampleDisc {

struct Lesson {
    QString key;      // "001" upward
    QString title;
    int seconds;      // length of "KERIV " + key + ".mp3"
    bool variableBitRate;
};

struct Book {
    QString key;
    QString title;
    bool plainText;   // "dorvmatn\ketab" + key + ".rtf" holds plain text
};

struct Media {
    QString name;     // content name, "dorv\abcs01.mp3"
    double seconds;
};

const std::vector<Lesson>& lessons();
const std::vector<Book>& books();

// Every audio and video file with its intended length.
std::vector<Media> media();

// Gallery picture n (1..40): its size and whether it is stored progressive.
struct GalleryPicture {
    int width;
    int height;
    bool progressive;
};
GalleryPicture galleryPicture(int n);

// Writes the whole disc into folder (created when missing) and returns what
// it wrote. Throws std::runtime_error when a file cannot be written or
// encoded. Needs a QGuiApplication for the fonts; initialises GStreamer.
std::vector<DiscFolder::Entry> write(const QString& folder);

}
