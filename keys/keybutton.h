#pragma once

#include <QPushButton>

class ConfigWindow;

// A push button showing the key bound to one game action. Clicking it
// captures the next key release or mouse press in its window as the new
// binding.
class QKeyButton : public QPushButton
{
    Q_OBJECT

public:
    QKeyButton(int code, ConfigWindow *window);

    unsigned int key() const { return keyCode; }
    void setKey(unsigned int code);

public slots:
    void saisirKey();

private:
    unsigned int keyCode = 1;
    ConfigWindow *ownerWindow;
};
