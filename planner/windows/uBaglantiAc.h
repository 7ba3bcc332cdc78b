#pragma once

#include <QString>

/// Opens a web address in the default browser, or raises.
void BaglantiAc(const QString& adres);
