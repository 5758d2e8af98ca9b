#pragma once

#include <QString>

class QMessageBox;

namespace kestrova {

// Tooltips are shown as rich text whenever Qt guesses they are, and a guessed <img> makes Qt read
// the named file. Record and network texts go through here: the result renders as the very
// characters given, line breaks kept.
QString plainToolTip(const QString &text);

// QMessageBox applies its text format to the main text only; the informative line stays guessed.
void makeTextsPlain(QMessageBox &box);

} // namespace kestrova
