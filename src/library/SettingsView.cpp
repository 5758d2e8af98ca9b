/*
 * Builds a fixed-size settings window of three tabs, assembled from FormRow rows grouped by
 * formSection and stacked by tabPage. Controls write to Preferences only on user action.
 * Preferences change signals call the show methods, which copy the stored values back into the
 * controls, so a value changed elsewhere appears here too. The tab builders create the widgets
 * that the show methods and applyLook use, so they run before the signal connections are made.
 * applyLook recolours the tab icons and link buttons whenever the theme changes.
 */
#include "library/SettingsView.h"

#include "library/AboutInfo.h"
#include "library/AppTheme.h"
#include "library/SegmentedControl.h"
#include "library/SyncStatus.h"
#include "platform/PersistenceStatus.h"
#include "platform/Preferences.h"
#include "platform/UrlOpener.h"
#include "ui/AlertBox.h"
#include "ui/CloseShortcuts.h"
#include "ui/IconProvider.h"
#include "ui/PlainText.h"
#include "ui/RoundedPanel.h"
#include "ui/TextLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kestrova {

namespace {

// Reminder lead times offered, in days; each is stored as the combo box item's data.
const QList<int> kLeadTimes{7, 14, 30, 60};

// A form row: a leading widget and controls at the trailing edge; every row but the first
// of a section draws the line that parts it from the one above, so a hidden row takes its
// line with it.
class FormRow : public QWidget {
public:
    // Lays out the leading widget, a stretch, then the trailing widgets, each vertically centred.
    FormRow(QWidget *leading, const QList<QWidget *> &trailing)
    {
        setMinimumHeight(36);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 5, 0, 4);
        layout->setSpacing(6);
        layout->addWidget(leading);
        layout->addStretch();
        for (QWidget *widget : trailing)
            layout->addWidget(widget, 0, Qt::AlignVCenter);
        // Repaints so the dividing line takes the new border colour.
        connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
    }

    // Only stores the flag, with no repaint; formSection sets it before the row is shown.
    void setDivided(bool divided) { m_divided = divided; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // An undivided row draws nothing of its own.
        if (!m_divided)
            return;
        QPainter painter(this);
        // The divider is a one-pixel line across the row's top edge, so it sits between this row
        // and the one above.
        painter.fillRect(QRect(0, 0, width(), 1), Theme::instance()[NamedColor::Border]);
    }

private:
    bool m_divided = false;
};

// A row whose leading widget is a body-text label in the primary text colour.
FormRow *formRow(const QString &label, const QList<QWidget *> &trailing)
{
    return new FormRow(new TextLabel(label, TextStyle::Body, NamedColor::TextPrimary), trailing);
}

// A form section: its header above a rounded group of rows.
QWidget *formSection(const QString &title, const QList<FormRow *> &rows)
{
    auto *section = new QWidget;
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *header =
        new TextLabel(title, TextStyle::Subheadline, NamedColor::TextSecondary, QFont::DemiBold, section);
    header->setContentsMargins(10, 0, 0, 0);
    layout->addWidget(header);

    auto *group = new RoundedPanel(NamedColor::CardBackground, 8, section);
    auto *rowsLayout = new QVBoxLayout(group);
    rowsLayout->setContentsMargins(12, 2, 12, 2);
    rowsLayout->setSpacing(0);
    // Only rows after the first get a divider, so the rounded group has no line at its top.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i]->setDivided(i > 0);
        rowsLayout->addWidget(rows[i]);
    }
    layout->addWidget(group);
    return section;
}

QWidget *tabPage(const QList<QWidget *> &sections)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(18);
    for (QWidget *section : sections)
        layout->addWidget(section);
    // The trailing stretch keeps the sections packed at the top of the page.
    layout->addStretch();
    return page;
}

} // namespace

