// A disc image unpacked as the programs unpack it at their start (open,
// list, unpack into $XDG_CACHE_HOME/kestrun/discs), without a window; the
// process disc_image_bench times beside bsdtar. Ends with 0 when the folder
// is whole, else prints the problem and ends with 1.
#include "content/DiscImage.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    DiscImage image(QString::fromLocal8Bit(argv[1]));
    if (!image.open() || (image.extractedFolder().isEmpty() && (!image.scan() || !image.extract()))) {
        std::fprintf(stderr, "%s\n", qPrintable(image.message()));
        return 1;
    }
    std::printf("%s\n", qPrintable(image.folder()));
    return 0;
}
