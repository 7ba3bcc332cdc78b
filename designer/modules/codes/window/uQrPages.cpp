/*
 * Builds the input pages for the kinds of QR content and turns what they hold into the text to
 * encode. Each Add method creates its fields, wraps them in a function that reads them when
 * called, and passes both to AddPage, which stores page and description under the same index. That
 * index links the list of captions, ShowPage and Current. Changes to the content run the handler
 * given to the constructor, so the owner can drop a symbol that no longer fits.
 */
#include "designer/modules/codes/window/uQrPages.h"

#include "designer/modules/codes/uQrContent.h"
#include "designer/modules/shared/uToolPanel.h"

#include <QDateTimeEdit>

namespace {

constexpr int PhoneLength = 32;
constexpr int EmailLength = 180;
const QString PhoneHint = "+90 555 000 00 00";

/// A date picker and a time picker.
class TMomentPicker : public QWidget {
public:
    // The edits receive their first values before the handler is connected, so creating a picker
    // does not count as a change.
    TMomentPicker(const QString& name, const QDateTime& moment, const THandler& changed)
        : FDate(new QDateEdit(moment.date())), FTime(new QTimeEdit(moment.time()))
    {
        FDate->setObjectName("date" + name);
        // Sets the language of the month and day names in the calendar popup.
        FDate->setLocale(QLocale::Turkish);
        FDate->setDisplayFormat("dd.MM.yyyy");
        FDate->setCalendarPopup(true);
        FTime->setObjectName("time" + name);
        FTime->setDisplayFormat("HH:mm");
        On(FDate, &QDateEdit::dateChanged, changed);
        On(FTime, &QTimeEdit::timeChanged, changed);

        auto* row = new QHBoxLayout(this);
        row->setContentsMargins({});
        row->addWidget(FDate, 2);
        row->addWidget(FTime, 1);
    }

    TLocalTime Value() const { return {FDate->date(), FTime->time()}; }

private:
    QDateEdit* FDate;
    QTimeEdit* FTime;
};

} // namespace

// FChanged is stored first because the fields take it while the pages are built. The order of the
// calls fixes the page numbers, and the text page must stay first: the owner shows page 0 for
// barcodes.
TQrPages::TQrPages(THandler changed) : FChanged(std::move(changed))
{
    setObjectName("pagesQr");
    AddTextPage();
    AddUrlPage();
    AddEmailPage();
    AddPhonePage();
    AddSmsPage();
    AddContactPage();
    AddEventPage();
    AddGeoPage();
    AddWifiPage();
}

// In page order, so a row of the list made from these captions is also the index for ShowPage.
QStringList TQrPages::Captions() const
{
    QStringList captions;
    for (const TQrContentKind& kind : FKinds)
        captions << kind.Caption;
    return captions;
}

