/*
 * Runs the start window and the tools opened from it. The program shows either this window or,
 * once it is minimised or closed to the tray, the module panel as a rail. Open creates a tool on
 * first use and keeps it; ShowTool then shows it as a flyout beside the rail or as an ordinary
 * window. FActiveFlyout names the tool on the rail, and closing, hiding and switching all depend
 * on it. Exit goes through ExitClick, where FExiting blocks repeated requests and lets windows
 * really close.
 */
#include "designer/modules/shell/uDralvoMain.h"

#include "common/uErrors.h"
#include "common/ui/uDialogs.h"
#include "common/ui/uScreenFit.h"
#include "common/ui/uWidgets.h"
#include "designer/connectors/windows/uAutoCadNestingForm.h"
#include "designer/connectors/windows/uDxfNestingForm.h"
#include "designer/connectors/windows/uIllustratorNestingForm.h"
#include "designer/connectors/windows/uTavrixingForm.h"
#include "designer/modules/codes/window/uDesignerToolsForm.h"
#include "designer/modules/colour/window/uColorConverterForm.h"
#include "designer/modules/exif/window/uExifReaderForm.h"
#include "designer/modules/fonts/window/uFontGuideForm.h"
#include "designer/modules/neon/window/uNeonForm.h"
#include "designer/modules/pricing/window/uMarketplacePriceForm.h"
#include "designer/modules/pricing/window/uSalesPriceForm.h"
#include "designer/modules/shell/uModulePanel.h"
#include "designer/modules/shell/uRailPlacement.h"
#include "designer/modules/shell/uStartCard.h"
#include "designer/modules/shell/uZorvalenLaunch.h"
#include "designer/modules/suggestion/window/uSuggestionForm.h"

#include <QCloseEvent>
#include <QMenu>
#include <QScreen>

