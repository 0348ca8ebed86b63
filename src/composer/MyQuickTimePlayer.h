#pragma once
// The player of voice clips for the "voiceplayer" settings other than "decode": the platform's
// voice player page ("quicktimeplayamrurl") + "?amrurl=" + the clip's address goes to the
// desktop's browser; without that setting the clip's web address itself goes to the desktop's
// default handler for it (a browser or media player), which fetches and plays it. Owned by the application object for the whole process
// (`SingleApplication::quickTimePlayer`). GUI thread only.

#include <QObject>
#include <QString>

class MyQuickTimePlayer : public QObject {
    Q_OBJECT
public:
    explicit MyQuickTimePlayer(QObject* parent = nullptr);

    // Hands the player page with the clip, or the clip's address, to the desktop. Only "http"
    // and "https" addresses go out (the clip's and the page's, both checked); anything else is
    // refused (false) and nothing is opened.
    bool play(const QString& clipUrl);

signals:
    void signalClipOpened(const QString& clipUrl);
};
