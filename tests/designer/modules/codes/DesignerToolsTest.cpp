/*
 * Drives the real designer tools window through its controls, with simulated CorelDRAW and
 * Illustrator programs and preset dialog answers behind it. A test fills in fields, generates a
 * symbol and then judges what a user would get: the preview as a decoder reads it, the saved file,
 * or the content that arrived in the drawing program. The failure tests also look at what is left
 * behind, such as temporary files, open undo groups, half-drawn groups or a wait cursor.
 */
#include "designer/modules/codes/window/uDesignerToolsForm.h"
#include "tests/designer/modules/codes/uScanner.h"
#include "tests/support/corel/uSimulatedCorel.h"
#include "tests/support/illustrator/uSimulatedIllustrator.h"
#include "tests/support/uWindowDriver.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>

// Holds the window and its surroundings. The order of the members matters: the window is given the
// platform, so it is declared after the simulations and destroyed before them.
class DesignerTools : public testing::Test {
protected:
    DesignerTools()
    {
        // Sends temporary files into the test's own folder, so that Folder.Names() shows whether a
        // transfer left one behind. The members exist before this body runs, so the folder is
        // already there.
        qputenv("TMPDIR", Folder.Path().toLocal8Bit());
        Window.show();
    }
    ~DesignerTools() override { qunsetenv("TMPDIR"); }

    // Enters the text in the plain page, which serves barcodes and plain QR text. The other QR
    // contents have fields of their own and are filled in by their test.
    void Generate(TCodeKind kind, const QString& text)
    {
        User.Choose("cmbKind", static_cast<int>(kind));
        User.Type("memoInput", text);
        User.Click("btnGenerate");
    }

    // Reads the pixels the widget really paints, so an empty result means that no symbol can be
    // seen.
    QString ScanPreview() const { return Scan(User.Find("preview").grab().toImage()); }

    /// The file name that saving proposes.
    QString Proposal()
    {
        User.Click("btnSave");
        return Answers.LastFileDialog.FileName;
    }

    TSimulatedPlatform System;
    TSimulatedCorel Corel{System};
    TSimulatedIllustrator Illustrator{System};
    TTempFolder Folder;
    TPresetDialogs Answers;
    TfrmDesignerTools Window{System.Platform()};
    TWindowDriver User{Window};
};

TEST_F(DesignerTools, EveryQrContentScansBackFromThePreviewUntilAFieldChanges)
{
    const auto setMoment = [&](const char* date, const char* time, int hour) {
        // The fields take local time while the payload is written in UTC. Starting from a UTC hour
        // and converting it gives the same expected payload in whichever time zone the test runs.
        const QDateTime moment = QDateTime({2030, 1, 2}, {hour, 0}, Qt::UTC).toLocalTime();
        User.Find<QDateEdit>(date).setDate(moment.date());
        User.Find<QTimeEdit>(time).setTime(moment.time());
    };
    setMoment("dateEventStart", "timeEventStart", 7);
    setMoment("dateEventEnd", "timeEventEnd", 9);
    // Stays set for the whole loop and shows up in the last row as H:true.
    User.Click("chkWifiHidden");

    const std::tuple<std::map<const char*, QString>, QString, QString> cases[] = {
        {{{"memoInput", "Çığ\ndüştü"}}, "Çığ\ndüştü", "qr-kod.svg"},
        {{{"edtUrl", "ışık.example/ölçü"}}, "https://ışık.example/ölçü", "qr-web-adresi.svg"},
        {{{"edtEmail", "a@b"}, {"edtEmailSubject", "Dünya"}, {"memoEmailBody", "ş"}},
         "mailto:a@b?subject=D%C3%BCnya&body=%C5%9F",
         "qr-eposta.svg"},
        {{{"edtPhone", "0090 555"}}, "tel:0090555", "qr-telefon.svg"},
        {{{"edtSmsPhone", "112"}, {"memoSms", " İş: bitti"}}, "SMSTO:112: İş: bitti", "qr-sms.svg"},
        {{{"edtFirstName", "Gül"},
          {"edtLastName", "Şen"},
          {"edtContactPhone", "1 2"},
          {"edtContactEmail", "a@b"},
          {"edtCompany", "Öz"}},
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Şen;Gül;;;\r\nFN:Gül Şen\r\nORG:Öz\r\nTEL:12\r\nEMAIL:a@b\r\nEND:VCARD\r\n",
         "qr-kisi.svg"},
        {{{"edtEventTitle", "Açılış"}, {"edtEventPlace", "İzmir"}},
         "BEGIN:VEVENT\r\nSUMMARY:Açılış\r\nDTSTART:20300102T070000Z\r\nDTEND:20300102T090000Z\r\nLOCATION:İzmir\r\n"
         "END:VEVENT\r\n",
         "qr-etkinlik.svg"},
        {{{"edtLatitude", "42,5"}, {"edtLongitude", "-7.25"}}, "geo:42.5,-7.25", "qr-konum.svg"},
        {{{"edtWifiName", "Atölye"}, {"edtWifiPassword", "şifre"}},
         "WIFI:T:WPA;S:Atölye;P:şifre;H:true;;",
         "qr-wifi.svg"}};
    int content = 0;
    for (const auto& [fields, payload, fileName] : cases) {
        User.Choose("cmbQrKind", content++);
        for (const auto& [name, text] : fields)
            User.Type(name, text);
        // Takes the fields one at a time: generate, check, then touch this field alone. A field
        // whose change goes unnoticed would leave an outdated symbol ready for saving.
        for (const auto& [name, text] : fields) {
            User.Click("btnGenerate");
            EXPECT_EQ(ScanPreview(), payload);
            EXPECT_EQ(Proposal(), fileName);
            // The text is the same as before, yet typing it must already withdraw the symbol.
            User.Type(name, text);
            EXPECT_FALSE(User.IsEnabled("btnSave") || User.IsEnabled("btnCorel") || User.IsEnabled("btnIllustrator"));
        }
    }
}

