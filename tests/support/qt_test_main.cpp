// GoogleTest main for tests that need a QApplication: widgets are driven on
// the offscreen platform and error boxes are recorded instead of shown.
#include "recorded_errors.h"

#include "app/fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("CORPUS_DIR"))
        qputenv("CORPUS_DIR", KESTRUN_TEST_DATA_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    installFontSubstitutes();
    RecordedErrors::install();
    return RUN_ALL_TESTS();
}
