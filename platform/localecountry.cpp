/*
 * Gives the country name that Qt holds for the user locale, falling back to Qt's English territory
 * name when there is no native one.
 */
#include "platform/localecountry.h"

#include <QLocale>
#include <QString>

#include "platform/locale.h"
#include "platform/text.h"

namespace {
constexpr int kCountryNameLimit = 100;
}

std::string GetUserLocaleCountryName() {
    const QLocale locale(QString::fromStdString(GetUserLocaleInfo().Name));
    QString name = locale.nativeTerritoryName();
    if (name.isEmpty()) name = QLocale::territoryToString(locale.territory());
    return AnsiFromUtf8(name.left(kCountryNameLimit).toUtf8().toStdString());
}
