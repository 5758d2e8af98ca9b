/*
 * Shows the certificate sheet: a header, an on-screen card and a generate button, then, once a
 * document exists, a PDF preview with save and share buttons. The dialog owns a
 * CertificateGeneration whose changed signal drives refresh, which swaps the card for the preview,
 * hides the generate button and shows the export actions. Saving goes through the save panel and a
 * UserFileSaver whose writes show a busy cursor, while sharing hands the PDF bytes to a share
 * menu.
 */
#include "detail/ExportPDFView.h"

#include "attachments/PDFPreviewView.h"
#include "detail/CertificateCardView.h"
#include "detail/CertificateGeneration.h"
#include "detail/PDFExportService.h"
#include "detail/ShareMenu.h"
#include "detail/SheetCloseButton.h"
#include "detail/TileButton.h"
#include "platform/files/DesktopFiles.h"
#include "ui/AlertBox.h"
#include "ui/FocusChain.h"
#include "ui/IconProvider.h"
#include "ui/SavingCursor.h"
#include "ui/TextLabel.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrova {

namespace {

void addShadow(QWidget *widget)
{
    auto *shadow = new QGraphicsDropShadowEffect(widget);
    // A faint black shadow with no offset, spread evenly on every side.
    shadow->setColor(QColor(0, 0, 0, 26));
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 0);
    widget->setGraphicsEffect(shadow);
}

CertificateGeneration *realGeneration(const WarrantyPtr &warranty, const Clock &clock)
{
    return new CertificateGeneration(
        [warranty, &clock] { return CertificateContent::of(*warranty, Moment::of(clock)); },
        [](const CertificateContent &content) { return PDFExportService().generateCertificatePDF(content); });
}

TileButton::Look cardButtonLook()
{
    return {TileButton::Arrangement::row,
            TextStyle::Body,
            QFont::Medium,
            16,
            14,
            12,
            TileButton::fill(NamedColor::CardBackground),
            [] { return Theme::instance()[NamedColor::TextPrimary]; }};
}

} // namespace

ExportPDFView::ExportPDFView(WarrantyPtr warranty, DesktopFiles &files, ShareService &share,
                             const Clock &clock, QWidget *parent)
    : ExportPDFView(warranty, files, share, clock, realGeneration(warranty, clock), parent)
{
}

ExportPDFView::ExportPDFView(WarrantyPtr warranty, DesktopFiles &files, ShareService &share,
                             const Clock &clock, CertificateGeneration *generation, QWidget *parent)
    : QDialog(parent)
    , m_warranty(std::move(warranty))
    , m_files(files)
    , m_share(share)
    , m_generation(generation)
    , m_saver(new UserFileSaver(this))
{
    showSavingCursor(this, *m_saver);
    // The sheet owns the drawing's state: closing it drops a result still on its way.
    m_generation->setParent(this);
    setWindowTitle(QStringLiteral("Certificat de Garantie"));
    resize(500, 680);
    QPalette background = palette();
    background.setColor(QPalette::Window, Theme::instance()[NamedColor::BackgroundSecondary]);
    setPalette(background);
    setAutoFillBackground(true);
    // The card is a snapshot taken once, here; it is not redrawn if the warranty changes later.
    m_card = new CertificateCardView(
        CertificateCard::of(CertificateContent::of(*m_warranty, Moment::of(clock))), this);
    build();
    connect(m_generation, &CertificateGeneration::changed, this, &ExportPDFView::refresh);
    // Runs once now so the first view matches the generation's state, which may already hold a
    // document.
    refresh();
}

void ExportPDFView::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 8, 24, 24);
    layout->setSpacing(24);
    auto *bar = new QHBoxLayout;
    auto *close = new SheetCloseButton(this);
    // Closing through reject ends the dialog, taking the generation with it.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    bar->addWidget(close);
    bar->addStretch();
    layout->addLayout(bar);
    layout->addWidget(buildHeader());
    addShadow(m_card);
    layout->addWidget(m_card);

    m_error = new QLabel(this);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_error->setFont(Typography::font(TextStyle::Caption));
    // The colour is read once here, so a later theme change does not restyle this label.
    m_error->setStyleSheet(
        QStringLiteral("color: %1;").arg(Theme::instance()[NamedColor::StatusExpired].name()));
    layout->addWidget(m_error);
    layout->addStretch(1);

    m_generateButton =
        new TileButton(QStringLiteral("arrow.down.doc.fill"), QStringLiteral("Générer le PDF"),
                       {TileButton::Arrangement::row, TextStyle::Headline, QFont::DemiBold, 18, 18, 14,
                        TileButton::gradient(NamedColor::StatusActive, NamedColor::StatusActiveDark, true),
                        [] { return Theme::instance().onAccent(); }},
                       this);
    // Clicks go straight to the generation, which ignores them while drawing or once done.
    connect(m_generateButton, &QAbstractButton::clicked, m_generation, &CertificateGeneration::generatePDF);
    layout->addWidget(m_generateButton);
    layout->addWidget(buildExportActions());
}

