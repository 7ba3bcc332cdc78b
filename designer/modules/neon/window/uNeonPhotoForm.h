#pragma once

#include "designer/modules/neon/uNeonPhotoEditing.h"
#include "designer/modules/neon/window/uNeonControls.h"
#include "designer/modules/neon/window/uNeonPhotoView.h"

#include <QDialog>

#include <optional>

/// The modal window that turns a photo of a lit sign into neon routes.
class TfrmNeonPhoto : public QDialog {
public:
    explicit TfrmNeonPhoto(QWidget* owner);

    /// The routes in millimetres, once the window has been accepted.
    const TNeonPhotoRoutes& Output() const { return FOutput; }

private:
    /// What a left click on the preview does.
    enum TPhotoTool { ptNone, ptCrop, ptSample, ptJoin };
    /// In the order of cmbMethod.
    enum TMethod { TubeCentre, BrightAreas, SideBySide };

    // uNeonPhotoFormLayout.cpp
    QWidget* BuildTools();
    QWidget* BuildRouteList();
    QLayout* BuildCanvas();
    QWidget* BuildStatus();
    void RouteDraw(QListWidgetItem& item, const TNeonPhotoRoute& route) const;

    // uNeonPhotoForm.cpp
    void OpenClick();
    void CropClick();
    void SampleClick();
    void JoinClick();
    void ChooseTool(TPhotoTool tool, const QString& status);
    void ResetColorsClick();
    void SensitivityChanged();
    void MethodChanged();
    void TraceClick();
    void Trace(int sensitivity);
    void BezierClick();
    void DeleteClick();
    void UseClick();
    void RouteSelect();
    void ResetTrace();
    void RefreshRouteList();
    static void FitRoute(TNeonPhotoRoute& route);
    /// Runs the action, and shows what it refuses in the status line.
    void ReportRefusal(const THandler& action);

    // uNeonPhotoFormPreview.cpp
    TPhotoView View() const { return {FBitmap, *Preview}; }
    void PreviewPaint(QPainter& painter) const;
    void PaintRoute(QPainter& painter, const TNeonPhotoRoute& route, bool selected) const;
    void BaselinePaint(QPainter& painter) const;
    void PreviewDown(QPoint at);
    void PreviewMove(QPoint at);
    void PreviewUp(QPoint at);
    QRect CropRectangle() const;
    void SampleAt(QPoint at);
    void GrabNode(QPoint at);
    void DragNodeTo(QPoint at);
    void JoinAtEnd(QPoint at);

    QPushButton *btnCrop, *btnSample, *btnResetColors, *btnTrace, *btnUse, *btnDelete, *btnJoin;
    QLineEdit *edtSensitivity, *edtWidth;
    QComboBox* cmbMethod;
    QCheckBox* chkBezier;
    QLabel* lblStatus;
    QListWidget* lstRoutes;
    TMouseBox* Preview;
    TPaintBox* Baseline;

    QImage FBitmap; ///< The working copy of the photo; everything but FOutput is in its pixels.
    QRect FArea;
    std::vector<TNeonPhotoInk> FInks;
    TNeonPhotoRoutes FRoutes;
    TNeonPhotoRoutes FBaseline; ///< The bright-area result, shown beside FRoutes for comparison.
    TNeonPhotoRoutes FOutput;
    bool FCrossingsChecked = false; ///< JoinAtCrossings has run on these routes.

    TPhotoTool FTool = ptNone;
    bool FDragging = false; ///< A crop rectangle is being dragged.
    QPoint FCropStart, FCropEnd;
    std::optional<TRouteEnd> FFirstEnd; ///< Chosen with the join tool.
    int FDragRoute = -1;                ///< Whose node FDragNode is being dragged.
    std::size_t FDragNode = 0;
};
