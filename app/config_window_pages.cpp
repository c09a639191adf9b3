// Building the window: its action buttons, its value widgets, each taking
// its value from the record before it is connected, and its three pages;
// and the displays the pages refresh.

#include "config_window.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QVector>

#include "keys/keybutton.h"
#include "picturefile.h"
#include "servernamevalidator.h"
#include "settings/config.h"
#include "settings/configlayout.h"
#include "settings/gamedata.h"
#include "weaponthumbnails.h"

namespace {

// The slot of each weapon class, by class index.
void (ConfigWindow::*const weaponSlots[Config::WeaponClassCount])(int) = {
    &ConfigWindow::updateArmePistol,   &ConfigWindow::updateArmePompe,
    &ConfigWindow::updateArmeMLegere,  &ConfigWindow::updateArmeMLourde,
    &ConfigWindow::updateArmeMSniper,  &ConfigWindow::updateArmeSniper,
    &ConfigWindow::updateArmeExplosif,
};

const char *const warningText
    = "<span style=\"color: red;\" >Si vous avez un grade de niveau inferieur à l'arme choisie "
      "(grade visible dans le jeu),<br/> l'arme du plus haut niveau disponible sera "
      "automatiquement choisie à la place.<br/>Si c'est votre première partie, laissez les armes "
      "de niveau 1</span>";

constexpr int framePanelPlain = QFrame::Panel | QFrame::Plain; // 18

// The thumbnails are dark drawings, often on a transparent ground: each
// stands on a light plate of its own in every palette, with dark text, on
// which every level colour reads at 3:1 or more.
const QColor thumbnailPlate(0xf5, 0xf5, 0xf5);
const QColor thumbnailText(0x20, 0x20, 0x20);
// A mid-dark neutral ground, the same in every palette, on which thin and
// light crosshairs show, as they do over a game's scene.
const QColor viseurGround(0x5a, 0x5e, 0x63);

void setGround(QWidget *widget, const QColor &ground, const QColor &text = QColor())
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ground);
    if (text.isValid())
        palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QPushButton *actionButton(const char *name, const char *text, int maximumWidth)
{
    auto *button = new QPushButton(QString::fromUtf8(text));
    button->setObjectName(QLatin1String(name));
    button->setMaximumWidth(maximumWidth);
    return button;
}

// Sliders and spin boxes offer the range of the file's layout.
QSlider *slider(const char *name, ConfigLayout::Id setting, int value)
{
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QLatin1String(name));
    slider->setMinimum(ConfigLayout::setting(setting).minimum);
    slider->setMaximum(ConfigLayout::setting(setting).maximum);
    slider->setValue(value);
    return slider;
}

// A form row of a slider with its number beside it. The number starts as the
// record's value, which the slider may only show clamped, and then follows
// the slider.
void addSliderRow(QFormLayout *form, const QString &label, QSlider *slider, int value,
                  const char *valueName)
{
    auto *number = new QLabel(QString::number(value));
    number->setObjectName(QLatin1String(valueName));
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // As wide as the widest number it can show, so that the slider keeps
    // its length.
    int width = 0;
    for (const int shown : { slider->minimum(), slider->maximum(), value })
        width = qMax(width, number->fontMetrics().horizontalAdvance(QString::number(shown)));
    number->setMinimumWidth(width);
    QObject::connect(slider, &QSlider::valueChanged, number, qOverload<int>(&QLabel::setNum));

    auto *field = new QHBoxLayout;
    field->addWidget(slider);
    field->addWidget(number);
    form->addRow(label, field);
    // The label names the slider, as it would as the row's only field.
    if (auto *rowLabel = qobject_cast<QLabel *>(form->labelForField(field)))
        rowLabel->setBuddy(slider);
}

QSpinBox *spinBox(const char *name, ConfigLayout::Id setting, int step, const char *suffix,
                  int value)
{
    auto *spin = new QSpinBox;
    spin->setObjectName(QLatin1String(name));
    spin->setMinimum(ConfigLayout::setting(setting).minimum);
    spin->setMaximum(ConfigLayout::setting(setting).maximum);
    spin->setSingleStep(step);
    spin->setSuffix(QLatin1String(suffix));
    spin->setValue(value);
    return spin;
}

QCheckBox *checkBox(const char *name, bool checked)
{
    auto *check = new QCheckBox;
    check->setObjectName(QLatin1String(name));
    check->setChecked(checked);
    return check;
}

