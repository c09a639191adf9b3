#pragma once

#include <QString>

// Where the command line writes: the standard output and error, in UTF-8.
// On Windows the editor is a program of the windowed kind, which gets no
// console of its own: it writes to the console it was started from, unless
// its output goes to a file or a pipe, and to a console in its own
// characters, whatever the console's code page.
class Console
{
public:
    Console();

    enum Channel { Output, Error };
    void print(Channel channel, const QString &text) const;
};