// The caption goes to the plain text page whichever page is shown. The caller passes a valid page
// number, as Current uses it to index FKinds.
void TQrPages::ShowPage(int index, const QString& plainTextCaption)
{
    lblInput->setText(plainTextCaption);
    // Hidden pages must claim no room.
    for (int page = 0; page < count(); ++page)
        widget(page)->setSizePolicy(QSizePolicy::Preferred,
                                    page == index ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    setCurrentIndex(index);
    // Tells the surrounding layouts that the size hints have changed; the owner asks for the
    // panel's minimum height right after this call.
    updateGeometry();
}

// The label is made by hand and kept in lblInput because ShowPage rewrites it for barcodes. The
// text goes out as typed, and an empty field gives an empty string here; judging it is left to
// whoever encodes it.
void TQrPages::AddTextPage()
{
    QPlainTextEdit* text = NewLongField("memoInput", 1024);
    auto* field = new QVBoxLayout;
    field->setSpacing(3);
    field->addWidget(lblInput = NewLabel("Metin", "lblInput"));
    field->addWidget(text);
    AddPage({"Düz metin", "Düz metin / barkod", "qr-kod.svg", 183, [=] { return text->toPlainText(); }}, {{field}});
}

void TQrPages::AddUrlPage()
{
    QLineEdit* address = NewField("edtUrl", 512, "https://www.example.com");
    // Copies the pointer, not the text, so the address is read at the time of the call. The field
    // belongs to a page of this widget and the function sits in FKinds, so the two share one
    // lifetime. The other pages work the same way.
    const auto build = [=] { return BuildUrlPayload(address->text()); };
    AddPage({"Web adresi (URL)", "Web adresi", "qr-web-adresi.svg", 149, build}, {{Captioned("Web adresi", address)}});
}

void TQrPages::AddEmailPage()
{
    QLineEdit* address = NewField("edtEmail", EmailLength, "bilgi@example.com");
    QLineEdit* subject = NewField("edtEmailSubject", 160);
    QPlainTextEdit* body = NewLongField("memoEmailBody", 350);
    // The optional fields are passed on even when empty; BuildMailtoPayload receives all three as
    // typed.
    const auto build = [=] { return BuildMailtoPayload(address->text(), subject->text(), body->toPlainText()); };
    AddPage({"E-posta", "E-posta", "qr-eposta.svg", 231, build},
            {{Captioned("E-posta adresi", address), Captioned("Konu (isteğe bağlı)", subject)},
             {Captioned("İleti (isteğe bağlı)", body)}});
}

void TQrPages::AddPhonePage()
{
    QLineEdit* phone = NewField("edtPhone", PhoneLength, PhoneHint);
    const auto build = [=] { return BuildTelPayload(phone->text()); };
    AddPage({"Telefon numarası", "Telefon", "qr-telefon.svg", 149, build}, {{Captioned("Telefon numarası", phone)}});
}

// The memo has a row to itself and takes the spare height, while the phone field above keeps its
// own.
void TQrPages::AddSmsPage()
{
    QLineEdit* phone = NewField("edtSmsPhone", PhoneLength, PhoneHint);
    QPlainTextEdit* message = NewLongField("memoSms", 480);
    const auto build = [=] { return BuildSmsPayload(phone->text(), message->toPlainText()); };
    AddPage({"SMS", "SMS", "qr-sms.svg", 231, build},
            {{Captioned("Alıcının telefon numarası", phone)}, {Captioned("SMS metni (isteğe bağlı)", message)}});
}

void TQrPages::AddContactPage()
{
    QLineEdit* firstName = NewField("edtFirstName", 120);
    QLineEdit* lastName = NewField("edtLastName", 120);
    QLineEdit* phone = NewField("edtContactPhone", PhoneLength);
    QLineEdit* email = NewField("edtContactEmail", EmailLength);
    QLineEdit* company = NewField("edtCompany", 160);
    // All five texts go out unchecked. What is required, and what an empty one means, is settled
    // in BuildVCardPayload.
    const auto build = [=] {
        return BuildVCardPayload(firstName->text(), lastName->text(), phone->text(), email->text(), company->text());
    };
    AddPage({"Kişi (vCard)", "Kişi", "qr-kisi.svg", 247, build},
            {{Captioned("Ad", firstName), Captioned("Soyad", lastName)},
             {Captioned("Telefon (isteğe bağlı)", phone), Captioned("E-posta (isteğe bağlı)", email)},
             {Captioned("Firma (isteğe bağlı)", company)}});
}

void TQrPages::AddEventPage()
{
    constexpr int hour = 3600;
    const QDateTime now = QDateTime::currentDateTime();
    // Cuts the time to the full hour and adds one: at 14:35 the start is 15:00 and the end 16:00.
    // Adding seconds to a date and time, not to a bare time, carries over midnight: at 23:10 the
    // start is 00:00 of the next day.
    const QDateTime nextHour = QDateTime(now.date(), QTime(now.time().hour(), 0)).addSecs(hour);

    QLineEdit* title = NewField("edtEventTitle", 156);
    QLineEdit* place = NewField("edtEventPlace", 160);
    // The pickers are no line edits, so they get the change handler here instead of through
    // NewField.
    auto* start = new TMomentPicker("EventStart", nextHour, FChanged);
    auto* end = new TMomentPicker("EventEnd", nextHour.addSecs(hour), FChanged);
    const auto build = [=] { return BuildEventPayload(title->text(), place->text(), start->Value(), end->Value()); };
    AddPage({"Takvim etkinliği", "Takvim etkinliği", "qr-etkinlik.svg", 247, build},
            {{Captioned("Etkinlik başlığı", title), Captioned("Yer (isteğe bağlı)", place)},
             {Captioned("Başlangıç tarihi ve saati", start), Captioned("Bitiş tarihi ve saati", end)}},
            NewNote("Saatler bilgisayarın saat dilimine göre girilir."));
}

void TQrPages::AddGeoPage()
{
    QLineEdit* latitude = NewField("edtLatitude", 20, "41.0082");
    QLineEdit* longitude = NewField("edtLongitude", 20, "28.9784");
    // Coordinates travel as text; reading the numbers and checking them is up to BuildGeoPayload.
    const auto build = [=] { return BuildGeoPayload(latitude->text(), longitude->text()); };
    AddPage({"Coğrafi konum", "Coğrafi konum", "qr-konum.svg", 149, build},
            {{Captioned("Enlem", latitude), Captioned("Boylam", longitude)}});
}

void TQrPages::AddWifiPage()
{
    QLineEdit* name = NewField("edtWifiName", 32);
    // The rows must keep the order of TWifiSecurity, since the row number is cast to it below and
    // in WifiSecurityChanged.
    cmbWifiSecurity = NewChoice("cmbWifiSecurity", {"WPA / WPA2 - Kişisel", "WEP", "Parolasız ağ"},
                                [this] { WifiSecurityChanged(); });
    edtWifiPassword = NewField("edtWifiPassword", 256);
    edtWifiPassword->setEchoMode(QLineEdit::Password);
    edtWifiPassword->setStyleSheet("lineedit-password-character: 42"); // "*"
    edtWifiPassword->setFont(UiFont(ToolFontPixels));                  // A styled control inherits no font.
    QCheckBox* hidden = NewCheckBox("chkWifiHidden", "Gizli ağ", false, FChanged);
    // Does not run FChanged: showing the password leaves the content as it is, so a finished
    // symbol may stay.
    chkShowWifiPassword =
        NewCheckBox("chkShowWifiPassword", "Parolayı göster", false, [this] { ShowWifiPasswordClick(); });
    lblWifiNote = NewNote("Wi-Fi QR kodunu tarayan kişi, kodda kayıtlı parolayı okuyabilir.", "lblWifiNote");

    auto* options = new QHBoxLayout;
    options->addWidget(hidden, 0, Qt::AlignBottom);
    options->addWidget(chkShowWifiPassword, 1, Qt::AlignBottom);
    // Captures this as well, because the password field and the security list are members that the
    // handlers below also use.
    const auto build = [=, this] {
        // The password goes along for an open network too, as disabling the field does not empty
        // it; the security value beside it tells the builder which case applies.
        return BuildWifiPayload(name->text(), edtWifiPassword->text(),
                                static_cast<TWifiSecurity>(cmbWifiSecurity->currentIndex()), hidden->isChecked());
    };
    AddPage({"Wi-Fi bağlantısı", "Wi-Fi", "qr-wifi.svg", 234, build},
            {{Captioned("Ağ adı (SSID)", name), Captioned("Güvenlik", cmbWifiSecurity)},
             {Captioned("Ağ parolası", edtWifiPassword), options}},
            lblWifiNote);
}

// Adds the page to the stack and its description to FKinds. Both must happen together and in the
// same order, or Current would return the description of another page.
void TQrPages::AddPage(TQrContentKind kind, std::initializer_list<TRow> rows, QLabel* note)
{
    auto* page = new QWidget;
    page->setAccessibleName(kind.PageCaption);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins({});
    for (const TRow& fields : rows) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        // Equal stretch: two fields share a row half and half, and a single one fills it.
        for (QLayout* field : fields)
            row->addLayout(field, 1);
        layout->addLayout(row);
    }
    if (note)
        layout->addWidget(note);
    // The search works after the rows are in place, because adding them to the page's layout is
    // what makes the fields children of the page. Without a memo the stretch keeps the fields at
    // the top.
    if (!page->findChild<QPlainTextEdit*>()) // A memo takes the spare room.
        layout->addStretch();
    addWidget(page);
    // The last use of kind, as the move empties it; its PageCaption was read above.
    FKinds.push_back(std::move(kind));
}

