#pragma once

#include "designer/geometry/uNestModels.h"
#include "platform/uAutomation.h"

// What the AutoCAD and Illustrator documents share in reading their objects and in naming a result.

/// CheckCancelled in the words of the document readers.
void CheckReadCancelled(const TNestCancel& cancel);

/// Equal for two living references to the same document.
const void* DispatchIdentity(const TVariant& document);

/// Eight hexadecimal digits that tell one result layer from all others.
QString NewLayerSuffix();

QString ExportSummary(const QString& layerName, int sheetCount, int partCount);