TEST_F(DesignerTools, ABarcodeUsesThePlainPageAndAnErrorClearsIt)
{
    Generate(TCodeKind::Qr, "A");
    // The symbol has 29 modules a side, quiet zone included, and 29 * 0.8 mm = 23.20 mm.
    EXPECT_EQ(User.Text("lblStatus"), Regional("Düz metin QR hazır  •  23,20 × 23,20 mm"));
    // Leaves the QR choice on the Wi-Fi page. The barcode must still take its digits from the
    // plain page and hide this choice.
    User.Choose("cmbQrKind", 8);
    Generate(TCodeKind::Ean13, "400638133393");
    EXPECT_FALSE(User.Find("cmbQrKind").isVisible());
    // 113 x 82 modules at 0.33 mm give 37.29 x 27.06 mm. The text ends with the computed check
    // digit 1.
    EXPECT_EQ(User.Text("lblStatus"), Regional("EAN-13 hazır  •  37,29 × 27,06 mm  •  4006381333931"));
    EXPECT_EQ(ScanPreview(), "4006381333931");

    Generate(TCodeKind::Ean8, "1");
    EXPECT_EQ(User.Text("lblStatus"), "EAN-8 için 7 veya 8 rakam girin.");
    // The barcode generated before must not stay in view next to the error.
    EXPECT_EQ(ScanPreview(), "");
}

TEST_F(DesignerTools, TheCalendarIsTurkishInEveryRegion)
{
    auto& picker = User.Find<QDateEdit>("dateEventStart");
    // Day 1 and month 2 differ, so a region that puts the month first would show up in the text.
    picker.setDate({2030, 2, 1});
    EXPECT_EQ(picker.text(), "01.02.2030");
    EXPECT_EQ(picker.calendarWidget()->locale().monthName(2), "Şubat");
}

TEST_F(DesignerTools, AnOpenNetworkMasksThePasswordAgain)
{
    const auto& password = User.Find<QLineEdit>("edtWifiPassword");
    User.Choose("cmbQrKind", 8);
    User.Type("edtWifiPassword", "gizli");
    User.Click("chkShowWifiPassword");
    EXPECT_EQ(password.displayText(), "gizli");
    // Entry 2 is the network without a password. The field is switched off and goes back to
    // asterisks, although showing the password was chosen before.
    User.Choose("cmbWifiSecurity", 2);
    EXPECT_EQ(password.displayText(), "*****");
    EXPECT_FALSE(password.isEnabled() || User.IsEnabled("chkShowWifiPassword") || User.Find("lblWifiNote").isVisible());
}

