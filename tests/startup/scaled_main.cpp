// GoogleTest main for the windows drawn larger: the program's own start with
// "--scale SCALE_OPTION" on an offscreen screen of OFFSCREEN_CONFIG, then the
// application.
#include "startup/startup.h"
#include "support/recorded_errors.h"
#include "support/test_media.h"

#include "app/fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" OFFSCREEN_CONFIG);
    ::testing::InitGoogleTest(&argc, argv);
    char program[] = "kestrav", scale[] = "--scale", value[] = SCALE_OPTION;
    char* options[] = {program, scale, value, nullptr};
    const Startup::Begin begin = Startup::readOptions(Startup::Program::Viewer, 3, options);
    if (!begin.carryOn())
        return begin.exitCode;
    Startup::prepareDisplay(begin.options, argc, argv);
    QApplication app(argc, argv);
    installFontSubstitutes();
    RecordedErrors::install();
    TestMedia::startSilentMedia();
    return RUN_ALL_TESTS();
}
