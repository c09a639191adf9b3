#include <cstdio>
#include <cstdlib>

#include "configfixtures.h"

// Saves the settings file of the working directory, each time the other of
// two records: COUNT times when given, else until it is killed. It says
// "saving" once its first save is done; a save that fails ends it with the
// save's message and exit code 1.
int main(int argc, char **argv)
{
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : -1;
    for (long done = 0; count < 0 || done < count; ++done) {
        Config current(Config::FileName);
        Config next = ConfigFixtures::alternateRecord(current.getGamma() == 1 ? 1 : 0);
        QString error;
        if (!next.save(&error)) {
            std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
            return 1;
        }
        if (done == 0) {
            std::puts("saving");
            std::fflush(stdout);
        }
    }
    return 0;
}