QLineEdit *serverEditor(const char *name, const QString &text)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    // The record holds at most this much, so the player sees what is saved.
    edit->setMaxLength(Config::ServerNameSize - 1);
    edit->setValidator(new ServerNameValidator(edit));
    edit->setText(text);
    return edit;
}

// A screen reader names each field by its row's label, without the colon;
// key buttons name themselves after their action and key.
void nameFieldsByLabels(QFormLayout *form)
{
    for (int r = 0; r < form->rowCount(); ++r) {
        QLayoutItem *item = form->itemAt(r, QFormLayout::LabelRole);
        auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
        QWidget *field = label ? label->buddy() : nullptr;
        if (!field || qobject_cast<QKeyButton *>(field))
            continue;
        field->setAccessibleName(GameData::labelName(label->text()));
    }
}

QGroupBox *formGroup(const char *title, QFormLayout *form)
{
    nameFieldsByLabels(form);
    auto *group = new QGroupBox(QString::fromUtf8(title));
    group->setLayout(form);
    return group;
}

} // namespace

void ConfigWindow::createActionButtons()
{
    saveAndQuitButton = actionButton("saveAndQuitButton", "Enregistrer", 100);
    connect(saveAndQuitButton, &QPushButton::clicked, this, &ConfigWindow::saveAndQuit);

    cancelButton = actionButton("cancelButton", "Annuler", 100);
    connect(cancelButton, &QPushButton::clicked, this, &ConfigWindow::close);

    applyButton = actionButton("applyButton", "Appliquer", 100);
    connect(applyButton, &QPushButton::clicked, this, &ConfigWindow::save);

    saveAndPlayButton = actionButton("saveAndPlayButton", "Enregistrer et jouer", 200);
    connect(saveAndPlayButton, &QPushButton::clicked, this, &ConfigWindow::saveAndPlay);

    viseurNextButton = actionButton("viseurNextButton", "->", 60);
    viseurNextButton->setAccessibleName(QStringLiteral("Viseur suivant"));
    connect(viseurNextButton, &QPushButton::clicked, this, &ConfigWindow::updateViseurNext);

    viseurPrevButton = actionButton("viseurPrevButton", "<-", 60);
    viseurPrevButton->setAccessibleName(QStringLiteral("Viseur précédent"));
    connect(viseurPrevButton, &QPushButton::clicked, this, &ConfigWindow::updateViseurPrev);
}

