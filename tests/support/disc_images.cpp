#include "disc_images.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstring>

namespace DiscImages {

namespace {

constexpr int kData = 2048;
constexpr int kRaw = 2352;

unsigned char bcd(int n) { return static_cast<unsigned char>((n / 10) << 4 | (n % 10)); }

void xorriso(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral("xorriso"), QStringList{QStringLiteral("-as"), QStringLiteral("mkisofs"), QStringLiteral("-quiet")} + args);
    ASSERT_TRUE(process.waitForFinished(120000)) << "xorriso (package xorriso) did not run";
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

}

const char* name(Kind kind)
{
    switch (kind) {
    case Kind::JolietRockRidge:
        return "JolietRockRidge";
    case Kind::Level1:
        return "Level1";
    case Kind::RawMode1:
        return "RawMode1";
    case Kind::RawMode2Form1:
        return "RawMode2Form1";
    }
    return "";
}

QString cueOf(const QString& bin)
{
    const QFileInfo info(bin);
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".cue");
}

void make(const QString& tree, const QString& image, Kind kind, const QString& volume)
{
    QFile::remove(image);
    const QStringList common{QStringLiteral("-V"), volume, QStringLiteral("-o")};
    switch (kind) {
    case Kind::JolietRockRidge:
        xorriso(QStringList{QStringLiteral("-J"), QStringLiteral("-R")} + common + QStringList{image, tree});
        return;
    case Kind::Level1:
        // Level 1 as copies of old discs have it; -l keeps names past 8.3
        // ("listketab.txt"), as the disc's own need.
        xorriso(QStringList{QStringLiteral("--norock"), QStringLiteral("-iso-level"), QStringLiteral("1"), QStringLiteral("-l")} + common
                + QStringList{image, tree});
        return;
    case Kind::RawMode1:
    case Kind::RawMode2Form1: {
        const QString iso = image + QStringLiteral(".iso");
        xorriso(QStringList{QStringLiteral("-J"), QStringLiteral("-R")} + common + QStringList{iso, tree});
        writeRaw(iso, image, kind == Kind::RawMode1 ? 1 : 2);
        QFile::remove(iso);
        return;
    }
    }
}

void writeRaw(const QString& iso, const QString& bin, int mode)
{
    QFile in(iso);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << iso.toStdString();
    const QByteArray data = in.readAll();
    ASSERT_EQ(data.size() % kData, 0);
    QByteArray raw;
    raw.reserve(data.size() / kData * kRaw);
    for (qsizetype s = 0; s < data.size() / kData; ++s) {
        QByteArray sector(kRaw, '\0');
        auto* p = reinterpret_cast<unsigned char*>(sector.data());
        for (int i = 1; i <= 10; ++i)
            p[i] = 0xff;
        const qsizetype address = s + 150; // two seconds of lead-in
        p[12] = bcd(int(address / 75 / 60));
        p[13] = bcd(int(address / 75 % 60));
        p[14] = bcd(int(address % 75));
        p[15] = static_cast<unsigned char>(mode);
        int offset = 16;
        if (mode == 2) {
            p[18] = p[22] = 0x08; // submode: data, form 1
            offset = 24;
        }
        std::memcpy(p + offset, data.constData() + s * kData, kData);
        raw += sector;
    }
    QFile out(bin);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(raw) == raw.size()) << bin.toStdString();
    QFile cue(cueOf(bin));
    ASSERT_TRUE(cue.open(QIODevice::WriteOnly));
    cue.write(QStringLiteral("FILE \"%1\" BINARY\r\n  TRACK 01 MODE%2/2352\r\n    INDEX 01 00:00:00\r\n")
                  .arg(QFileInfo(bin).fileName())
                  .arg(mode)
                  .toUtf8());
}

}
