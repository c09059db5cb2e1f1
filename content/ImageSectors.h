#pragma once

#include <QByteArray>
#include <QString>

// The data of a disc image as one stream of 2048-byte sectors, whatever way
// the file holds them: an ISO image as it is, a raw image (2352-byte
// sectors) by the data bytes of each. Past the file's end, up to the length
// the volume declares, the stream reads zeros and says so, so that a cut
// image can still be listed and the files it lost named.
class ImageSectors {
public:
    static constexpr int kSectorSize = 2048;

    ImageSectors() = default;
    ~ImageSectors();
    ImageSectors(const ImageSectors&) = delete;
    ImageSectors& operator=(const ImageSectors&) = delete;

    // Opens the file; sectorSize 2048 or 2352, dataOffset the data's place
    // in each sector. False with error() set (the system's reason).
    bool open(const QString& file, int sectorSize, int dataOffset);
    QString error() const { return error_; }

    // Whether the file's first sector begins with a raw sector's sync
    // pattern (00, ten FF, 00), and the data offset its mode gives (16 for
    // mode 1, 24 for mode 2 form 1); 0 when it is not raw.
    static int rawDataOffset(const QString& file);

    // The length of the data the file holds, in bytes (whole sectors).
    qint64 fileDataSize() const { return fileData_; }
    // The length of the stream: the file's data, or more when the volume
    // declares more (setDeclaredSize).
    qint64 size() const { return std::max(fileData_, declared_); }
    void setDeclaredSize(qint64 bytes) { declared_ = bytes; }

    // Reads up to length bytes at offset into buffer; returns how many
    // (0 at the stream's end, -1 on a read error with error() set).
    qint64 read(qint64 offset, char* buffer, qint64 length);
    // Whether any read so far reached past the file's data.
    bool readPastFile() const { return pastFile_; }

private:
    int fd_ = -1;
    int sectorSize_ = kSectorSize;
    int dataOffset_ = 0;
    qint64 fileData_ = 0;
    qint64 declared_ = 0;
    bool pastFile_ = false;
    QByteArray raw_;
    QString error_;
};
