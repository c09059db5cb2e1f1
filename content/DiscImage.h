#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

struct archive;

// A disc image used as the disc: an ISO 9660 image (with Joliet or Rock
// Ridge or neither), or a raw image (2352-byte sectors, mode 1 or mode 2
// form 1) by itself or named by its cue sheet. Its files are unpacked with
// libarchive into a folder of the user's cache,
// $XDG_CACHE_HOME/kestrun/discs/<id> (~/.cache when unset), in which the
// programs then run as in the disc's own. The folder is written as
// "<id>.part-<pid>" and renamed when whole, so a cut-off unpacking is never
// used; the next start with the same unchanged image uses it at once; the
// cache keeps the last three images used. open() and scan() write nothing;
// a failed or cancelled extract() leaves the cache as it was.
class DiscImage {
public:
    enum class Problem { None, Unreadable, NotAnImage, OtherDisc, Truncated, Damaged, NoSpace, WriteFailed, Cancelled };
    static constexpr int kKeptImages = 3;

    explicit DiscImage(QString file);
    ~DiscImage();
    DiscImage(const DiscImage&) = delete;
    DiscImage& operator=(const DiscImage&) = delete;

    // Finds the image's data (a cue sheet's file, a .bin's cue sheet) and
    // reads the volume's descriptors, which give the id.
    bool open();
    QString id() const { return id_; }

    // The folder of an earlier extraction of this image, unchanged since
    // (the same size and time), else "". Marks it as used.
    QString extractedFolder();

    // Lists the image: the bytes to unpack, whether it holds the disc,
    // which files a cut image lost.
    bool scan();
    qint64 totalBytes() const { return total_; }

    // Unpacks into the cache. May run on a thread of its own: bytesDone()
    // and cancel() are for any thread.
    bool extract();
    qint64 bytesDone() const { return done_.load(); }
    void cancel() { cancel_.store(true); }
    // Called on the unpacking's thread after each block written (for tests
    // that must act while it runs); set before extract().
    void setBlockWritten(std::function<void()> written) { blockWritten_ = std::move(written); }

    // For the disc check of a cut image: unpacks what it holds, the files
    // past its end as zeros, into a scratch folder (folder()) that
    // discardScratch() removes.
    bool extractForCheck();
    void discardScratch();

    QString folder() const { return folder_; }
    Problem problem() const { return problem_; }
    // What is wrong, with the image's name, in the user's language.
    QString message() const { return message_; }
    // The files of a cut image that lie past its end, as the image names them.
    QStringList pastEnd() const { return pastEnd_; }

    // $XDG_CACHE_HOME/kestrun/discs.
    static QString cacheRoot();

private:
    struct Layout {
        QString dataFile;
        int sectorSize = 2048;
        int dataOffset = 0;
    };
    struct Reader;

    bool fail(Problem problem, const QString& message);
    bool unpack(bool forCheck);
    bool makePartFolder();
    void undoPartFolder();
    void prune() const;
    QString stamp() const;

    QString file_;
    Layout layout_;
    QString id_;
    qint64 declared_ = 0;
    qint64 total_ = 0;
    std::atomic<qint64> done_ {0};
    std::atomic<bool> cancel_ {false};
    std::function<void()> blockWritten_;
    QString folder_;
    QString part_;
    QStringList created_;
    Problem problem_ = Problem::None;
    QString message_;
    QStringList pastEnd_;
};
