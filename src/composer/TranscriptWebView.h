#pragma once
// What every transcript web view shares (the transcript of a conversation and the records
// browser): the transcript page (runs nothing, plays clicked voice clips, runs downloads), made
// when the view is first shown or its page is first asked for, so that views on pages not in
// sight cost no web page (a page set while there is none is kept and loaded then); the picture
// viewer made on first use, the picture and copy actions, the context menu and the double click
// on a picture, and the renderer of message bodies with the settings and face table as they are
// now. The view keeps the whole of every body the renderer cut for the page, as long as the
// message is in the view's document, and its menu copies it ("copy whole message" on the
// message's bubble). A view shown with nothing to show yet (a chat area before its first chat) makes no page
// until it has something. GUI thread only.

#include "composer/MessageRenderer.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebView>

#include <memory>

class ChatMessageRecordsPage;
class QAction;
class ViewImageWidget;

class TranscriptWebView : public QWebView {
    Q_OBJECT
public:
    // The texts of the menu, translated in the derived view's own context.
    struct MenuTexts {
        QString downloadPicture;
        QString copyPicture;
        QString viewBiggerPicture;
        QString copy;
        QString playVoice;
        QString copyWholeMessage;
        QString cutMark; // after a cut body: "%1" the characters not shown
    };

    ~TranscriptWebView() override;

    QString lastPictureUrl() const { return m_lastPictureUrl; }
    // The view's page, made (with what the view keeps for it) on the first call. It hides
    // QWebView::page(), which would make a plain page of its own.
    QWebPage* page() const;
    ChatMessageRecordsPage* recordsPage() const;
    // Whether the page has been made (the view shown, or its page asked for).
    bool hasPage() const { return m_page != nullptr; }
    // Whether a transcript view on screen shows a page with something in it (what a change of the
    // engine's fonts would lay out and paint anew in sight).
    static bool anyShowingOnScreen();
    // The picture viewer of this view, made on first use.
    ViewImageWidget* imageViewer();
    // The whole body of the cut message whose bubble is at the point of the view; null when the
    // message there is shown whole (or there is none).
    QString wholeMessageAt(const QPoint& position) const;

public slots:
    // The link under the pointer at the last context menu: downloaded (a voice clip is played).
    void slotDownloadLinkToDisk();
    void slotDownloadImageToDisk();
    void slotCopyImageToClipboard();
    // The last picture URL in the viewer.
    void slotViewBiggerImageAction();
    void slotCopyWebTextToClipboard();

protected:
    TranscriptWebView(QWidget* parent, const MenuTexts& texts);

    // A link under the pointer at a right click: true puts "play voice" into the menu; false
    // shows no menu at all (the view has done what it does with such a link).
    virtual bool offerPlayVoice(const QUrl& link) = 0;

    // The renderer with the WeChat and face prefixes and the picture hosts (`PictureHosts`) of
    // the settings and the local store's face table; the whole of a body it cuts is kept by the
    // view. GUI thread only, and only while the view lives.
    MessageRenderer currentRenderer(const QString& voiceText, const QString& linkHint);
    // Forgets the whole bodies kept for cut messages: the document that showed them is gone.
    void forgetWholeMessages();
    // Sets the whole page (empty base URL) and scrolls to the closing anchor; kept for the page
    // while it is not made.
    void showPage(const QString& html);
    // Called once the page is made: loads what `showPage` kept. Views that keep their own
    // document show it here.
    virtual void pageMade();
    // Whether there is anything to show: a view shown with nothing makes no page (it paints
    // itself blank) until there is. By default: a page kept by `showPage`.
    virtual bool hasContent() const { return m_htmlKept; }
    // Scrolls to the closing anchor.
    void scrollToEnd();

    void showEvent(QShowEvent* event) override;
    // Tells a waiting release of the engine's memory (`transcriptLeftScreen`).
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString m_lastPictureUrl;
    QString m_playVoiceText;
    QString m_copyWholeText;
    QString m_cutMark;
    QHash<QString, QString> m_wholeMessages; // the whole bodies of cut messages, by their key
    int m_wholeMessageKeys = 0;
    QString m_keptHtml; // set by showPage before the page was made
    bool m_htmlKept = false;
    ChatMessageRecordsPage* m_page = nullptr;
    QPointer<ViewImageWidget> m_viewer; // gone with the agent's session (and with the view)
    QAction* m_downloadImageAction = nullptr;
    QAction* m_copyImageAction = nullptr;
    QAction* m_viewBiggerImageAction = nullptr;
    QAction* m_copyAction = nullptr;
};
