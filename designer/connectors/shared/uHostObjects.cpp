/*
 * Small helpers for the document readers: a cancellation check with their wording, and the
 * identity, layer suffix and summary text that go with a document and its result.
 */
#include "designer/connectors/shared/uHostObjects.h"

#include "common/uFormat.h"

#include <QUuid>

void CheckReadCancelled(const TNestCancel& cancel)
{
    CheckCancelled(cancel, "İşlem iptal edildi.");
}

const void* DispatchIdentity(const TVariant& document)
{
    return document.AsObject().Identity();
}

QString NewLayerSuffix()
{
    // Only the first 32 bits of a random UUID are used, padded with zeros: 0x2AF becomes 000002af.
    return Format("%.8x", QUuid::createUuid().data1);
}

QString ExportSummary(const QString& layerName, int sheetCount, int partCount)
{
    return Format("%s · %d levha · %d parça", layerName, sheetCount, partCount);
}
