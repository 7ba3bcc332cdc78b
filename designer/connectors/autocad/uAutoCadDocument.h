#pragma once

#include "designer/connectors/autocad/uAutoCadContours.h"
#include "designer/connectors/shared/uHostSession.h"

/// The active drawing of a running AutoCAD: its pick-first selection is read as parts, and a layout is written back
/// beside everything that the drawing holds.
class TAutoCadDocument : public IHostDocument {
public:
    explicit TAutoCadDocument(IAutomationHost& host) : FHost(host) {}

    /// Attaches to the running AutoCAD, never starts one, and returns the active drawing's name.
    QString Connect();

    THostSelection ReadSelection(double tolerance, const TNestCancel& cancel) override;
    std::vector<TNestPart> PartsForNesting(double tolerance, const TNestCancel& cancel) override;
    QString ExportNest(const TNestResult& layout) override;

private:
    void ForgetSelection();
    void VerifyDocument() const;
    /// The entities that were read, proved unchanged and fit to be copied.
    TVariants VerifiedSources() const;
    /// The first sheet's lower-left corner, in mm.
    TPointD SheetOrigin() const;

    IAutomationHost& FHost;
    TVariant FApp;      ///< Empty until connected.
    TVariant FDocument; ///< The drawing that was read; holding it keeps its identity from being reused.
    int FUnits = 0;     ///< Its INSUNITS at that time.
    double FScale = 1;  ///< Millimetres per drawing unit.
    std::vector<TAutoCadContour> FContours;
    std::vector<TNestPart> FParts;
    double FContourTolerance = 0;
};
