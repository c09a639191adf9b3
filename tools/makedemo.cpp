// Draws the pictures of the demo game folder that the editor opens during
// development: the crosshair sheet and one thumbnail per weapon model. Every
// picture is drawn here; nothing comes from the game.
//
// Usage: makedemo FOLDER

#include <cstdio>
#include <iterator>

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "settings/gamedata.h"

namespace {

constexpr int cellSize = 64;
const QColor keyColour(0, 0, 255);

struct Crosshair
{
    QColor colour;
    void (*draw)(QPainter &painter); // around (0, 0), within -30..30
};

void cross(QPainter &p, int gap, int length)
{
    p.drawLine(-length, 0, -gap, 0);
    p.drawLine(gap, 0, length, 0);
    p.drawLine(0, -length, 0, -gap);
    p.drawLine(0, gap, 0, length);
}

void dot(QPainter &p, int radius)
{
    p.save();
    p.setBrush(p.pen().color());
    p.drawEllipse(QPoint(0, 0), radius, radius);
    p.restore();
}

// By crosshair number minus one: each one differs from the others in shape,
// and most also in colour. Number 10 is the record's default.
const Crosshair crosshairs[] = {
    { Qt::green, [](QPainter &p) { cross(p, 0, 28); } },
    { Qt::red, [](QPainter &p) { cross(p, 6, 26); } },
    { Qt::yellow, [](QPainter &p) { dot(p, 4); } },
    { Qt::white, [](QPainter &p) { p.drawEllipse(QPoint(0, 0), 20, 20); } },
    { Qt::cyan,
      [](QPainter &p) {
          p.drawEllipse(QPoint(0, 0), 18, 18);
          dot(p, 2);
      } },
    { Qt::magenta,
      [](QPainter &p) {
          p.drawEllipse(QPoint(0, 0), 16, 16);
          cross(p, 0, 26);
      } },
    { QColor(255, 140, 0),
      [](QPainter &p) {
          p.drawLine(-22, -22, 22, 22);
          p.drawLine(-22, 22, 22, -22);
      } },
    { Qt::green,
      [](QPainter &p) {
          p.drawLine(-24, 0, -5, 0);
          p.drawLine(5, 0, 24, 0);
          p.drawLine(0, 5, 0, 24);
      } },
    { Qt::white,
      [](QPainter &p) {
          p.drawRect(-14, -14, 28, 28);
          dot(p, 2);
      } },
    { QColor(0, 255, 64),
      [](QPainter &p) {
          cross(p, 5, 22);
          dot(p, 2);
      } },
    { Qt::yellow,
      [](QPainter &p) {
          p.drawPolyline(QPolygon({ { -12, -20 }, { -20, -20 }, { -20, 20 }, { -12, 20 } }));
          p.drawPolyline(QPolygon({ { 12, -20 }, { 20, -20 }, { 20, 20 }, { 12, 20 } }));
      } },
    { Qt::red,
      [](QPainter &p) {
          p.drawPolygon(QPolygon({ { 0, -20 }, { 20, 16 }, { -20, 16 } }));
      } },
    { Qt::cyan,
      [](QPainter &p) {
          p.drawPolygon(QPolygon({ { 0, -22 }, { 22, 0 }, { 0, 22 }, { -22, 0 } }));
      } },
    { Qt::white,
      [](QPainter &p) {
          for (const QPoint centre :
               { QPoint(-12, 0), QPoint(12, 0), QPoint(0, -12), QPoint(0, 12) }) {
              p.save();
              p.translate(centre);
              dot(p, 3);
              p.restore();
          }
      } },
    { Qt::magenta,
      [](QPainter &p) {
          p.drawEllipse(QPoint(0, 0), 10, 10);
          p.drawEllipse(QPoint(0, 0), 24, 24);
      } },
    { Qt::black,
      [](QPainter &p) {
          cross(p, 0, 10);
          p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::FlatCap));
          cross(p, 14, 29);
      } },
};
static_assert(std::size(crosshairs) == GameData::viseurColumns * GameData::viseurRows);

