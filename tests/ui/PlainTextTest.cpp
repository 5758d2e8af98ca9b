/*
 * Feeds texts that look like markup, with tags, entities, an ampersand and a line break, into an
 * elided label's tooltip and into an alert. The tooltip must show exactly the input characters
 * with no image, and every label must use the plain-text format. An empty text must give an empty
 * plain tooltip.
 */
#include "support/ShownText.h"

#include "ui/AlertBox.h"
#include "ui/PlainText.h"
#include "ui/TextLabel.h"

#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace kestrova::test {
namespace {

// Names as receipts and map servers bring them; a guessed <img> made Qt read the named file.
class OutsideTexts : public ::testing::TestWithParam<const char *> {
protected:
    // Each parameter is UTF-8, so accented characters survive.
    QString text() const { return QString::fromUtf8(GetParam()); }
};

TEST_P(OutsideTexts, AnElidedLabelsTooltipShowsTheVeryCharacters)
{
    TextLabel label(text(), TextStyle::Body, NamedColor::TextPrimary);
    label.setElided();
    // 40 pixels is far narrower than any parameter text, so the label is elided.
    label.resize(40, 20);
    const ShownText shown = shownAsGuessed(label.toolTip());
    EXPECT_EQ(shown.text, text());
    EXPECT_EQ(shown.images, 0);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

TEST_P(OutsideTexts, AnAlertShowsItsMessageAsCharacters)
{
    QMessageBox *alert =
        makeAlert(nullptr, text(), text(), QStringLiteral("info.circle"), NamedColor::StatusActive);
    const QList<QLabel *> labels = alert->findChildren<QLabel *>();
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel *label : labels) {
        // A label with no text has nothing to interpret, so its format does not matter.
        if (label->text().isEmpty())
            continue;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << qPrintable(label->objectName());
    }
    // Not shown, so it is deleted directly.
    delete alert;
}

INSTANTIATE_TEST_SUITE_P(Markup, OutsideTexts,
                         ::testing::Values("x <img src=kestrova-probe.png> Samsung Galaxy S24",
                                           "<img src=\"kestrova-probe.png\">",
                                           "<b>Lave-linge</b> & sèche-linge", "Fnac &lt;Ternes&gt;",
                                           "Réparation\nRue de la Paix"));

TEST(PlainToolTip, LeavesAnEmptyTextEmpty)
{
    // An empty text gives an empty tooltip rather than some placeholder.
    EXPECT_TRUE(plainToolTip(QString()).isEmpty());
}

} // namespace
} // namespace kestrova::test
