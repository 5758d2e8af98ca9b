#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kestrova {

namespace {

// The few texts of Qt that its French catalogue lacks: the file dialog's Type column names a
// folder, a drive or an unknown entry with them.
class MissingQtTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const struct {
            const char *source;
            const char *french;
        } texts[] = {{"Folder", "Dossier"}, {"Drive", "Lecteur"}, {"Unknown", "Inconnu"}};
        for (const auto &text : texts)
            if (qstrcmp(sourceText, text.source) == 0)
                return QString::fromUtf8(text.french);
        return {};
    }
};

} // namespace

bool QtTranslations::installFrench()
{
    // The interface is French whatever the session's locale, so the catalogue is too.
    QCoreApplication *application = QCoreApplication::instance();
    QCoreApplication::installTranslator(new MissingQtTexts(application));
    auto *translator = new QTranslator(application);
    if (!translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace kestrova
