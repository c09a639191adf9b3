#pragma once

#include <QMessageBox>

// "À propos": the program's name and version, and the toolkit it is built
// with, under its licence.
class AboutBox : public QMessageBox
{
    Q_OBJECT

public:
    explicit AboutBox(QWidget *parent = nullptr);
};
