#pragma once

#include <QString>

namespace kestrova::test {

// Result pages cut down to the parts the finder reads, as the engines send them.
inline QString duckDuckGoPage(const QString &results)
{
    return QStringLiteral("<!DOCTYPE html><html><head><title>DuckDuckGo</title></head><body>"
                          "<div id=\"links\" class=\"results\">%1</div></body></html>")
        .arg(results);
}

// One result whose links go through the engine's redirect, the target percent-encoded in uddg.
inline QString duckDuckGoResult(const QString &encodedTarget, const QString &title)
{
    return QStringLiteral("<div class=\"result results_links results_links_deep web-result \">"
                          "<h2 class=\"result__title\"><a rel=\"nofollow\" class=\"result__a\" "
                          "href=\"//duckduckgo.com/l/?uddg=%1&amp;rut=6f1c2a\">%2</a></h2>"
                          "<a class=\"result__snippet\" href=\"//duckduckgo.com/l/?uddg=%1&amp;rut=6f1c2a\">"
                          "Mode d'emploi, <b>notice</b> d'utilisation</a></div>")
        .arg(encodedTarget, title);
}

inline QString googlePage(const QString &results)
{
    return QStringLiteral("<!doctype html><html lang=\"fr\"><body><div id=\"main\">%1</div></body></html>")
        .arg(results);
}

inline QString googleResult(const QString &target, const QString &title)
{
    return QStringLiteral("<div class=\"Gx5Zad fP1Qef xpd EtOod pkphOe\"><div class=\"egMi0 kCrYT\">"
                          "<a href=\"/url?q=%1&amp;sa=U&amp;ved=2ahUKEwj&amp;usg=AOvVaw3\">"
                          "<div class=\"BNeawe vvjwJb AP7Wnd\">%2</div></a></div></div>")
        .arg(target, title);
}

} // namespace kestrova::test
