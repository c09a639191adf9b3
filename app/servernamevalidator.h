#pragma once

#include <QValidator>

// Accepts only server names that the settings file gives back as typed: a
// blank, a comma or an "=" would split the name when the file is read
// again, a leading "//" would hide it, and a section's name such as
// "[gamma]" would change other settings. Characters outside Latin-1, which
// the file cannot hold, are refused too.
class ServerNameValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;
};
