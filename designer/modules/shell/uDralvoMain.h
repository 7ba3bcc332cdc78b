#pragma once

#include "common/ui/uToolWindow.h"
#include "designer/modules/shell/uModuleTag.h"
#include "platform/uPlatform.h"
#include "platform/uProcesses.h"

#include <QSystemTrayIcon>

class QMenu;
class TfrmDxfNesting;
class TfrmModulePanel;

/// Dralvo's start window. It owns every workspace and tool, each from its first use until the end; decides whether a
/// window is shown on its own or docked beside the rail; and applies the exit rules.
class TfrmDralvoMain : public QWidget {
public:
    /// With a notification area, closing the window leaves the program running as the rail.
    TfrmDralvoMain(TPlatform platform, IProcesses& processes, bool hasNotificationArea);
    ~TfrmDralvoMain() override;

    /// The exit rules agreed: the program is to end.
    std::function<void()> OnExit;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent*) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* NewHeader();
    QLayout* NewCards();
    QMenu* NewDesignerMenu();
    QMenu* NewTrayMenu();

    void NestingClick(TModuleTag tag);
    void ZorvalenClick();
    void DesignerCodesClick();
    void NeonClick();
    void ColorConverterClick();
    void SalesPriceClick();
    void MarketplacePriceClick();
    void ExifReaderClick();
    void FontGuideClick();
    void SuggestionClick();
    void ModulePanelClick();
    void WelcomeClick();
    void ExitClick();

    /// Shows the window of that slot, creating it on first use.
    template <class TWindow, class TSlot>
    void Open(std::unique_ptr<TSlot>& slot);
    void ShowTool(TToolWindow& form);
    /// False while the window still has to slide out.
    bool FlyoutClosing(TToolWindow& sender);
    void FlyoutHidden(const QWidget& sender);

    bool RailVisible() const;
    void ShowModulePanel();
    void HideModulePanel();
    bool CanExit();
    /// Null while this window is away, so that a message box does not vanish with it.
    QWidget* DialogParent();

    TPlatform FPlatform;
    IProcesses& FProcesses;
    QSystemTrayIcon* trayDralvo = nullptr;
    QMenu* designerMenu = nullptr;
    QWidget* btnDesignerTools = nullptr;
    bool FExiting = false;

    std::unique_ptr<TfrmModulePanel> FModulePanel;
    TToolWindow* FActiveFlyout = nullptr; ///< The window docked beside the rail, if any.

    std::unique_ptr<TToolWindow> FCorelWorkspace;
    std::unique_ptr<TToolWindow> FIllustratorWorkspace;
    std::unique_ptr<TToolWindow> FAutoCadWorkspace;
    std::unique_ptr<TfrmDxfNesting> FDxfWorkspace;
    std::unique_ptr<TToolWindow> FDesignerTools;
    std::unique_ptr<TToolWindow> FNeon;
    std::unique_ptr<TToolWindow> FColorConverter;
    std::unique_ptr<TToolWindow> FSalesPrice;
    std::unique_ptr<TToolWindow> FMarketplacePrice;
    std::unique_ptr<TToolWindow> FExifReader;
    std::unique_ptr<TToolWindow> FFontGuide;
    std::unique_ptr<TToolWindow> FSuggestion;
};