// Every widget takes its value from the record before it is connected, so
// building the window changes nothing in the record.
void ConfigWindow::createValueWidgets()
{
    resolutionCombo = new QComboBox(this);
    resolutionCombo->setObjectName(QStringLiteral("resolutionCombo"));
    for (const GameData::Resolution &resolution : GameData::resolutions)
        resolutionCombo->addItem(QLatin1String(resolution.name));
    resolutionCombo->setCurrentIndex(resolutionEntry());
    connect(resolutionCombo, &QComboBox::currentIndexChanged, this,
            &ConfigWindow::updateResolution);

    tailleViseurCombo = new QComboBox(this);
    tailleViseurCombo->setObjectName(QStringLiteral("tailleViseurCombo"));
    tailleViseurCombo->setAccessibleName(QStringLiteral("Taille du viseur"));
    for (const GameData::ViseurSize &size : GameData::viseurSizes)
        tailleViseurCombo->addItem(QLatin1String(size.name));
    tailleViseurCombo->setCurrentIndex(config->getCrosshairSize());
    connect(tailleViseurCombo, &QComboBox::currentIndexChanged, this,
            &ConfigWindow::updateTailleViseur);

    for (int c = 0; c < Config::WeaponClassCount; ++c) {
        armeThumb[c] = new QLabel;
        armeThumb[c]->setObjectName(QStringLiteral("armeThumb%1").arg(c));
        setGround(armeThumb[c], thumbnailPlate, thumbnailText);
    }
    for (int c = 0; c < Config::WeaponClassCount; ++c) {
        armeNiveau[c] = new QLabel(armeThumb[c]);
        armeNiveau[c]->setObjectName(QStringLiteral("armeNiveau%1").arg(c));
    }
    for (int c = 0; c < Config::WeaponClassCount; ++c) {
        armeCombo[c] = new QComboBox(this);
        armeCombo[c]->setObjectName(QStringLiteral("armeCombo%1").arg(c));
        for (const char *model : GameData::weaponClasses[c].models)
            armeCombo[c]->addItem(QLatin1String(model));
        armeCombo[c]->setCurrentIndex(config->getWeapon(c));
        connect(armeCombo[c], &QComboBox::currentIndexChanged, this, weaponSlots[c]);
        refreshArme(armeCombo[c], c);
    }

    fullscreenCheck = checkBox("fullscreenCheck", config->getFullscreen());
    connect(fullscreenCheck, &QCheckBox::stateChanged, this, &ConfigWindow::changeFullscreen);
    vsyncCheck = checkBox("vsyncCheck", config->getVsync());
    connect(vsyncCheck, &QCheckBox::stateChanged, this, &ConfigWindow::changeVsync);
    debugCheck = checkBox("debugCheck", config->getDebugMode());
    connect(debugCheck, &QCheckBox::stateChanged, this, &ConfigWindow::changeDebug);
    zoomCheck = checkBox("zoomCheck", config->getZoomProgressive());
    connect(zoomCheck, &QCheckBox::stateChanged, this, &ConfigWindow::changeZoom);
    zoomPermCheck = checkBox("zoomPermCheck", config->getZoomPermanent());
    connect(zoomPermCheck, &QCheckBox::stateChanged, this, &ConfigWindow::changeZoomPerm);

    tchatEdit = serverEditor("tchatEdit", config->getChatServer());
    connect(tchatEdit, &QLineEdit::textChanged, this, &ConfigWindow::updateTchat);
    serverEdit = serverEditor("serverEdit", config->getXmlServer());
    connect(serverEdit, &QLineEdit::textChanged, this, &ConfigWindow::updateServer);

    bppSpin = spinBox("bppSpin", ConfigLayout::ColorDepth, 8, " bits", config->getColorDepth());
    connect(bppSpin, &QSpinBox::valueChanged, this, &ConfigWindow::updateBpp);
    fpsSpin = spinBox("fpsSpin", ConfigLayout::FpsLimit, 1, " FPS", config->getFpsLimit());
    connect(fpsSpin, &QSpinBox::valueChanged, this, &ConfigWindow::updateFps);
    hzSpin = spinBox("hzSpin", ConfigLayout::RefreshRate, 1, " Hz", config->getRefreshRate());
    connect(hzSpin, &QSpinBox::valueChanged, this, &ConfigWindow::updateHz);

    gammaSlider = slider("gammaSlider", ConfigLayout::Gamma, config->getGamma());
    connect(gammaSlider, &QSlider::valueChanged, this, &ConfigWindow::updateGamma);
    msensSlider
        = slider("msensSlider", ConfigLayout::MouseSensitivity, config->getMouseSensitivity());
    connect(msensSlider, &QSlider::valueChanged, this, &ConfigWindow::updateMsens);
    volumeSoundSlider
        = slider("volumeSoundSlider", ConfigLayout::SoundVolume, config->getSoundVolume());
    connect(volumeSoundSlider, &QSlider::valueChanged, this, &ConfigWindow::updateVolumeSound);
    volumeMusicSlider
        = slider("volumeMusicSlider", ConfigLayout::MusicVolume, config->getMusicVolume());
    connect(volumeMusicSlider, &QSlider::valueChanged, this, &ConfigWindow::updateVolumeMusic);

    // The sheet is read once; every refresh cuts from this copy. Each cell
    // is shown in the preview, with as many pixels as the screen gives it.
    const QSize sheetShown = (QSizeF(GameData::viseurColumns * GameData::viseurPreviewSize,
                                     GameData::viseurRows * GameData::viseurPreviewSize)
                              * devicePixelRatioF())
                                 .toSize();
    viseurSheet = std::make_unique<QPixmap>(QPixmap::fromImage(PictureFile::read(
        QLatin1String(GameData::viseurSheetFile), sheetShown, PictureFile::Fit::AsIs)));
    viseurLabel = new QLabel;
    viseurLabel->setObjectName(QStringLiteral("viseurLabel"));
    // The label draws its scaled contents at the screen's pixel ratio.
    setGround(viseurLabel, viseurGround);
    viseurLabel->setScaledContents(true);
    viseurLabel->setFixedSize(GameData::viseurPreviewSize, GameData::viseurPreviewSize);
    refreshViseur();
    viseurLabel->setFrameStyle(framePanelPlain);
    viseurLabel->setLineWidth(1);
}

