#pragma once

#include <array>
#include <bitset>

#include <QString>
#include <QStringList>

#include "profileparts.h"
#include "settings/config.h"
#include "settings/configlayout.h"

// A settings or profile file read once, with what the game would not take as
// it is written: a value out of range or a key without a code, a token the
// reader passes over (before any section, one too many, an unknown section),
// a value read otherwise than written (a word for a number, "True" for
// true), a file in another text form. Also which parts the file holds and
// which values it gives.
class FileCheck
{
public:
    explicit FileCheck(const QString &path);

    // Why the file could not be read, in French; empty where it was. A
    // missing file cannot be read.
    QString failure() const { return readFailure; }

    // One French line each, with the line of the file where there is one.
    QStringList findings() const { return found; }
    // Whether the only finding is that the file was in another text form,
    // which reads as the same text.
    bool onlyTextForm() const;

    const Config &record() const { return read; }
    ProfileParts::Parts parts() const { return held; }
    // By row, the places of the values the file gives; a hand-made file may
    // give a section only some of its values.
    using Given = std::array<std::bitset<Config::KeySlots>, ConfigLayout::SettingCount>;
    const Given &givenValues() const { return given; }

private:
    QString readFailure;
    QStringList found;
    ProfileParts::Parts held;
    Given given;
    Config read;
};
