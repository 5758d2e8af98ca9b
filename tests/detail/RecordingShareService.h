/*
 * Share service fake that records items copied or emailed and answers the email request with a set
 * result.
 */
#pragma once

#include "platform/files/ShareService.h"

#include <QList>

namespace kestrova::test {

class RecordingShareService final : public ShareService {
public:
    void copy(const ShareItem &item) override { copied << item; }
    void sendByEmail(const ShareItem &item, std::function<void(bool opened)> done) override
    {
        emailed << item;
        // done is called before sendByEmail returns, not later from the event loop.
        done(mailProgramOpens);
    }
    QList<ShareItem> copied, emailed;
    bool mailProgramOpens = true;
};

} // namespace kestrova::test
