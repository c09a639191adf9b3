#include <cstdio>

#include "configfixtures.h"

// Saves the settings file of the working directory again and again, each
// time the other of two records, until it is killed. It says "saving" once
// its first save is done.
int main()
{
    bool announced = false;
    for (;;) {
        const Config current(Config::FileName);
        const Config next = ConfigFixtures::alternateRecord(current.getGamma() == 1 ? 1 : 0);
        if (!next.save())
            return 1;
        if (!announced) {
            std::puts("saving");
            std::fflush(stdout);
            announced = true;
        }
    }
}
