// The yardstick of the start-up benchmark: the window's stored design
// (app/bacterio.ui) shown by the plainest Qt program, with no reference
// files, no commands beyond the design's and nothing set up for later. What
// velmoran takes beyond this program to show its window is its own cost.
#include <QApplication>
#include <QMainWindow>

#include "ui_bacterio.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    Ui::TfBacterio design;
    design.setupUi(&window);
    window.show();
    return application.exec();
}
