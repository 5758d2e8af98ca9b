#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace kestrova {

// What the user hands on: a text, or a document (with its proposed file name).
struct ShareItem {
    // Copied as it is; the body of an e-mail.
    QString text;
    // The subject of an e-mail.
    QString subject;
    // A PDF document; empty when only the text is shared.
    QByteArray document;
    QString fileName;

    bool hasDocument() const { return !document.isEmpty(); }
};

// The desktop's two ways of handing something on, offered in place of a sharing picker.
class ShareService {
public:
    virtual ~ShareService() = default;
    // Puts the item on the clipboard: the text, or the document as a file and as its data.
    virtual void copy(const ShareItem &item) = 0;
    // Opens the user's mail program with the item, the document attached; `done` hears whether
    // a mail program could be asked to open.
    virtual void sendByEmail(const ShareItem &item, std::function<void(bool opened)> done) = 0;
};

} // namespace kestrova
