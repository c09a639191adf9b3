// The demo game folder's stand-in for the game, "tavrenox.exe": it makes the
// folder a game folder for the editor, and "Enregistrer et jouer" there
// starts it. It says what it is and ends at once.

#include <cstdio>

int main()
{
    std::puts("Tavrenox : dossier de démonstration, sans le jeu. Les réglages enregistrés sont "
              "dans data/config.ini.");
    return 0;
}
