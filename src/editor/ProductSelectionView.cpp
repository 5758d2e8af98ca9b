/*
 * A screen listing the detected products as selectable cards under a header, followed by a store
 * and date bar and the buttons to add the selection or edit by hand. It keeps no product state of
 * its own. Each changed signal from the controller runs refresh, which rebuilds the cards only
 * when the list of product ids differs, then pushes every product into its card and updates the
 * info bar and the add button. Card toggles and button clicks go straight to the controller.
 */
#include "editor/ProductSelectionView.h"

#include "editor/AddWarrantyController.h"
#include "editor/ButtonBar.h"
#include "editor/PrimaryButton.h"
#include "editor/ProductSelectionRow.h"
#include "platform/Formatting.h"
#include "ui/IconProvider.h"
#include "ui/Theme.h"
#include "ui/Typography.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kestrova {

namespace {

QLabel *styledLabel(const QString &text, const QFont &font, NamedColor color)
{
    auto *label = new QLabel(text);
    // Plain text, so product, store or date text is never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::instance()[color].name()));
    return label;
}

// A caption with its symbol in front; `text` receives the caption's label.
QWidget *captionWithSymbol(const QString &symbol, QLabel *&text)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *icon = new QLabel;
    icon->setPixmap(IconProvider::pixmap(symbol, 13, Theme::instance()[NamedColor::TextSecondary],
                                         row->devicePixelRatioF()));
    layout->addWidget(icon);
    text = styledLabel(QString(), Typography::font(TextStyle::Caption), NamedColor::TextSecondary);
    layout->addWidget(text);
    return row;
}

void setCaption(QLabel *label, const std::optional<QString> &text)
{
    // An absent value hides the whole caption row, symbol included.
    label->parentWidget()->setVisible(text.has_value());
    label->setText(text.value_or(QString()));
}

} // namespace

ProductSelectionView::ProductSelectionView(AddWarrantyController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    auto *scroll = new QScrollArea;
    // The content follows the area's width, so the cards stretch across it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The rows take the focus and scroll into view; the area itself shows none.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *content = new QWidget;
    m_rowsLayout = new QVBoxLayout(content);
    m_rowsLayout->setContentsMargins(24, 0, 24, 12);
    m_rowsLayout->setSpacing(12);
    // The stretch stays last; cards are inserted before it by index, so they pack at the top.
    m_rowsLayout->addStretch();
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
    layout->addWidget(buildInfoBar());
    layout->addWidget(buildButtons());
    connect(&m_controller, &AddWarrantyController::changed, this, &ProductSelectionView::refresh);
    refresh();
}

QWidget *ProductSelectionView::buildHeader()
{
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 24, 0, 24);
    column->setSpacing(8);
    auto *icon = new QLabel;
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(IconProvider::pixmap(QStringLiteral("doc.text.magnifyingglass"), 40,
                                         Theme::instance()[NamedColor::StatusActive], devicePixelRatioF()));
    column->addWidget(icon);
    column->addWidget(styledLabel(QString::fromUtf8("Produits détectés"),
                                  Typography::font(TextStyle::Title2, QFont::Bold), NamedColor::TextPrimary));
    column->addWidget(styledLabel(QString::fromUtf8("Sélectionnez les produits à ajouter"),
                                  Typography::font(TextStyle::Subheadline), NamedColor::TextSecondary));
    return header;
}

QWidget *ProductSelectionView::buildInfoBar()
{
    // Kept in a member so refresh can hide the whole bar when there is no parsed information.
    m_infoBar = new QWidget;
    auto *column = new QVBoxLayout(m_infoBar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::instance()[NamedColor::Border].name()));
    column->addWidget(divider);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(24, 8, 24, 8);
    row->setSpacing(16);
    row->addStretch();
    row->addWidget(captionWithSymbol(QStringLiteral("storefront"), m_store));
    row->addWidget(captionWithSymbol(QStringLiteral("calendar"), m_date));
    row->addStretch();
    column->addLayout(row);
    return m_infoBar;
}

QWidget *ProductSelectionView::buildButtons()
{
    auto *bar = new ButtonBar;
    QVBoxLayout *column = bar->column();
    // Created with no text; refresh sets it from the controller.
    m_add = new PrimaryButton(QStringLiteral("checkmark"), QString());
    column->addWidget(m_add);
    m_editManually = new QPushButton(QStringLiteral("Modifier manuellement"));
    m_editManually->setFlat(true);
    m_editManually->setCursor(Qt::PointingHandCursor);
    m_editManually->setFont(Typography::font(TextStyle::Subheadline, QFont::Medium));
    m_editManually->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; }")
                                      .arg(Theme::instance()[NamedColor::TextSecondary].name()));
    column->addWidget(m_editManually, 0, Qt::AlignHCenter);
    connect(m_add, &QPushButton::clicked, &m_controller, &AddWarrantyController::addSelectedProducts);
    connect(m_editManually, &QPushButton::clicked, &m_controller, &AddWarrantyController::editManually);
    return bar;
}

void ProductSelectionView::rebuildRows()
{
    // Deleting the old cards also removes them from the layout. Each new card's lambda captures
    // its index, which stays correct because any change to the id sequence triggers a rebuild.
    qDeleteAll(m_rows);
    m_rows.clear();
    const QList<ProductInfo> &products = m_controller.detectedProducts();
    for (int i = 0; i < products.size(); ++i) {
        auto *row = new ProductSelectionRow(products[i]);
        connect(row, &ProductSelectionRow::toggled, &m_controller,
                [this, i] { m_controller.toggleProduct(i); });
        m_rowsLayout->insertWidget(i, row);
        m_rows.append(row);
    }
}

void ProductSelectionView::refresh()
{
    const QList<ProductInfo> &products = m_controller.detectedProducts();
    // Rebuilds only when the count or the id order changes. Toggling a selection keeps the same
    // ids, so the cards, and the focus on one of them, survive and are just updated.
    if (products.size() != m_rows.size() ||
        !std::equal(products.cbegin(), products.cend(), m_rows.cbegin(),
                    [](const ProductInfo &product, ProductSelectionRow *row) {
                        return row->product().id == product.id;
                    }))
        rebuildRows();
    // Every card gets its product again, which brings in the new selection state.
    for (int i = 0; i < products.size(); ++i)
        m_rows[i]->setProduct(products[i]);

    const auto &info = m_controller.parsedWarrantyInfo();
    // The bar shows only when there is parsed information; each caption is then hidden separately
    // when its value is missing.
    m_infoBar->setVisible(info.has_value());
    if (info) {
        setCaption(m_store, info->store);
        // A missing purchase date becomes nullopt and hides the date caption.
        setCaption(m_date, info->purchaseDate ? std::optional<QString>(Formatting::date(
                                                    *info->purchaseDate, Formatting::DateStyle::Medium))
                                              : std::nullopt);
    }
    m_add->setText(m_controller.addProductsButtonText());
    // Adding needs at least one selected product.
    m_add->setEnabled(m_controller.selectedProductCount() > 0);
}

} // namespace kestrova
