#pragma once

#include "platform/BackgroundWork.h"
#include "platform/maps/PlaceSearch.h"

#include <QByteArray>
#include <QUrl>

#include <chrono>

namespace kestrova {

// Place search through an Overpass API interpreter over HTTP. Answers are read on threads of
// its own, which it joins when it goes.
class OverpassPlaceSearch final : public PlaceSearch {
public:
    // Answers above this size are refused rather than read.
    static constexpr qint64 maxAnswerBytes = 16 * 1024 * 1024;

    OverpassPlaceSearch(QUrl interpreterAddress, QByteArray userAgent,
                        std::chrono::milliseconds timeout = std::chrono::seconds(20));

    void search(const PlaceSearchRequest &request, QObject *context, Callback done) override;

private:
    QUrl m_address;
    QByteArray m_userAgent;
    std::chrono::milliseconds m_timeout;
    JoinedThreadPool m_reading{1};
};

} // namespace kestrova