// Returns a field without a parent; it gets one when AddPage puts its row into the page. Without a
// hint the placeholder stays empty.
QLineEdit* TQrPages::NewField(const char* name, int maxLength, const QString& hint) const
{
    QLineEdit* edit = NewEdit(name, {}, FChanged);
    edit->setMaxLength(maxLength);
    edit->setPlaceholderText(hint);
    return edit;
}

QPlainTextEdit* TQrPages::NewLongField(const char* name, int maxLength) const
{
    QPlainTextEdit* memo = NewMemo(name, {}, maxLength, FChanged);
    // Keeps a memo usable when the panel is low.
    memo->setMinimumHeight(48);
    return memo;
}

// An open network has no password, so the field, its check box and the warning about it are
// switched off. The typed password is kept and is there again when the user returns to a secured
// network.
void TQrPages::WifiSecurityChanged()
{
    const bool secured = static_cast<TWifiSecurity>(cmbWifiSecurity->currentIndex()) != TWifiSecurity::Open;
    edtWifiPassword->setEnabled(secured);
    chkShowWifiPassword->setEnabled(secured);
    lblWifiNote->setVisible(secured);
    if (!secured) {
        chkShowWifiPassword->setChecked(false);
        // Called directly so that the field is masked again whether or not setChecked runs the
        // handler. A password shown earlier thus comes back hidden.
        ShowWifiPasswordClick();
    }
    // The security type is part of the payload, so the symbol made before no longer fits.
    FChanged();
}

void TQrPages::ShowWifiPasswordClick()
{
    edtWifiPassword->setEchoMode(chkShowWifiPassword->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}
