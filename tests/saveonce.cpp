#include <cstdio>

#include "settings/config.h"

// Does what the editor does when the player moves one slider and saves:
// loads the settings file of the working directory, changes the brightness
// and saves. A save that fails prints its message and exits with 1. The save
// fault tests run it as an ordinary user.
int main()
{
    Config config(Config::FileName);
    config.setGamma(config.getGamma() == 1 ? 2 : 1);
    QString error;
    if (!config.save(&error)) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
