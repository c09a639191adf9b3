#pragma once

#include <QString>

#include "settings/config.h"

// What the editor knows of the game's data folder: the weapon models of each
// weapon class and the pictures it shows. Both the window and the maker of the
// demo folder read these, so a thumbnail is always found under its model's
// name.
namespace GameData {

constexpr int ModelCount = 4;

struct WeaponClass
{
    const char *label; // row of the "armes" page
    const char *models[ModelCount]; // by model index, the value stored in the record
};

// By weapon class index. The model names are also the base names of the
// thumbnails.
inline constexpr WeaponClass weaponClasses[Config::WeaponClassCount] = {
    { "Pistolet:", { "USP", "Deagle", "P228", "Colt" } },
    { "Pompe:", { "XM1014", "Silver-XM", "Silver-M3", "SPAS" } },
    { "M_Legere:", { "MAC10", "MP5", "UMP45", "AK-47" } },
    { "M_Lourde:", { "Famas", "M16-A4", "P90", "M249" } },
    { "M_sniper:", { "G36-552", "SG-552", "SDM-R", "M4" } },
    { "Sniper:", { "M-40A4", "AWP", "FR-F2", "Silver-AWP" } },
    { "Explosif:", { "fumigene", "grenade", "c4", "plasma" } },
};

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

// Sixteen crosshairs in a 4 x 4 grid, numbered row by row; pixels of pure blue
// are transparent.
inline constexpr char viseurSheetFile[] = "data/img/viseurs/lescroix.bmp";
constexpr int viseurColumns = 4;
constexpr int viseurRows = 4;

} // namespace GameData