SettingsView::SettingsView(Preferences &preferences, UrlOpener &urlOpener, QWidget *parent)
    : QWidget(parent)
    , m_preferences(preferences)
    , m_urlOpener(urlOpener)
    , m_tabs(new QTabWidget(this))
{
    setWindowTitle(QStringLiteral("Réglages"));
    installCloseShortcuts(*this);
    m_tabs->setDocumentMode(true);
    // With the fixed-size layout constraint below, the window comes to 450 + 40 by 350 + 40 and
    // cannot be resized.
    m_tabs->setFixedSize(450, 350);
    // Tab order matters: applyLook sets the icons by index 0, 1 and 2.
    m_tabs->addTab(generalTab(), QStringLiteral("Général"));
    m_tabs->addTab(notificationsTab(), QStringLiteral("Notifications"));
    m_tabs->addTab(aboutTab(), QStringLiteral("À propos"));
    m_tabs->setCurrentIndex(0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(m_tabs, 0, Qt::AlignCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // These connections follow the tab builders because each show method reaches into widgets they
    // create.
    connect(&m_preferences, &Preferences::appThemeChanged, this, &SettingsView::showTheme);
    connect(&m_preferences, &Preferences::persistenceStatusChanged, this, &SettingsView::showSyncStatus);
    connect(&m_preferences, &Preferences::persistenceErrorChanged, this, &SettingsView::showSyncStatus);
    connect(&m_preferences, &Preferences::notificationsEnabledChanged, this,
            &SettingsView::showNotifications);
    connect(&m_preferences, &Preferences::notificationDaysBeforeChanged, this,
            &SettingsView::showNotifications);
    connect(&Theme::instance(), &Theme::changed, this, &SettingsView::applyLook);
    // First call, to set the tab icons and link colours before the window shows.
    applyLook();
}

QWidget *SettingsView::generalTab()
{
    QStringList names;
    for (const AppTheme theme : allAppThemes())
        names.append(displayName(theme));
    // Segments follow allAppThemes() order, so an index maps back to a theme both here and in
    // showTheme.
    m_theme = new SegmentedControl(names);
    connect(m_theme, &SegmentedControl::activated, this,
            [this](int index) { m_preferences.setAppTheme(rawValue(allAppThemes().at(index))); });
    showTheme();

    m_syncSymbol = new QLabel;
    m_syncText = new TextLabel(QString(), TextStyle::Body, NamedColor::TextSecondary);
    FormRow *syncRow = formRow(QStringLiteral("Synchronisation en ligne"), {m_syncSymbol, m_syncText});
    // Kept so that showSyncStatus can set the error tooltip on the whole row.
    m_syncRow = syncRow;
    showSyncStatus();

    return tabPage({formSection(QStringLiteral("Apparence"), {formRow(QStringLiteral("Thème"), {m_theme})}),
                    formSection(QStringLiteral("Synchronisation"), {syncRow})});
}

QWidget *SettingsView::notificationsTab()
{
    m_notificationsEnabled = new QCheckBox;
    m_notificationsEnabled->setAccessibleName(QStringLiteral("Activer les notifications"));
    // clicked, unlike toggled, fires only for the user; setChecked in showNotifications therefore
    // writes nothing back.
    connect(m_notificationsEnabled, &QCheckBox::clicked, this,
            [this](bool checked) { m_preferences.setNotificationsEnabled(checked); });

    m_leadTime = new QComboBox;
    for (const int days : kLeadTimes)
        m_leadTime->addItem(QStringLiteral("%1 jours").arg(days), days);
    // activated fires only for a user's choice, so setCurrentIndex in showNotifications does not
    // write back. The stored number of days comes from the item data, not the index.
    connect(m_leadTime, &QComboBox::activated, this, [this](int index) {
        m_preferences.setNotificationDaysBefore(m_leadTime->itemData(index).toInt());
    });
    FormRow *leadTimeRow = formRow(QStringLiteral("Rappel avant expiration"), {m_leadTime});
    m_leadTimeRow = leadTimeRow;
    showNotifications();

    return tabPage({formSection(
        QStringLiteral("Notifications"),
        {formRow(QStringLiteral("Activer les notifications"), {m_notificationsEnabled}), leadTimeRow})});
}

QWidget *SettingsView::aboutTab()
{
    auto *version = new TextLabel(AboutInfo::appVersion(), TextStyle::Body, NamedColor::TextSecondary);
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QList<FormRow *> rows{formRow(QStringLiteral("Version"), {version})};
    for (const AboutLink &link : AboutInfo::links()) {
        auto *button = new QPushButton(link.title);
        // applyLook finds the link buttons by this object name to colour them.
        button->setObjectName(QStringLiteral("link"));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolTip(link.url.toDisplayString());
        // Nothing more to do when no browser takes the address.
        connect(button, &QPushButton::clicked, this, [this, url = link.url] {
            // When the address cannot be opened, the error's description is shown in an alert over
            // this window.
            m_urlOpener.openUrl(url, this, [this](const Result<> &opened) {
                if (!opened)
                    openNotOpenedAlert(this, opened.error().description);
            });
        });
        rows.append(new FormRow(button, {}));
    }

    auto *statement = new TextLabel(
        QStringLiteral(
            "Vos données sont stockées localement sur votre appareil. Kestrova n'a jamais accès à vos "
            "informations."),
        TextStyle::Caption, NamedColor::TextSecondary);
    statement->setWordWrap(true);
    statement->setContentsMargins(0, 8, 0, 8);
    auto *statementRow = new FormRow(statement, {});
    // Index 0 is the leading label; giving it stretch 1 lets the statement take the row's width
    // and wrap there.
    static_cast<QHBoxLayout *>(statementRow->layout())->setStretch(0, 1);

    return tabPage({formSection(QStringLiteral("À propos"), rows),
                    formSection(QStringLiteral("Données"), {statementRow})});
}

void SettingsView::applyLook()
{
    const Theme &theme = Theme::instance();
    const QColor tabColor = theme[NamedColor::TextSecondary];
    m_tabs->setTabIcon(0, IconProvider::icon(QStringLiteral("gear"), tabColor));
    m_tabs->setTabIcon(1, IconProvider::icon(QStringLiteral("bell"), tabColor));
    m_tabs->setTabIcon(2, IconProvider::icon(QStringLiteral("info.circle"), tabColor));
    // findChildren searches all descendants, so it reaches link buttons nested in the tab pages.
    for (auto *link : findChildren<QPushButton *>(QStringLiteral("link"))) {
        link->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: none; padding: 3px 5px; text-align: left; }")
                .arg(theme[NamedColor::StatusActive].name()));
    }
    // The sync symbol is drawn in a theme colour, so it is redrawn too.
    showSyncStatus();
}

