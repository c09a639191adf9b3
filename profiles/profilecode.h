#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "profile.h"

// A profile as one line of plain characters, to paste in a chat:
// "TAVRENOX1-" and the parts' values packed bit by bit, with their length and
// a check sum, in letters and digits only (no character that a chat turns
// into formatting), under 200 characters for every part together.
class ProfileCode
{
public:
    static constexpr int LongestCode = 199;

    // The code of the profile. Where the profile holds a value the game
    // would not take, or server names too long for a code, returns nothing
    // and *error says why in French.
    static QString encode(const Profile &profile, QString *error);

    // The profile of a code, blanks and line breaks ignored, letters in
    // either case. A damaged, cut, tampered or unknown code, or one whose
    // values the game would not take, is refused: returns nothing and
    // *error says which in French.
    static std::optional<Profile> decode(const QString &code, QString *error);

    // The code of whatever values of the profile fit the code's fields,
    // unchecked; encode() checks them first.
    static QString pack(const Profile &profile);
};
