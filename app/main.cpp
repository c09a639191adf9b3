#include <QApplication>

#include "config_window.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ConfigWindow window;
    window.show();
    return app.exec();
}