void SettingsView::showTheme()
{
    // A stored value that names no theme gives no selected segment.
    const auto theme = appThemeFromRawValue(m_preferences.appTheme());
    m_theme->setCurrent(theme ? std::optional<int>(int(allAppThemes().indexOf(*theme))) : std::nullopt);
}

void SettingsView::showSyncStatus()
{
    const SyncStatus status = SyncStatus::of(persistenceStatusFrom(m_preferences.persistenceStatus()));
    m_syncSymbol->setPixmap(IconProvider::pixmap(
        status.symbol, 16, Theme::instance().standard(status.colorName), devicePixelRatioF()));
    m_syncText->setText(status.text);
    // With no persistence error the tooltip is empty, which shows none.
    m_syncRow->setToolTip(plainToolTip(m_preferences.persistenceError().value_or(QString())));
}

void SettingsView::showNotifications()
{
    const bool enabled = m_preferences.notificationsEnabled();
    m_notificationsEnabled->setChecked(enabled);
    // The lead time row is hidden while reminders are off, and its divider goes with it.
    m_leadTimeRow->setVisible(enabled);
    // A stored number of days not in kLeadTimes gives index -1, which leaves the combo box with no
    // item shown.
    m_leadTime->setCurrentIndex(m_leadTime->findData(m_preferences.notificationDaysBefore()));
}

} // namespace kestrova
