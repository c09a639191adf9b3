#pragma once

#include <QDialog>

class QLabel;

// Shows the report that "Copier" puts into the clipboard, before the player
// copies it: nothing is sent anywhere.
class ReportWindow : public QDialog
{
    Q_OBJECT

public:
    ReportWindow(const QString &report, QWidget *parent = nullptr);

private:
    void copy();

    QString report;
    QLabel *copied;
};
