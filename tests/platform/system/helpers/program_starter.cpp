// Starts the program named by argv[1] and ends at once: exit code 0 when it
// was started, 1 when not.
#include "system/program_start.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return argc > 1 && startProgram(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