QWidget *ConfigWindow::createMiscPage()
{
    auto *display = new QFormLayout;
    display->addRow(QStringLiteral("resolution:"), resolutionCombo);
    display->addRow(QStringLiteral("Plein ecran:"), fullscreenCheck);
    display->addRow(QStringLiteral("Synchro vert.:"), vsyncCheck);
    display->addRow(QStringLiteral("couleur:"), bppSpin);
    display->addRow(QStringLiteral("Limite FPS:"), fpsSpin);
    display->addRow(QStringLiteral("Refresh:"), hzSpin);
    addSliderRow(display, QStringLiteral("Luminosité:"), gammaSlider, config->getGamma(),
                 "gammaValue");

    auto *gameplay = new QFormLayout;
    gameplay->addRow(QStringLiteral("Mode debug:"), debugCheck);
    gameplay->addRow(QStringLiteral("Zoom progressif:"), zoomCheck);
    gameplay->addRow(QStringLiteral("Zoom permanant:"), zoomPermCheck);
    addSliderRow(gameplay, QStringLiteral("sensibilite Souris:"), msensSlider,
                 config->getMouseSensitivity(), "msensValue");

    auto *volume = new QFormLayout;
    addSliderRow(volume, QStringLiteral("Volume son:"), volumeSoundSlider, config->getSoundVolume(),
                 "volumeSoundValue");
    addSliderRow(volume, QStringLiteral("Volume musique:"), volumeMusicSlider,
                 config->getMusicVolume(), "volumeMusicValue");

    auto *servers = new QFormLayout;
    servers->addRow(QStringLiteral("serveur tchat:"), tchatEdit);
    servers->addRow(QStringLiteral("serveur XML:"), serverEdit);

    auto *column = new QVBoxLayout;
    column->addWidget(formGroup("Affichage", display));
    column->addWidget(formGroup("gameplay", gameplay));
    column->addWidget(formGroup("volume", volume));
    column->addWidget(formGroup("serveurs", servers));
    // The crosshair group beside is the taller: the groups stay packed at the
    // top instead of sharing out its height.
    column->addStretch();

    auto *pageRow = new QHBoxLayout;
    pageRow->addLayout(column);
    pageRow->addWidget(createViseurGroup());

    auto *page = new QWidget;
    page->setLayout(pageRow);
    return page;
}

QWidget *ConfigWindow::createViseurGroup()
{
    auto *arrows = new QHBoxLayout;
    arrows->addWidget(viseurPrevButton);
    arrows->addWidget(viseurNextButton);

    auto *column = new QVBoxLayout;
    column->addWidget(viseurLabel);
    column->addLayout(arrows);
    column->addWidget(tailleViseurCombo);
    column->addSpacing(380);

    auto *group = new QGroupBox(QStringLiteral("configuration du viseur"));
    group->setLayout(column);
    return group;
}

QWidget *ConfigWindow::createKeysPage()
{
    auto *row = new QHBoxLayout;
    for (const GameData::KeyGroupBox &box : GameData::keyGroupBoxes) {
        // The actions of the box by their row; the "Switch:" row has none.
        QVector<int> rows;
        for (int i = 0; i < Config::ActionCount; ++i) {
            const GameData::Action &action = GameData::actions[i];
            if (action.group != box.group)
                continue;
            if (action.row >= rows.size())
                rows.resize(action.row + 1, -1);
            rows[action.row] = i;
        }
        if (box.switchRow >= rows.size())
            rows.resize(box.switchRow + 1, -1);

        auto *form = new QFormLayout;
        for (int r = 0; r < rows.size(); ++r) {
            if (r == box.switchRow) {
                form->addRow(QStringLiteral("Switch:"), new QWidget);
                continue;
            }
            // The form makes each label the buddy of its key button, which
            // would turn "&" into a mnemonic: "Score & fps:" would lose its
            // "&" and grab Alt+Space.
            QString label = QString::fromUtf8(GameData::actions[rows[r]].label);
            label.replace(QLatin1Char('&'), QLatin1String("&&"));
            form->addRow(label, keyButtonAt(rows[r]));
        }
        row->addWidget(formGroup(box.title, form));
    }

    // At the top of the page, where the player sees it without scrolling.
    auto *mapButton = new QPushButton(QStringLiteral("Plan du clavier"));
    mapButton->setObjectName(QStringLiteral("keyMapButton"));
    connect(mapButton, &QPushButton::clicked, this, [this] { showKeyMap(); });
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(mapButton);

    auto *column = new QVBoxLayout;
    column->addLayout(buttonRow);
    column->addLayout(row);
    column->addStretch();
    auto *page = new QWidget;
    page->setLayout(column);
    return page;
}

