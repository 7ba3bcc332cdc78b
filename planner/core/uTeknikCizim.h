#pragma once

#include "planner/core/uIsikliKasaHesabi.h"

#include <QRectF>

class QPainter;

/// Draws one box to scale in the middle of the area: its dimensions, cross members, LED rows and transformers.
/// An area too small for the dimension lines stays empty.
void TeknikCizimiCiz(QPainter& tuval, const QRectF& alan, const TKasaSonucu& sonuc);
