/*
 * Hands the address to the desktop's handler and turns a refusal into an exception.
 */
#include "planner/windows/uBaglantiAc.h"

#include "common/uErrors.h"

#include <QDesktopServices>
#include <QUrl>

void BaglantiAc(const QString& adres)
{
    if (!QDesktopServices::openUrl(QUrl(adres)))
        throw EError("Bağlantı açılamadı. Varsayılan tarayıcınızı kontrol edin.");
}
