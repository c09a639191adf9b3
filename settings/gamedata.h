#pragma once

#include <iterator>

#include <QRect>
#include <QSize>
#include <QString>

// What the editor knows of the game: its actions, the screen sizes it runs
// at, its weapons and the pictures of its data folder. Each fact is one table
// of rows with all its columns; the record bounds its values by these tables
// and the window builds its pages by looping over their rows.
namespace GameData {

// The boxes of the "touches" page, left to right.
enum class KeyGroup { Mouvements, Armes, AutresActions };

struct Action
{
    const char *identifier; // the key button's name in the window
    const char *label; // its row on the "touches" page, UTF-8
    int defaultKey; // the game's own binding, a Windows virtual-key code
    KeyGroup group;
    int row; // top to bottom within its group
};

// By action index: the place of the action's code in the "[keys]" line. The
// last default, 59, is no virtual-key code but the character code of ";",
// which the button shows as that character; a capture of the ";" key stores
// 190, the code Windows gives it with a French layout.
inline constexpr Action actions[] = {
    { "avancer", "Avancer:", 90, KeyGroup::Mouvements, 0 },
    { "reculer", "Reculer:", 83, KeyGroup::Mouvements, 1 },
    { "droite", "Droite:", 68, KeyGroup::Mouvements, 2 },
    { "gauche", "Gauche:", 81, KeyGroup::Mouvements, 3 },
    { "sauter", "Sauter:", 32, KeyGroup::Mouvements, 4 },
    { "accroupir", "Accroupir:", 17, KeyGroup::Mouvements, 5 },
    { "tirer", "Tirer", 1, KeyGroup::Armes, 0 },
    { "arme-", "Arme prec", 34, KeyGroup::Armes, 4 },
    { "viseur-", "Viseur prec", 35, KeyGroup::Armes, 6 },
    { "viseur+", "Viseur suiv", 36, KeyGroup::Armes, 5 },
    { "arme+", "Arme suiv", 33, KeyGroup::Armes, 3 },
    { "3eme pers", "Vue exterieure:", 45, KeyGroup::AutresActions, 0 },
    { "inverser S", "Inv. souris:", 46, KeyGroup::AutresActions, 1 },
    { "suicide", "Se suicider:", 75, KeyGroup::AutresActions, 8 },
    { "viser", "Lunette", 2, KeyGroup::Armes, 1 },
    { "aff.points", "Score & fps:", 79, KeyGroup::AutresActions, 2 },
    { "courir", "Courir:", 16, KeyGroup::Mouvements, 6 },
    { "tenue+", "Tenue suiv:", 114, KeyGroup::AutresActions, 7 },
    { "tchatonoff", "Tchat ON/OFF:", 115, KeyGroup::AutresActions, 4 },
    { "ping", "Joueurs & ping:", 113, KeyGroup::AutresActions, 3 },
    { "musiconoff", "Musique ON/OFF:", 112, KeyGroup::AutresActions, 5 },
    { "music+", "Musique suiv:", 122, KeyGroup::AutresActions, 6 },
    { "recharger", "Recharger:", 82, KeyGroup::Armes, 2 },
    { "pistolet", "Pistolet", 49, KeyGroup::Armes, 8 },
    { "pompe", "Pompe", 50, KeyGroup::Armes, 9 },
    { "m_legere", "M. Legere", 51, KeyGroup::Armes, 10 },
    { "m_lourde", "M. Lourde", 52, KeyGroup::Armes, 11 },
    { "m_lunette", "M. Lunette", 53, KeyGroup::Armes, 12 },
    { "sniper", "Sniper", 54, KeyGroup::Armes, 13 },
    { "explosif", "Explosif", 55, KeyGroup::Armes, 14 },
    { "tchat_local", "Tchat local:", 13, KeyGroup::AutresActions, 9 },
    { "tchat_global", "Tchat global:", 9, KeyGroup::AutresActions, 10 },
    { "tchat_equipe", "Tchat équipe:", 84, KeyGroup::AutresActions, 11 },
    { "message_spec", "Msg Speciaux:", 59, KeyGroup::AutresActions, 12 },
};
constexpr int ActionCount = int(std::size(actions));

// A row label as a name, without its colon: "Sauter:" reads "Sauter".
QString labelName(const QString &label);

// An action's name, as the key buttons, the keyboard map and the history of
// the bindings call it: its row label without its colon.
QString actionName(int action);

struct KeyGroupBox
{
    KeyGroup group;
    const char *title;
    int switchRow; // the row "Switch:", a label with no key of its own, or -1
};

inline constexpr KeyGroupBox keyGroupBoxes[] = {
    { KeyGroup::Mouvements, "Mouvements", -1 },
    { KeyGroup::Armes, "Armes", 7 },
    { KeyGroup::AutresActions, "Autres actions", -1 },
};

struct Resolution
{
    const char *name; // the entry of the resolution list
    int width;
    int height;
};

// By the index of the resolution list.
inline constexpr Resolution resolutions[] = {
    { "640 x 480", 640, 480 },
    { "800 x 600", 800, 600 },
    { "1024 x 768", 1024, 768 },
    { "1280 x 1024", 1280, 1024 },
};
constexpr int ResolutionCount = int(std::size(resolutions));

struct WeaponClass
{
    const char *label; // row of the "armes" page
    const char *models[4]; // by model index, the value stored in the record
};

// By weapon class index. The model names are also the base names of the
// thumbnails.
inline constexpr WeaponClass weaponClasses[] = {
    { "Pistolet:", { "USP", "Deagle", "P228", "Colt" } },
    { "Pompe:", { "XM1014", "Silver-XM", "Silver-M3", "SPAS" } },
    { "M_Legere:", { "MAC10", "MP5", "UMP45", "AK-47" } },
    { "M_Lourde:", { "Famas", "M16-A4", "P90", "M249" } },
    { "M_sniper:", { "G36-552", "SG-552", "SDM-R", "M4" } },
    { "Sniper:", { "M-40A4", "AWP", "FR-F2", "Silver-AWP" } },
    { "Explosif:", { "fumigene", "grenade", "c4", "plasma" } },
};
constexpr int WeaponClassCount = int(std::size(weaponClasses));
constexpr int ModelCount = int(std::size(weaponClasses[0].models));

// The colour of each level's caption, by model index: level 1 is model 0.
inline constexpr const char *levelColours[] = { "black", "brown", "blue", "red" };
static_assert(std::size(levelColours) == ModelCount);

// The window frames each thumbnail in 330 x 64 pixels.
inline constexpr char thumbnailFolder[] = "data/weapons/thumbs/";
constexpr int thumbnailWidth = 330;
constexpr int thumbnailHeight = 64;

// The thumbnail of a model: the folder, the model name and ".png". An empty
// name, where no model is chosen, names no picture.
inline QString thumbnailFile(const QString &model)
{
    return QLatin1String(thumbnailFolder) + model + QLatin1String(".png");
}

// The crosshairs in a grid of cells on one sheet, numbered from 1 row by row;
// pixels of pure blue are transparent.
inline constexpr char viseurSheetFile[] = "data/img/viseurs/lescroix.bmp";
constexpr int viseurColumns = 4;
constexpr int viseurRows = 4;
constexpr int ViseurCount = viseurColumns * viseurRows;

// The part of a sheet of the given size that crosshair number covers: its
// cell of the grid, cut to the sheet. Numbers outside 1 to ViseurCount (from a
// hand-edited file) follow the same rule and cover what their cell covers of
// the sheet, often nothing: the rectangle is then empty.
QRect viseurCell(int number, const QSize &sheet);

// The side of the crosshair preview, in pixels: a cell of the sheet is shown
// at this size, within the margin of its crosshair size.
constexpr int viseurPreviewSize = 128;

struct ViseurSize
{
    const char *name; // the entry of the size list
    int margin; // of the preview: 30, 62 and 126 pixel squares
};

// By crosshair size, the value stored in the record.
inline constexpr ViseurSize viseurSizes[] = {
    { "petit", 48 },
    { "grand", 32 },
    { "tres grand", 0 },
};
constexpr int ViseurSizeCount = int(std::size(viseurSizes));

} // namespace GameData
