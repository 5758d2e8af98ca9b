#pragma once

// What a tooltip or label text shows once Qt has made its guess: rich text when Qt::mightBeRichText
// says so, as tooltips are; plain otherwise.

#include <QTextBlock>
#include <QTextDocument>

namespace kestrova::test {

struct ShownText {
    QString text;
    // Images the text would load from disk when shown.
    int images = 0;
};

inline ShownText shownAsGuessed(const QString &text)
{
    QTextDocument document;
    if (Qt::mightBeRichText(text))
        document.setHtml(text);
    else
        document.setPlainText(text);
    ShownText shown{document.toPlainText(), 0};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            shown.images += fragment.fragment().charFormat().isImageFormat();
    }
    return shown;
}

} // namespace kestrova::test
