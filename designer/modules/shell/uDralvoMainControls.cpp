// The start window's look: its header, cards and menus.

#include "common/ui/uWidgets.h"
#include "designer/modules/shell/uDralvoMain.h"
#include "designer/modules/shell/uStartCard.h"

#include <QMenu>

QWidget* TfrmDralvoMain::NewHeader()
{
    QLabel* title = NewHeading("Dralvo", 34, "lblTitle");
    SetTextColour(title, Qt::white);
    QLabel* choose = NewLabel("Bir nesting çalışma alanı seçin.", "lblChoose");
    choose->setFont(UiFont(15));
    SetTextColour(choose, {169, 198, 227});

    auto* header = new QWidget;
    header->setObjectName("pnlHeader");
    header->setFixedHeight(136);
    SetBackground(header, {33, 42, 55});
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(28, 0, 28, 0);
    column->setAlignment(Qt::AlignVCenter);
    column->addWidget(title);
    column->addWidget(choose);
    return header;
}

QLayout* TfrmDralvoMain::NewCards()
{
    const std::tuple<const char*, TModuleTag, const char*, const char*> cards[] = {
        {"btnCorel", TModuleTag::Corel, "Corel Nesting", "CorelDRAW"},
        {"btnIllustrator", TModuleTag::Illustrator, "Illustrator Nesting", "Adobe Illustrator"},
        {"btnAutoCAD", TModuleTag::AutoCad, "AutoCAD Nesting", "AutoCAD"},
        {"btnFiles", TModuleTag::Files, "Dosyadan Nesting", "DXF"},
        {"btnZorvalen", TModuleTag::Zorvalen, "Zorvalen", "Işıklı tabela tasarımı"},
        {"btnDesignerTools", TModuleTag::DesignerTools, "Tasarımcı Araçları", ""},
    };
    auto* grid = new QGridLayout;
    grid->setContentsMargins(28, 24, 28, 24);
    grid->setSpacing(16);
    for (const auto& [name, tag, title, detail] : cards) {
        const bool opensMenu = tag == TModuleTag::DesignerTools;
        TStartCard* card = TStartCard::NewCard(title, detail, opensMenu ? "▾" : "↗");
        card->setObjectName(name);
        On(card, &QAbstractButton::clicked, [this, module = tag] { NestingClick(module); });
        grid->addWidget(card, grid->count() / 2, grid->count() % 2);
        if (opensMenu)
            btnDesignerTools = card;
    }

    btnDesignerTools->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnDesignerTools, &QWidget::customContextMenuRequested, this,
            [this](QPoint point) { designerMenu->popup(btnDesignerTools->mapToGlobal(point)); });
    return grid;
}

QMenu* TfrmDralvoMain::NewDesignerMenu()
{
    auto* menu = new QMenu(this);
    AddMenuItem(menu, "miDesignerCodes", "&QR ve Barkod", [this] { DesignerCodesClick(); });
    AddMenuItem(menu, "miNeon", "Neon LED Dizimi", [this] { NeonClick(); });
    AddMenuItem(menu, "miColorConverter", "&Renk Dönüştürücü", [this] { ColorConverterClick(); });
    AddMenuItem(menu, "miSalesPrice", "&Tahmini Satış Fiyatı Hesaplayıcı", [this] { SalesPriceClick(); });
    AddMenuItem(menu, "miMarketplacePrice", "&Pazaryeri Satış Fiyatı Hesaplayıcı", [this] { MarketplacePriceClick(); });
    AddMenuItem(menu, "miExifReader", "&EXIF Bilgisi Okuyucu", [this] { ExifReaderClick(); });
    AddMenuItem(menu, "miFontGuide", "Ta&vsiye Edilen Fontlar", [this] { FontGuideClick(); });
    AddMenuItem(menu, "miSuggestion", "&Yazılım Öner", [this] { SuggestionClick(); });
    return menu;
}

QMenu* TfrmDralvoMain::NewTrayMenu()
{
    auto* menu = new QMenu(this);
    menu->setDefaultAction(AddMenuItem(menu, "miWelcome", "Karşılama", [this] { WelcomeClick(); }));
    AddMenuItem(menu, "miModulePanel", "Sağ ikonları göster", [this] { ModulePanelClick(); });
    AddMenuItem(menu, "miZorvalen", "Zorvalen", [this] { ZorvalenClick(); });
    menu->addSeparator();
    AddMenuItem(menu, "miExit", "Çıkış", [this] { ExitClick(); });
    return menu;
}
