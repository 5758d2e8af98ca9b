#include "ui/PlainText.h"

#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

namespace kestrova {

QString plainToolTip(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Escaped and wrapped in a paragraph, so that the guess says rich text and shows the escapes.
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

void makeTextsPlain(QMessageBox &box)
{
    box.setTextFormat(Qt::PlainText);
    for (QLabel *label : box.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
}

} // namespace kestrova