namespace {

// Tools that were never opened are null and count as idle.
bool IsBusy(const TToolWindow* form)
{
    return form && form->Busy();
}

void BringToFront(QWidget& window)
{
    // Removes just the minimised state, so a maximised window comes back maximised.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

TfrmDralvoMain::TfrmDralvoMain(TPlatform platform, IProcesses& processes, bool hasNotificationArea)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      FPlatform(platform), FProcesses(processes)
{
    setWindowTitle("Dralvo");
    setFixedSize(744, 525);
    SetBackground(this, {241, 244, 247});
    PlaceCentred(*this, screen()->availableGeometry().center());

    TStartCard* bar = TStartCard::NewBar("Simge durumuna küçült");
    bar->setObjectName("btnModulePanel");
    On(bar, &QAbstractButton::clicked, [this] { ModulePanelClick(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(NewHeader());
    column->addLayout(NewCards());
    column->addWidget(bar);
    designerMenu = NewDesignerMenu();

    trayDralvo = new QSystemTrayIcon(windowIcon(), this);
    trayDralvo->setToolTip("Dralvo");
    trayDralvo->setContextMenu(NewTrayMenu());
    connect(trayDralvo, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            WelcomeClick();
    });
    // This also decides what the close button does: closeEvent hides to the tray if the icon is
    // visible and otherwise exits.
    trayDralvo->setVisible(hasNotificationArea);
}

TfrmDralvoMain::~TfrmDralvoMain() = default;

template <class TWindow, class TSlot>
void TfrmDralvoMain::Open(std::unique_ptr<TSlot>& slot)
{
    // A closed tool stays in its slot, so its entries are still there when it is opened again.
    if (!slot) {
        // Tools that can be built from a TPlatform receive it; the others are built without
        // arguments.
        if constexpr (std::is_constructible_v<TWindow, TPlatform>)
            slot = std::make_unique<TWindow>(FPlatform);
        else
            slot = std::make_unique<TWindow>();
        // The handler keeps a plain pointer to the tool that owns it, so the two have the same
        // lifetime.
        slot->OnClose = [this, form = slot.get()] { return FlyoutClosing(*form); };
    }
    ShowTool(*slot);
}

void TfrmDralvoMain::NestingClick(TModuleTag tag)
{
    switch (tag) {
    case TModuleTag::Corel:
        return Open<TfrmTavrixing>(FCorelWorkspace);
    case TModuleTag::Illustrator:
        return Open<TfrmIllustratorNesting>(FIllustratorWorkspace);
    case TModuleTag::AutoCad:
        return Open<TfrmAutoCadNesting>(FAutoCadWorkspace);
    case TModuleTag::Files:
        return Open<TfrmDxfNesting>(FDxfWorkspace);
    case TModuleTag::Zorvalen:
        return ZorvalenClick();
    case TModuleTag::DesignerTools:
        return designerMenu->popup(btnDesignerTools->mapToGlobal(QPoint(0, btnDesignerTools->height())));
    case TModuleTag::Exit:
        return;
    }
}

void TfrmDralvoMain::ZorvalenClick()
{
    // A failed start becomes a message, and Dralvo keeps running.
    try {
        LaunchZorvalen(NativeZorvalenFiles(), FPlatform.Registry, FProcesses);
    } catch (const std::exception& error) {
        ShowError(DialogParent(), "Zorvalen açılamadı.\r\n" + ErrorMessage(error));
    }
}

void TfrmDralvoMain::DesignerCodesClick()
{
    Open<TfrmDesignerTools>(FDesignerTools);
}

void TfrmDralvoMain::NeonClick()
{
    Open<TfrmNeon>(FNeon);
}

void TfrmDralvoMain::ColorConverterClick()
{
    Open<TfrmColorConverter>(FColorConverter);
}

void TfrmDralvoMain::SalesPriceClick()
{
    Open<TfrmSalesPrice>(FSalesPrice);
}

void TfrmDralvoMain::MarketplacePriceClick()
{
    Open<TfrmMarketplacePrice>(FMarketplacePrice);
}

void TfrmDralvoMain::ExifReaderClick()
{
    Open<TfrmExifReader>(FExifReader);
}

void TfrmDralvoMain::FontGuideClick()
{
    Open<TfrmFontGuide>(FFontGuide);
}

void TfrmDralvoMain::SuggestionClick()
{
    Open<TfrmSuggestion>(FSuggestion);
}

void TfrmDralvoMain::ShowTool(TToolWindow& form)
{
    if (FActiveFlyout) {
        // Noted before close(), which may reset FActiveFlyout through FlyoutHidden. Asking for the
        // open flyout again just closes it, and a flyout that is still active and busy keeps its
        // place, so the new tool is not shown.
        const bool askedAgain = FActiveFlyout == &form;
        FActiveFlyout->close();
        if (askedAgain || IsBusy(FActiveFlyout))
            return;
    }

    form.setWindowState(Qt::WindowNoState);
    if (RailVisible()) {
        // The tool may still be open as an ordinary window, so it is hidden before the panel takes
        // it over.
        form.hide();
        FActiveFlyout = &form;
        FModulePanel->ShowFlyout(form);
        return;
    }
    SetPopupParent(form, *this);
    // A window that is already open stays where the user moved it.
    if (!form.isVisible())
        PlaceCentred(form, frameGeometry().center());
    BringToFront(form);
}

bool TfrmDralvoMain::FlyoutClosing(TToolWindow& sender)
{
    if (&sender != FActiveFlyout)
        return true;
    // With the rail showing, the close is refused and the panel hides the flyout instead;
    // FlyoutHidden then clears FActiveFlyout. During exit the close goes through.
    if (!FExiting && RailVisible()) {
        FModulePanel->HideFlyout(sender);
        return false;
    }
    FActiveFlyout = nullptr;
    return true;
}

void TfrmDralvoMain::FlyoutHidden(const QWidget& sender)
{
    // A late notice from an earlier flyout must not clear the one that has replaced it.
    if (&sender == FActiveFlyout)
        FActiveFlyout = nullptr;
}

bool TfrmDralvoMain::RailVisible() const
{
    return FModulePanel && FModulePanel->isVisible();
}

void TfrmDralvoMain::ShowModulePanel()
{
    if (!FModulePanel) {
        FModulePanel = std::make_unique<TfrmModulePanel>();
        FModulePanel->OnModuleClick = [this](TModuleTag tag) { NestingClick(tag); };
        FModulePanel->OnExitClick = [this] { ExitClick(); };
        FModulePanel->OnFlyoutHidden = [this](const QWidget& flyout) { FlyoutHidden(flyout); };
    }
    if (!RailVisible())
        FModulePanel->ShowPanel(*screen());
}

void TfrmDralvoMain::HideModulePanel()
{
    if (!RailVisible())
        return;
    FModulePanel->FinishSlide();
    // The panel is hidden and FActiveFlyout emptied before the flyout is closed. Otherwise
    // FlyoutClosing would still see a flyout on a visible rail and refuse.
    FModulePanel->hide();
    // A busy window stays where it is, as an ordinary window.
    if (TToolWindow* flyout = std::exchange(FActiveFlyout, nullptr); flyout && !flyout->Busy())
        flyout->close();
}

void TfrmDralvoMain::ModulePanelClick()
{
    if (isVisible() && !isMinimized())
        showMinimized();
    // Minimising may already have brought up the rail through changeEvent, and this call then does
    // nothing. It is needed when the window is hidden.
    ShowModulePanel();
}

void TfrmDralvoMain::WelcomeClick()
{
    HideModulePanel();
    BringToFront(*this);
}

void TfrmDralvoMain::changeEvent(QEvent* event)
{
    // Covers minimising and restoring from the title bar or taskbar too. While exiting, the rail
    // must not come back.
    if (event->type() == QEvent::WindowStateChange && !FExiting && isVisible())
        isMinimized() ? ShowModulePanel() : HideModulePanel();
    QWidget::changeEvent(event);
}

void TfrmDralvoMain::showEvent(QShowEvent*)
{
    if (!isMinimized())
        HideModulePanel();
}

void TfrmDralvoMain::closeEvent(QCloseEvent* event)
{
    // The window is never closed by this event: it hides behind the rail, or ExitClick decides.
    event->ignore();
    if (trayDralvo->isVisible()) {
        hide();
        ShowModulePanel();
    } else {
        ExitClick();
    }
}

void TfrmDralvoMain::ExitClick()
{
    // The tray menu can be used again while the exit's own question is open.
    if (std::exchange(FExiting, true))
        return;
    // A refusal resets the flag, so exit can be asked for again. After consent it stays set, which
    // keeps the rail away and lets flyouts close.
    FExiting = CanExit();
    if (!FExiting)
        return;
    HideModulePanel();
    hide();
    OnExit();
}

bool TfrmDralvoMain::CanExit()
{
    TToolWindow* const windows[] = {FCorelWorkspace.get(), FIllustratorWorkspace.get(), FAutoCadWorkspace.get(),
                                    FDxfWorkspace.get(), FNeon.get()};
    // The first busy window in this order is shown with the reason, and the exit is refused.
    if (const auto busy = std::ranges::find_if(windows, IsBusy); busy != std::end(windows)) {
        TToolWindow& form = **busy;
        // A visible window is not passed to ShowTool, which would take it for a second click on
        // the open flyout and close it.
        form.isVisible() ? BringToFront(form) : ShowTool(form);
        ShowInformation(&form,
                        &form == FNeon.get()
                            ? "CorelDRAW işlemi sürüyor. Uygulamayı kapatmadan önce işlemin bitmesini bekleyin."
                            : form.windowTitle() + ": İşlemin bitmesini bekleyin veya Nesting işlemini iptal edin.");
        return false;
    }
    // The question appears only if the DXF window was opened and holds manual parts; otherwise
    // exit needs no consent.
    return !FDxfWorkspace || !FDxfWorkspace->HasManualParts() ||
           Dialogs().Confirm(DialogParent(), "Manuel dizilimler oturum sonunda silinir. Uygulama kapatılsın mı?");
}

QWidget* TfrmDralvoMain::DialogParent()
{
    // A hidden or minimised window is no use as a parent, so dialogs then stand on their own.
    return isVisible() && !isMinimized() ? this : nullptr;
}
