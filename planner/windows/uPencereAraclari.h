#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// What several of the planner's windows need.

/// Gives the window its size, or as much of it as the screen has, in the middle of the screen once it is shown.
void EkranaOrtala(QWidget& pencere, QSize boyut);

/// Asks for a file name, has the PDF written there, and tells the user how that went.
void PdfKaydet(QWidget* pencere, const QString& onerilenAd, const std::function<void(const QString& dosya)>& yaz);

/// A path on a line of its own, to end a message with.
QString YolSatiri(const QString& yol);
