#pragma once

#include <functional>

#include <QToolButton>

// The button in the corner of the tab bar that leads to the window's other
// windows: the keyboard map, the profiles, the report to copy, the history
// of the settings file and "À propos".
class WindowMenu : public QToolButton
{
    Q_OBJECT

public:
    // The report's text as it stands when the player asks for it.
    using ReportText = std::function<QString()>;

    explicit WindowMenu(ReportText reportText, QWidget *parent = nullptr);

    QSize sizeHint() const override;

signals:
    void keyMapRequested();
    void profilesRequested();
    void historyRequested();

private:
    void showReport();
    void showAbout();

    ReportText reportText;
};
