#pragma once

#include <QPushButton>
#include <QStringList>

class ConfigWindow;
class QAction;

// A push button showing the key bound to one game action. Clicking it
// captures the next key release or mouse press in its window as the new
// binding. Its context menu puts the action's default key back (the window
// adds the entries of all actions), and a key that other actions use too is marked in a warning
// colour and with a warning symbol beside its name (sharedkeymark.h).
class QKeyButton : public QPushButton
{
    Q_OBJECT

public:
    QKeyButton(int code, ConfigWindow *window);

    unsigned int key() const { return keyCode; }
    void setKey(unsigned int code);

    // The action's own key, offered by the button's context menu.
    unsigned int defaultKey() const { return defaultCode; }
    void setDefaultKey(unsigned int code);

    // The action the button binds, which names it for screen readers
    // together with its key: "Avancer : Z".
    void setActionName(const QString &name);

    // Marks the key as used by the named actions too, or clears the mark
    // when the list is empty. The mark's colours follow the window's palette,
    // so the window marks its buttons again when that changes.
    void setSharedWith(const QStringList &actions);

public slots:
    void saisirKey();

private:
    void updateAccessibleName();

    QString action;
    unsigned int keyCode = 1;
    unsigned int defaultCode = 1;
    QAction *defaultKeyAction = nullptr;
    ConfigWindow *ownerWindow;
    bool capturing = false;
};
