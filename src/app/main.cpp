#include "app/Program.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The frame runs its own event loop; the program reads no command line.
    return qz::app::ProgramMain();
}
