#pragma once

#include "editor/AddWarrantyController.h"

#include <QCoreApplication>
#include <QPointer>

namespace kestrova::test {

// Holds every request until the test answers it, as a slow engine would.
class FakeDocumentAnalysis : public DocumentAnalysis {
public:
    struct TextRequest {
        QByteArray bytes;
        bool isPDF = false;
        QPointer<QObject> context;
        std::function<void(DocumentText)> done;
    };
    struct ParseRequest {
        QString text;
        QPointer<QObject> context;
        std::function<void(ParsedWarrantyInfo)> done;
    };

    void extractPDFText(const QByteArray &pdf, QObject *context,
                        std::function<void(DocumentText)> done) override
    {
        texts.append({pdf, true, context, std::move(done)});
    }
    void recognizeImage(const QByteArray &image, QObject *context,
                        std::function<void(DocumentText)> done) override
    {
        texts.append({image, false, context, std::move(done)});
    }
    void parse(const QString &text, QObject *context, std::function<void(ParsedWarrantyInfo)> done) override
    {
        parses.append({text, context, std::move(done)});
    }

    // Answers a text request, then lets the queued parse start.
    void answerText(int index, const DocumentText &outcome)
    {
        const TextRequest &request = texts.at(index);
        if (request.context)
            request.done(outcome);
        QCoreApplication::processEvents();
    }
    void answerParse(int index, const ParsedWarrantyInfo &info)
    {
        const ParseRequest &request = parses.at(index);
        if (request.context)
            request.done(info);
    }

    QList<TextRequest> texts;
    QList<ParseRequest> parses;
};

// Stores drafts all or nothing; can be told to fail the next calls.
class FakeWarrantySink : public WarrantySink {
public:
    // Answers at once: the controller's tests read the outcome right after the call.
    void insert(const QList<WarrantyDraft> &drafts, QObject *, Done done) override
    {
        ++calls;
        if (holding) {
            held = std::move(done);
            return;
        }
        if (failure)
            return done(Failure{*failure});
        stored.append(drafts);
        done({});
    }
    void update(const QUuid &id, const WarrantyDraft &values, QObject *, Done done) override
    {
        ++calls;
        if (failure)
            return done(Failure{*failure});
        updated.append({id, values});
        done({});
    }

    std::optional<QString> failure;
    // Keeps the answer of the next insert in `held`, as a store waiting for a lock does.
    bool holding = false;
    Done held;
    int calls = 0;
    QList<WarrantyDraft> stored;
    QList<EditedWarranty> updated;
};

} // namespace kestrova::test
