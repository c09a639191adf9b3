// The start to the first paint of the window against a bare copy of its
// widgets, each side cold in a process of its own after the same warm-up,
// then both warm in turns in this process, on the demo folder and on the
// notes: the part of the benchmarks that needs no Google Benchmark, so that
// the Windows build has it too, run under Wine.
//
//   tavrenox-firstpaint [REPETITIONS]   (15 processes per side by default)

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QTemporaryDir>

#include "firstpaint.h"
#include "gamefolders.h"
#include "offscreen.h"
#include "tests/playerfoldertest.h"

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], FirstPaint::childOption) == 0)
        return FirstPaint::runChild(argv[2], argv[3], argv[4]);
    const int repetitions = argc == 2 ? std::atoi(argv[1]) : 15;
    if (argc > 2 || repetitions < 1) {
        std::fprintf(stderr, "usage: %s [REPETITIONS]\n", argv[0]);
        return 2;
    }
    const QTemporaryDir folder;
    if (!folder.isValid())
        qFatal("cannot create a temporary folder");
    const QString notesFolder = folder.filePath(QStringLiteral("notes"));
    makeNotesFolder(notesFolder);
    const QString demoFolder = QStringLiteral(TAVRENOX_DEMO_DIR);
    std::printf("The window against its bare copy, each shown once in a process of its own "
                "after the same warm-up (median of %d processes each, ± its standard error):\n",
                repetitions);
    const bool cold = FirstPaint::compare("window/demo", demoFolder, demoFolder, repetitions)
        && FirstPaint::compare("window/notes", notesFolder, demoFolder, repetitions);
    std::printf("The same, both warm in this process, in turns (median of %d each):\n",
                repetitions);
    const bool warm = FirstPaint::compareWarm("window/demo", demoFolder, demoFolder, repetitions)
        && FirstPaint::compareWarm("window/notes", notesFolder, demoFolder, repetitions);
    return cold && warm ? 0 : 1;
}
