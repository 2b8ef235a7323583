// Starts Velmoran: one window, read from the working directory's reference
// files, until it is closed.
#include <QApplication>

#include "app/bacterio.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TfBacterio window;  // becomes fBacterio, then loads the reference files
    window.show();
    return app.exec();
}