QWidget *ConfigWindow::createWeaponsPage()
{
    auto *warning = new QLabel(QString::fromUtf8(warningText));
    warning->setObjectName(QStringLiteral("armeWarning"));
    auto *warningColumn = new QVBoxLayout;
    warningColumn->addWidget(warning);
    auto *warningGroup = new QGroupBox(QStringLiteral("Avertissement"));
    warningGroup->setLayout(warningColumn);

    auto *form = new QFormLayout;
    for (int c = 0; c < Config::WeaponClassCount; ++c) {
        auto *field = new QHBoxLayout;
        field->addWidget(armeCombo[c]);
        field->addWidget(armeThumb[c]);
        // A label taking the row's whole height centres its text on the
        // combo box beside the tall thumbnail instead of sitting above it.
        auto *label = new QLabel(QLatin1String(GameData::weaponClasses[c].label));
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        label->setBuddy(armeCombo[c]);
        form->addRow(label, field);
    }

    auto *column = new QVBoxLayout;
    column->addWidget(warningGroup);
    column->addWidget(formGroup("Choix des armes", form));

    auto *page = new QWidget;
    page->setLayout(column);
    return page;
}

// Shows what the combo box holds, not what the record holds.
void ConfigWindow::refreshArme(QComboBox *combo, int classIndex)
{
    const int model = combo->currentIndex();
    QLabel *thumb = armeThumb[classIndex];
    thumb->setFixedSize(GameData::thumbnailWidth, GameData::thumbnailHeight);
    thumb->setFrameStyle(framePanelPlain);
    thumb->setLineWidth(1);
    thumbnails->show(thumb, combo->currentText());

    const bool known = model >= 0 && model < GameData::ModelCount;
    const QLatin1String colour(known ? GameData::levelColours[model] : "");
    QLabel *level = armeNiveau[classIndex];
    level->setText(
        QStringLiteral("<b style=\"color: %1;\">Niveau %2</b>").arg(colour).arg(model + 1));
    level->setFixedSize(GameData::thumbnailWidth, GameData::thumbnailHeight);
    level->setMargin(10);
    level->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    thumb->setAccessibleName(
        known ? QStringLiteral("%1, Niveau %2").arg(combo->currentText()).arg(model + 1)
              : QStringLiteral("Aucun modèle"));
}

void ConfigWindow::refreshThumbnails()
{
    for (int c = 0; c < Config::WeaponClassCount; ++c)
        refreshArme(armeCombo[c], c);
}

// The entry of the record's resolution. A size the game's list does not
// hold is an entry of its own after the game's, added once, which keeps that
// size, so that the player can go back to it.
int ConfigWindow::resolutionEntry()
{
    const int listed = config->findResolutionIndex();
    if (listed >= 0)
        return listed;
    const QSize unlisted(config->getWidth(), config->getHeight());
    const int entry = resolutionCombo->findData(unlisted);
    if (entry >= 0)
        return entry;
    resolutionCombo->addItem(QStringLiteral("%1 x %2").arg(unlisted.width()).arg(unlisted.height()),
                             unlisted);
    return resolutionCombo->count() - 1;
}

void ConfigWindow::refreshViseur()
{
    QPixmap cut;
    const QRect cell = GameData::viseurCell(config->getCrosshair(), viseurSheet->size());
    // An empty rectangle would copy the whole sheet.
    if (!cell.isEmpty()) {
        cut = viseurSheet->copy(cell);
        cut.setMask(cut.createMaskFromColor(QColor(0, 0, 255), Qt::MaskInColor));
    }
    viseurPixmap = std::make_unique<QPixmap>(cut);
    viseurLabel->setPixmap(*viseurPixmap);

    const int size = config->getCrosshairSize();
    const bool known = size >= 0 && size < GameData::ViseurSizeCount;
    viseurLabel->setMargin(known ? GameData::viseurSizes[size].margin : 0);
    viseurLabel->setAccessibleName(
        QStringLiteral("Viseur %1, taille %2")
            .arg(config->getCrosshair())
            .arg(known ? QLatin1String(GameData::viseurSizes[size].name) : QString::number(size)));
}

// Tab goes through the window in the order its widgets are laid out, the
// order in which a screen reader reads them, whatever order they were made
// in.
void ConfigWindow::orderTabs()
{
    // Children come depth first, each before its own.
    QWidgetList order;
    const QList<QWidget *> widgets = findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->window() == this && (widget->focusPolicy() & Qt::TabFocus)
            && !widget->focusProxy())
            order << widget;
    }
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}