// No antialiasing: a blend of a line and the key colour would show as a
// bluish fringe around the crosshair once the key colour is cut out.
QImage crosshairSheet()
{
    QImage sheet(GameData::viseurColumns * cellSize, GameData::viseurRows * cellSize,
                 QImage::Format_RGB32);
    sheet.fill(keyColour);
    QPainter painter(&sheet);
    for (int i = 0; i < int(std::size(crosshairs)); ++i) {
        painter.save();
        painter.translate((i % GameData::viseurColumns) * cellSize + cellSize / 2,
                          (i / GameData::viseurColumns) * cellSize + cellSize / 2);
        painter.setPen(QPen(crosshairs[i].colour, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        crosshairs[i].draw(painter);
        painter.restore();
    }
    return sheet;
}

// A side view of a weapon of the class, muzzle to the right, within 236 x 44;
// a higher model gets a longer barrel, each explosive a shape of its own.
QPainterPath silhouette(int weaponClass, int model)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const int barrel = 6 * model;
    switch (weaponClass) {
    case 0: // pistol
        path.addRect(10, 6, 80 + barrel, 14);
        path.addPolygon(QPolygonF({ { 14, 20 }, { 36, 20 }, { 30, 44 }, { 8, 44 } }));
        path.addRect(36, 20, 18, 4);
        break;
    case 1: // shotgun
        path.addRect(60, 8, 150 + barrel, 7);
        path.addRect(100, 16, 60, 8);
        path.addRect(40, 6, 40, 16);
        path.addPolygon(QPolygonF({ { 40, 8 }, { 40, 20 }, { 4, 32 }, { 4, 16 } }));
        break;
    case 2: // submachine gun
        path.addRect(40, 8, 90, 18);
        path.addRect(130, 12, 30 + barrel, 6);
        path.addRect(86, 26, 12, 18);
        path.addPolygon(QPolygonF({ { 40, 18 }, { 56, 26 }, { 50, 40 }, { 40, 40 } }));
        path.addRect(8, 10, 32, 6);
        break;
    case 3: // rifle
        path.addRect(50, 8, 100, 18);
        path.addRect(150, 13, 50 + barrel, 6);
        path.addPolygon(QPolygonF({ { 100, 26 }, { 114, 26 }, { 122, 44 }, { 108, 44 } }));
        path.addPolygon(QPolygonF({ { 60, 26 }, { 74, 26 }, { 68, 40 }, { 56, 40 } }));
        path.addPolygon(QPolygonF({ { 50, 10 }, { 50, 26 }, { 6, 32 }, { 6, 14 } }));
        break;
    case 4: // marksman rifle
        path.addRect(50, 12, 100, 16);
        path.addRect(150, 16, 60 + barrel, 5);
        path.addRect(80, 2, 50, 8);
        path.addRect(96, 28, 12, 14);
        path.addPolygon(QPolygonF({ { 50, 14 }, { 50, 28 }, { 6, 34 }, { 6, 16 } }));
        break;
    case 5: // sniper rifle
        path.addRect(40, 14, 100, 14);
        path.addRect(140, 18, 80 + barrel, 5);
        path.addRoundedRect(70, 2, 64, 10, 4, 4);
        path.addRect(90, 28, 10, 12);
        path.addPolygon(QPolygonF({ { 40, 16 }, { 40, 28 }, { 4, 38 }, { 4, 18 } }));
        break;
    default: // explosives: smoke canister, grenade, charge, plasma ball
        switch (model) {
        case 0:
            path.addRoundedRect(20, 10, 26, 34, 4, 4);
            path.addRect(26, 4, 14, 6);
            break;
        case 1:
            path.addEllipse(20, 14, 28, 30);
            path.addRect(28, 6, 12, 10);
            path.addPolygon(QPolygonF({ { 40, 6 }, { 62, 10 }, { 62, 14 }, { 40, 12 } }));
            break;
        case 2:
            path.addRect(12, 16, 70, 26);
            path.addRect(24, 8, 4, 8);
            path.addRect(64, 8, 4, 8);
            break;
        default:
            path.addEllipse(14, 6, 38, 38);
            path.addEllipse(4, 20, 58, 10);
            break;
        }
        break;
    }
    return path;
}

QImage thumbnail(int weaponClass, int model)
{
    const QString name = QLatin1String(GameData::weaponClasses[weaponClass].models[model]);
    // Narrower than the frame, so the level written over the frame's
    // bottom-right corner stays clear of the drawing.
    QImage image(240, 62, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const bool silver = name.startsWith(QLatin1String("Silver"));
    painter.translate(0, 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(silver ? QColor(176, 180, 188) : QColor(52, 56, 64));
    painter.drawPath(silhouette(weaponClass, model));
    painter.resetTransform();

    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(QColor(24, 24, 24));
    painter.drawText(QRect(4, 0, 232, 16), Qt::AlignLeft | Qt::AlignVCenter, name);
    return image;
}

bool write(const QImage &image, const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path)) {
        std::fprintf(stderr, "makedemo: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // A build step may have no display, so elsewhere the pictures are drawn
    // off screen. Windows has its font engine and fonts with or without a
    // desktop, while Qt's offscreen platform there reads font files from Qt's
    // own folder only, and finds none.
#ifndef Q_OS_WIN
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedemo FOLDER\n");
        return 2;
    }
    // Without a font every letter of the weapon names comes out as a box.
    if (QFontDatabase::families().isEmpty()) {
        std::fprintf(stderr, "makedemo: no font found to write the weapon names with\n");
        return 1;
    }
    const QDir folder(QFile::decodeName(argv[1]));

    bool written
        = write(crosshairSheet(), folder.filePath(QLatin1String(GameData::viseurSheetFile)));
    for (int c = 0; c < GameData::WeaponClassCount; ++c) {
        for (int m = 0; m < GameData::ModelCount; ++m) {
            const QString file
                = GameData::thumbnailFile(QLatin1String(GameData::weaponClasses[c].models[m]));
            written = write(thumbnail(c, m), folder.filePath(file)) && written;
        }
    }
    return written ? 0 : 1;
}
