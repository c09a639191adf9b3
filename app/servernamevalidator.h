#pragma once

#include <QValidator>

// Accepts only server names that the settings file gives back as typed: a
// blank, a comma or an "=" would split the name when the file is read
// again, and a section's name such as "[gamma]" would change other settings.
// A leading "//" is taken: the file has it after a blank, where it starts
// no comment. Characters outside Latin-1, which
// the file cannot hold, are refused too.
class ServerNameValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;
};
