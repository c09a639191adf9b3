/*
 * Loads the toolkit's French catalogue from the program's resources and makes the application its
 * parent, which then deletes it.
 */
#include "toolkittranslation.h"

#include <memory>

#include <QCoreApplication>
#include <QTranslator>

bool ToolkitTranslation::install(QCoreApplication *application)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/translations/qtbase_fr.qm")))
        return false;
    translator->setParent(application);
    return application->installTranslator(translator.release());
}
