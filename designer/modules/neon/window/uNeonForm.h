#pragma once

#include "common/ui/uToolWindow.h"
#include "designer/modules/neon/uNeonPhoto.h"
#include "designer/modules/neon/uNeonRoutes.h"
#include "designer/modules/neon/uNeonWorker.h"
#include "designer/modules/neon/window/uNeonControls.h"

/// The neon designer: makes routes from CorelDRAW shapes or from a photo, checks and splits them, and writes them into
/// CorelDRAW.
class TfrmNeon : public TToolWindow {
public:
    explicit TfrmNeon(TPlatform platform);

    bool Busy() const override { return FBusy; }

private:
    // uNeonFormLayout.cpp
    QWidget* BuildSettings();
    QLayout* BuildSetting(const QString& caption, QLineEdit*& edit, const char* name, QPushButton* help);
    QPushButton* NewHelpButton(const char* name, const QString& hint, const QString& help);
    QWidget* BuildGuide();
    QWidget* BuildWorkspace();
    void UpdateGuide();

    // uNeonForm.cpp
    void ReadClick();
    void PhotoClick();
    void TakePhotoRoutes(const TNeonPhotoRoutes& routes);
    void SetSources(std::vector<TNeonSource> sources, TNeonPhotoRoutes photoRoutes = {});
    void SettingsChanged();
    void PartSelected();
    void PartModeChanged();
    TNeonMode GeneralMode() const;
    TNeonMode SelectedPartMode() const;
    void CalculateClick();
    void Calculate();
    void ClearRoutes();
    void RefreshRoutes(int index);
    void RouteSelected();
    void ExportClick();
    TNeonRequest WriteRequest() const;
    void SubmitRequest(TNeonRequest request);
    void RequestCompleted(const TNeonReply& reply);
    void SetBusy(bool busy);
    void ShowFailure(const QString& message);

    // uNeonFormPreview.cpp
    void ComputeBounds();
    TPolygonD ToScreen(const TPolygonD& path) const;
    void PreviewPaint(QPainter& painter) const;
    void SplitClick();
    void PreviewMouseDown(QPoint at);

    QWidget *pnlSettings, *pnlWorkspace;
    QComboBox *cboMode, *cboPartMode;
    QPushButton *btnExport, *btnSplit;
    QCheckBox *chkStartCorel, *chkHoles;
    QLineEdit *edtOffset, *edtRadius, *edtCut, *edtRun;
    QLabel *lblGuide, *lblLegend, *lblRouteDetails, *lblStatus;
    QListWidget *lstParts, *lstRoutes;
    TMouseBox* Preview;

    TPlatform FPlatform;
    std::vector<TNeonSource> FSources;
    std::vector<TNeonMode> FPartModes;    ///< By source.
    TNeonPhotoRoutes FPhotoRoutes;        ///< By source, for its colour and curves; empty for CorelDRAW sources.
    std::vector<TPolygonD> FPaths;        ///< The routes, in mm.
    std::vector<std::size_t> FPathOwners; ///< By route, its source.
    TBoundsD FBounds;                     ///< Of all sources and routes.
    TStripLimits FLimits;                 ///< Of the last calculation.
    bool FChoosingCut = false;            ///< The next click in the preview picks a split or join point.
    bool FBusy = false;
    std::optional<TNeonWorker> FWorker; ///< From the first request on.
};
