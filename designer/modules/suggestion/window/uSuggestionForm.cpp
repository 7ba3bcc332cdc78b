/*
 * Collects a title, a description and an optional e-mail address in a tool window and posts them
 * in the background. A send locks the inputs and hands the texts to SendSuggestion, whose reply
 * comes back through the event loop to RequestDone, which unlocks them. FRequestId is made at the
 * first send of a text and outlives a failed one, so a retry of the unchanged text carries the
 * same id.
 */
#include "designer/modules/suggestion/window/uSuggestionForm.h"

#include "common/uFormat.h"
#include "designer/modules/shared/uToolPanel.h"

#include <QUuid>

TfrmSuggestion::TfrmSuggestion(TSuggestionEndpoint endpoint)
    : TToolWindow("Yazılım Öner", {685, 495}, {568, 468}), FEndpoint(std::move(endpoint))
{
    const auto changed = [this] { InputChanged(); };
    edtSubject = NewEdit("edtSubject", {}, changed);
    edtSubject->setMaxLength(120);
    memoDetails = NewMemo("memoDetails", {}, 3000, changed);
    memoDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtEmail = NewEdit("edtEmail", {}, changed);
    edtEmail->setMaxLength(254);

    auto* footer = new QHBoxLayout;
    footer->addWidget(lblStatus = NewStatusLine(), 1);
    footer->addWidget(btnSend = NewDefaultButton("btnSend", "Öneriyi Gönder", [this] { SendClick(); }));
    btnSend->setDefault(false); // Enter after the title must not send a half-written text.

    QVBoxLayout* panel = AddToolPanel(this, windowTitle(), "İhtiyaç duyduğunuz bir aracı veya özelliği anlatın.");
    panel->addLayout(Captioned("Öneri başlığı", edtSubject));
    panel->addLayout(Captioned("Açıklama", memoDetails), 1);
    panel->addLayout(Captioned("E-posta (isteğe bağlı)", edtEmail));
    panel->addWidget(NewNote("Gönderdiğiniz bilgiler Kemvar Yazılımın öneri listesine kaydedilir."));
    panel->addLayout(footer);
}

void TfrmSuggestion::InputChanged()
{
    // A changed text is a new suggestion; under the old id the service could drop it as a repeat.
    FRequestId.clear();
    lblStatus->clear();
}

void TfrmSuggestion::SendClick()
{
    const QString title = edtSubject->text().trimmed();
    const QString description = memoDetails->toPlainText().trimmed();
    if (title.isEmpty())
        return AskFor(edtSubject, "Önerinize bir başlık yazın.");
    if (description.isEmpty())
        return AskFor(memoDetails, "İstediğiniz özelliği açıklayın.");
    if (FRequestId.isEmpty())
        FRequestId = QUuid::createUuid().toString(QUuid::WithoutBraces);

    // Until the reply comes, the texts stay as they were sent and a second click cannot start
    // another request.
    LockInputs(true);
    lblStatus->setText("Öneriniz gönderiliyor…");
    // With the window as receiver, a reply that arrives after its destruction is dropped, so the
    // captured `this` is not used then.
    SendSuggestion(FEndpoint, {FRequestId, title, description, edtEmail->text().trimmed()}, this,
                   [this](const TSuggestionReply& reply) { RequestDone(reply); });
}

void TfrmSuggestion::RequestDone(const TSuggestionReply& reply)
{
    LockInputs(false);
    // The texts and the id stay, ready for another try.
    if (reply.Number <= 0)
        return lblStatus->setText(reply.Notice);
    edtSubject->clear();
    memoDetails->clear();
    edtEmail->clear();
    FRequestId.clear();
    // Set last, because clearing the inputs can run InputChanged, which empties the status line.
    lblStatus->setText(Format("Öneriniz alındı. Kayıt no %d", reply.Number));
}

void TfrmSuggestion::LockInputs(bool locked)
{
    edtSubject->setReadOnly(locked);
    memoDetails->setReadOnly(locked);
    edtEmail->setReadOnly(locked);
    btnSend->setEnabled(!locked);
}

void TfrmSuggestion::AskFor(QWidget* input, const QString& message)
{
    lblStatus->setText(message);
    input->setFocus();
}
