#pragma once
// The hosts a transcript may take pictures from: the hosts of the picture addresses of the
// settings ("uploadimageurl", "uploadavatarurl", "getweixinpictstarturl", "weixinuploadpicurl",
// "weixinopenuploadpicurl", "emotionfaceimageurl", "mediastorageurl") and the further hosts of
// "picturehosts" (a comma-separated list, each "host" or "host:port"). Nothing else is ever
// fetched as a picture; another address in a message stays a link.
//
// A picture address is allowed when it passes the link check (http or https), its host equals
// an allowed host (letter case aside) and its port is one the host is allowed on: the port the
// setting names, and the web's own ports 80 and 443 (so a platform may serve its pictures over
// http or https whatever its upload address says). Other ports of an allowed host stay closed.
// The scheme is not compared. Pure once made; safe to copy to any thread.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <utility>
#include <vector>

class PictureHosts {
public:
    PictureHosts() = default; // allows nothing
    // From picture addresses and "host[:port]" entries as the settings hold them; blanks,
    // empty entries and addresses without a host are skipped.
    PictureHosts(const QStringList& addresses, const QString& furtherHosts);

    // The settings as they are now.
    static PictureHosts current();

    bool allows(const QUrl& url) const;
    bool allows(const QString& address) const;
    bool isEmpty() const { return m_hosts.empty(); }

private:
    void add(const QUrl& url);

    // Host in lower case, and its port: -1 for the ports 80 and 443.
    std::vector<std::pair<QString, int>> m_hosts;
};
