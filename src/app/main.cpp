#include "app/Program.h"

#include <QApplication>

#include <sys/stat.h>

int main(int argc, char **argv)
{
    // Everything the program creates (data folder, database files and their journals,
    // settings, exports) is readable by its owner only.
    umask(077);
    QApplication app(argc, argv);
    // The frame runs its own event loop; the program reads no command line.
    return qz::app::ProgramMain();
}
