#include "content_list.h"

#include "paths.h"

namespace Content {

namespace {

void addNumbered(QList<ListedFile>& files, QString (*name)(int), int count, FileKind kind)
{
    for (int n = 1; n <= count; ++n)
        files.append({name(n), kind});
}

}

const QList<ListedFile>& fixedFiles()
{
    static const QList<ListedFile> files = [] {
        QList<ListedFile> f;
        f.append({kLogo, FileKind::Picture});
        f.append({kMenuMusic, FileKind::Media});
        addNumbered(f, &menuCaption, kMenuItems, FileKind::Picture);
        addNumbered(f, &pageArtwork, kArtworkPages, FileKind::Picture);
        f.append({kSoundPicture, FileKind::Picture});
        f.append({kLessonList, FileKind::List});
        f.append({kBookList, FileKind::List});
        addNumbered(f, &aboutText, kAboutTexts, FileKind::RichText);
        addNumbered(f, &galleryPicture, kPictures, FileKind::Picture);
        addNumbered(f, &audioClip, kAudioClips, FileKind::Media);
        addNumbered(f, &videoClip, kVideoClips, FileKind::Media);
        f.append({kIntroPicture, FileKind::Picture});
        f.append({kIntroSound, FileKind::Media});
        return f;
    }();
    return files;
}

const QList<KeyedFiles>& keyedFiles()
{
    static const QList<KeyedFiles> sets = {
        {kLessonList, kLessonPrefix, kLessonSuffix, FileKind::Media},
        {kBookList, kBookPrefix, kBookSuffix, FileKind::RichText},
    };
    return sets;
}

}