QWidget *ExportPDFView::buildHeader()
{
    auto *header = new QWidget(this);
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 16, 0, 0);
    layout->setSpacing(8);
    auto *emoji = new QLabel(QString::fromUtf8("📄"), header);
    emoji->setFont(Typography::system(40));
    auto *title = new TextLabel(QStringLiteral("Certificat de Garantie"), TextStyle::Title2,
                                NamedColor::TextPrimary, QFont::Bold, header);
    auto *subtitle = new TextLabel(QStringLiteral("Document PDF pour la revente"), TextStyle::Subheadline,
                                   NamedColor::TextSecondary, header);
    // The three labels get the same centring and go into the header in this order.
    for (QLabel *label : {emoji, static_cast<QLabel *>(title), static_cast<QLabel *>(subtitle)}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    return header;
}

QWidget *ExportPDFView::buildExportActions()
{
    m_exportActions = new QWidget(this);
    auto *layout = new QVBoxLayout(m_exportActions);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto *done = new QHBoxLayout;
    done->setSpacing(8);
    done->addStretch();
    auto *check = new QLabel(m_exportActions);
    // Drawn for the current device pixel ratio so the check stays sharp.
    check->setPixmap(IconProvider::pixmap(QStringLiteral("checkmark.circle.fill"), 20,
                                          Theme::instance()[NamedColor::StatusActive], devicePixelRatioF()));
    done->addWidget(check);
    done->addWidget(
        new TextLabel(QString::fromUtf8("PDF généré !"), TextStyle::Headline, NamedColor::TextPrimary));
    done->addStretch();
    layout->addLayout(done);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_saveButton = new TileButton(QStringLiteral("arrow.down.circle.fill"), QStringLiteral("Enregistrer"),
                                  cardButtonLook(), m_exportActions);
    m_shareButton = new TileButton(QStringLiteral("square.and.arrow.up"), QStringLiteral("Partager"),
                                   cardButtonLook(), m_exportActions);
    connect(m_saveButton, &QAbstractButton::clicked, this, &ExportPDFView::savePDF);
    // Given a function rather than bytes, since the PDF may not exist yet when the menu is built.
    m_shareMenu = new ShareMenu(m_shareButton, m_share, [this] { return sharedCertificate(); });
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_shareButton);
    layout->addLayout(buttons);
    return m_exportActions;
}

void ExportPDFView::refresh()
{
    const bool done = m_generation->pdfData().has_value();
    // The preview is made only once, the first time a document is seen.
    if (done && !m_preview) {
        m_preview = new PDFPreviewView(*m_generation->pdfData(), this, PDFPreviewView::Origin::ours);
        m_preview->setMaximumHeight(360);
        m_preview->setMinimumHeight(300);
        addShadow(m_preview);
        // Made last, it would come last to Tab too, after the buttons below it.
        chainFocus({m_preview, m_saveButton, m_shareButton});
        auto *layout = static_cast<QVBoxLayout *>(this->layout());
        // Inserted at the card's index, so the preview takes the card's place above the error and
        // the buttons.
        layout->insertWidget(layout->indexOf(m_card), m_preview);
    }
    m_card->setVisible(!done);
    // The label has empty text and stays hidden when there is no error; starting a new generation
    // clears it.
    m_error->setText(m_generation->errorMessage().value_or(QString()));
    m_error->setVisible(m_generation->errorMessage().has_value());
    const bool generating = m_generation->isGenerating();
    m_generateButton->setVisible(!done);
    // While drawing, the button stays visible but disabled and busy, so clicks cannot queue a
    // second run.
    m_generateButton->setEnabled(!generating);
    m_generateButton->setBusy(generating);
    m_generateButton->setLabel(generating ? QStringLiteral("Génération...")
                                          : QStringLiteral("Générer le PDF"));
    m_exportActions->setVisible(done);
}

void ExportPDFView::savePDF()
{
    // The saver reports back later; only a failure raises an alert, and a cancelled panel calls
    // nothing.
    m_generation->savePDF(m_files.savePanel, this, m_warranty->name(), *m_saver,
                          [this](const Result<> &saved) {
                              if (!saved)
                                  openFailureAlert(this, QStringLiteral("Enregistrement impossible"),
                                                   saved.error().description);
                          });
}

ShareItem ExportPDFView::sharedCertificate() const
{
    // The share button is shown only once the PDF is there.
    return {QString(), QStringLiteral("Certificat de Garantie - ") + m_warranty->name(),
            m_generation->pdfData().value_or(QByteArray()), certificateFileName(m_warranty->name())};
}

} // namespace kestrova
