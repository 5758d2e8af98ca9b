#pragma once

#include <QString>

#include <optional>

namespace kestrova {

// A link of the application's own "kestrova" scheme, read from its text. QUrl lower-cases
// the scheme and the host, but they are compared exactly as written, so they are taken
// from the text itself.
struct DeepLink {
    QString host;
    // The second path component ("/" being the first), or empty.
    QString value;

    // None unless the text is a valid URL whose scheme is exactly "kestrova".
    static std::optional<DeepLink> parse(const QString &text);
    // Whether the text has a scheme, and which, as written.
    static std::optional<QString> schemeOf(const QString &text);

    bool isFilter() const { return host == QStringLiteral("filter"); }
    bool isAddAction() const { return host == QStringLiteral("action") && value == QStringLiteral("add"); }
};

} // namespace kestrova
