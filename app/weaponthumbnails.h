#pragma once

#include <utility>

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QString>

class QLabel;

// The weapon models' thumbnails on the "armes" page. A label gets its
// picture only once it is shown, so that the pictures of a page the window
// does not show at start never hold its first paint; each model's picture
// is read once for the pixel ratio of the screen it is shown on, so that a
// choice of model, or a return to the page, shows the picture read before.
class WeaponThumbnails : public QObject
{
public:
    explicit WeaponThumbnails(QObject *parent);

    // Shows the model's thumbnail in its frame, now if the label is shown,
    // else once it is.
    void show(QLabel *thumb, const QString &model);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showNow(QLabel *thumb);
    QPixmap picture(const QString &model, qreal ratio);

    QHash<QLabel *, QString> models; // the model each label is to show
    QHash<std::pair<QString, qreal>, QPixmap> pictures; // by model and pixel ratio
};