TEST_F(DesignerTools, AFailedSaveLeavesTheOldFileWhole)
{
    const QString path = Folder.Write("kod.svg", "eski");
    Generate(TCodeKind::Code128, "ABC");
    // One answer for each of the two saves.
    Answers.Files = {path, path};
    {
        // Caps the size of written files at 100 bytes within this block, less than the SVG needs,
        // so writing breaks off midway as on a full disk.
        const TFileSizeLimit fullDisk(100);
        EXPECT_EQ(Proposal(), "code-128.svg");
    }
    EXPECT_TRUE(Answers.TakeMessages().value(0).startsWith("Dosya yazılamadı"));
    EXPECT_EQ(ContentOf(path), "eski");

    // The limit ended with the block, and the same symbol can be saved without generating it
    // again.
    User.Click("btnSave");
    EXPECT_EQ(ContentOf(path), SvgFileContent(BuildCode128("ABC")));
    EXPECT_EQ(User.Text("lblStatus"), "SVG kaydedildi. kod.svg");
}

TEST_F(DesignerTools, CorelImportsAPrivateTemporaryFileInOneUndoStep)
{
    QFile::Permissions permissions;
    // The temporary file is gone once the transfer ends, so its permissions have to be read at the
    // moment of the import.
    System.BeforeCall = [&](const std::string& member) {
        if (member == "Import")
            permissions = QFile::permissions(Folder.Path(Folder.Names().value(0)));
    };
    Generate(TCodeKind::Qr, "gizli");
    User.Click("btnCorel"); // Starts the program and creates a document.
    User.Click("btnCorel");
    EXPECT_EQ(User.Text("lblStatus"), "CorelDRAW belgesine SVG aktarıldı.");
    ASSERT_EQ(Corel.Documents.size(), 1u);
    // One step for each click. The second click uses the document that the first one created.
    EXPECT_EQ(Corel.ActiveDocument->UndoSteps, QStringList(2, "Dralvo - Kod aktar"));
    EXPECT_EQ(Corel.ActiveDocument->ActiveLayer().Imports.at(1).Content, SvgFileContent(BuildQrCode("gizli")));
    // On Unix Qt reports the rights of the owner and of the current user separately. These four
    // flags together mean that group and others have no access.
    EXPECT_EQ(permissions, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(Folder.Names(), QStringList());
}

TEST_F(DesignerTools, AFailedCorelTransferNamesItsStageAndLeavesNothingBehind)
{
    const TCdrDocument& document = Corel.NewDocument();
    Generate(TCodeKind::Qr, "gizli");
    // One call for each stage of the transfer: connecting, preparing the document and importing.
    // The messages are compared by their beginning, so the first row leaves open what follows the
    // stage.
    const std::pair<std::string, QString> cases[] = {{"VersionMajor", "CorelDRAW bağlantısı kurulamadı. "},
                                                     {"ActiveLayer", "CorelDRAW belgesi hazırlanamadı. Meşgul"},
                                                     {"Import", "CorelDRAW SVG içe aktarma işlemi başarısız. Meşgul"}};
    for (const auto& [member, message] : cases) {
        // Replaces the hook of the previous row. The name is copied into the hook, which stays in
        // place after this iteration.
        System.BeforeCall = [failing = member](const std::string& called) {
            if (called == failing)
                throw EAutomationError(rcFailed, "Meşgul");
        };
        User.Click("btnCorel");
        EXPECT_EQ(User.Text("lblStatus"), "CorelDRAW aktarımı tamamlanamadı.");
        EXPECT_TRUE(Answers.TakeMessages().value(0).startsWith(User.Text("lblStatus") + "\r\n" + message)) << member;
        // Whatever the stage, the undo group must be closed, the temporary file removed and the
        // wait cursor taken back.
        EXPECT_EQ(document.OpenCommandGroups, 0);
        EXPECT_EQ(Folder.Names(), QStringList());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(DesignerTools, AFailedImportIsReportedThoughClosingItsUndoStepFailsToo)
{
    System.BeforeCall = [](const std::string& member) {
        // The exception carries the name of the call, so the end of the message tells which of the
        // two failures was reported. It has to be the import, the cause, and not the failed
        // cleanup after it.
        if (member == "Import" || member == "EndCommandGroup")
            throw EAutomationError(rcFailed, member);
    };
    Generate(TCodeKind::Qr, "A");
    User.Click("btnCorel");
    EXPECT_THAT(Answers.TakeMessages().value(0).toStdString(), testing::EndsWith("başarısız. Import"));
}

TEST_F(DesignerTools, IllustratorDrawsAScannableSymbolCentredOnTheActiveArtboard)
{
    // Quotes, a backslash and a closing bracket would end a quoted script string early if they
    // were passed on without escaping.
    const QString text = R"("\'); x)";
    // Points per module: 0.33 mm at 72 points to 25.4 mm. Seven characters give 20 + 9 * 11 + 13 =
    // 132 modules, quiet zones included.
    constexpr double unit = 0.33 * 72 / 25.4, width = 132 * unit, height = 77 * unit;
    // The second artboard is the active one. It spans 100 to 300 across and 400 to 500 upwards, so
    // its centre is at (200, 450), away from the first board.
    Illustrator.Run("var doc = sim.open('Afis.ai', [0, 0, 10, -10]); doc.boards.push([100, 500, 300, 400]);"
                    "doc.activeBoard = 1;");
    Generate(TCodeKind::Code128, text);
    User.Click("btnIllustrator");
    EXPECT_EQ(User.Text("lblStatus"), "Illustrator belgesine SVG aktarıldı.");
    EXPECT_EQ(Illustrator.Run("app.coordinateSystem"), "artboard");

    const QJsonValue group = Illustrator.Query("doc.activeLayer.items[0]");
    EXPECT_EQ(group["name"], "Dralvo");
    TDesignerCode drawn{.Width = 132, .Height = 77};
    std::vector<QRect> paper;
    // Turns a drawn point back into modules, counted from the top left corner of a symbol centred
    // on the board. The vertical axis is flipped because it points upwards in the drawing and
    // downwards in the symbol.
    const auto modules = [&](const QJsonValue& point) {
        return (QPointF(point[0].toDouble() - (200 - width / 2), 450 + height / 2 - point[1].toDouble()) / unit)
            .toPoint();
    };
    for (const QJsonValue item : group["items"].toArray()) {
        if (item["typename"] != "PathItem")
            continue;
        // Points 3 and 1 are the top left and bottom right corners. QRect includes its last column
        // and row, so the far corner is moved back by one.
        const QRect box(modules(item["points"][3][0]), modules(item["points"][1][0]) - QPoint(1, 1));
        (item["fillColor"]["red"] == 255 ? paper : drawn.Bars).push_back(box);
    }
    EXPECT_EQ(paper, std::vector{QRect(0, 0, 132, 77)});
    // The bars alone, gathered from the drawing, must still decode to the text.
    EXPECT_EQ(Scan(drawn), text);

    const QJsonValue label = group["items"][0], letters = label["textRange"]["characterAttributes"];
    EXPECT_EQ(label["contents"], text);
    // The same place as in the SVG: half of the 132 modules across, with the baseline at 74.
    EXPECT_EQ(modules(label["anchor"]), QPoint(66, 74));
    EXPECT_EQ(label["textRange"]["paragraphAttributes"]["justification"], "center");
    EXPECT_NEAR(letters["size"].toDouble(), 9 * unit, 1e-9);
    EXPECT_EQ(letters["textFont"]["name"], "ArialMT");
}

TEST_F(DesignerTools, IllustratorGetsADocumentAndAFailedDrawingLeavesNoGroup)
{
    // Takes away the fonts and makes a pointText call fail while the labels are being drawn. By
    // then a group may already hold some items.
    Illustrator.Run("sim.fonts = {}; sim.fail('pointText', 3);");
    Generate(TCodeKind::Ean8, "9638507");
    User.Click("btnIllustrator");
    EXPECT_EQ(Answers.TakeMessages(), QStringList{"Illustrator aktarımı tamamlanamadı.\r\n"
                                                  "Illustrator SVG aktarımı başarısız. pointText failed"});
    EXPECT_EQ(Illustrator.Run("[app.activeDocument.activeLayer.items.length, app.coordinateSystem]"), "0,artboard");

    // The second attempt succeeds without fonts. It finds the document from the first attempt, so
    // there is still one, and draws a text for each of the eight digits.
    User.Click("btnIllustrator");
    EXPECT_EQ(Illustrator.Run("[app.documents.length, app.activeDocument.activeLayer.items[0].textFrames.length]"),
              "1,8");
}
