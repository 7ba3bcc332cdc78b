#pragma once

#include "designer/geometry/uNestModels.h"

// What the AutoCAD and Illustrator documents share in reading their objects and in naming a result.

/// CheckCancelled in the words of the document readers.
void CheckReadCancelled(const TNestCancel& cancel);

/// Eight hexadecimal digits that tell one result layer from all others.
QString NewLayerSuffix();

QString ExportSummary(const QString& layerName, int sheetCount, int partCount);
