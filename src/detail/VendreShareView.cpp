/*
 * Builds a dialog that shows a resale text in a scrollable card under a title bar and a short
 * explanation, with a share tile at the bottom. A ShareMenu is attached to that tile and builds
 * its item from the stored text and product name only when asked.
 */
#include "detail/VendreShareView.h"

#include "detail/ShareMenu.h"
#include "detail/TileButton.h"
#include "ui/FocusScrollArea.h"
#include "ui/RoundedPanel.h"
#include "ui/TextLabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kestrova {

// The share tile's Look lists fields in declaration order: row, Subheadline, DemiBold, icon 16,
// vertical padding 14, radius 12, then the active-status fill and the on-accent text colour;
// horizontal padding keeps its default 16.
VendreShareView::VendreShareView(QString text, QString productName, ShareService &share, QWidget *parent)
    : QDialog(parent)
    , m_text(std::move(text))
    , m_productName(std::move(productName))
    , m_shareButton(new TileButton(
          QStringLiteral("square.and.arrow.up"), QStringLiteral("Partager l'annonce"),
          {TileButton::Arrangement::row, TextStyle::Subheadline, QFont::DemiBold, 16, 14, 12,
           TileButton::fill(NamedColor::StatusActive), [] { return Theme::instance().onAccent(); }},
          this))
{
    // Set before the header is built, since the title label copies windowTitle().
    setWindowTitle(QStringLiteral("Vendre ") + m_productName);
    setMinimumSize(450, 400);
    resize(480, 520);
    // The dialog's background colour is read from the theme once, here.
    QPalette background = palette();
    background.setColor(QPalette::Window, Theme::instance()[NamedColor::Background]);
    setPalette(background);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 12, 24, 24);
    layout->setSpacing(20);

    auto *bar = new QHBoxLayout;
    auto *close = new QPushButton(QStringLiteral("Fermer"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(close);
    auto *title = new TextLabel(windowTitle(), TextStyle::Headline, NamedColor::TextPrimary);
    title->setElided();
    title->setAlignment(Qt::AlignCenter);
    bar->addWidget(title, 1);
    // Balances the close button so that the title stays centred.
    bar->addSpacing(close->sizeHint().width());
    layout->addLayout(bar);

    auto *explanation = new TextLabel(
        QString::fromUtf8(
            "Texte d'annonce généré automatiquement. Tu peux le partager directement sur LeBonCoin, "
            "Vinted, WhatsApp ou autre."),
        TextStyle::Caption, NamedColor::TextSecondary);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    auto *card = new RoundedPanel(NamedColor::CardBackground, 12);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(16, 16, 16, 16);
    auto *body = new TextLabel(m_text, TextStyle::Body, NamedColor::TextPrimary);
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cardLayout->addWidget(body);
    cardLayout->addStretch();
    // Nothing inside takes the focus: the area itself does, so that the keyboard scrolls a long text.
    auto *scroll = new FocusScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(card);
    // An unpainted viewport lets the dialog's background show around the card.
    scroll->viewport()->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);

    // The item is made fresh at each share from m_text and m_productName; its other two fields
    // stay empty.
    m_shareMenu = new ShareMenu(m_shareButton, share, [this] {
        return ShareItem{m_text, m_productName, {}, {}};
    });
    layout->addWidget(m_shareButton);
}

} // namespace kestrova
