#pragma once
// What every transcript web view shares (the transcript of a conversation and the records
// browser): the transcript page installed at construction (runs nothing, plays clicked voice
// clips, runs downloads), the picture viewer made on first use, the picture and copy actions,
// the context menu and the double click on a picture, and the renderer of message bodies with
// the settings and face table as they are now. GUI thread only.

#include "composer/MessageRenderer.h"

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
    };

    ~TranscriptWebView() override;

    QString lastPictureUrl() const { return m_lastPictureUrl; }
    ChatMessageRecordsPage* recordsPage() const { return m_page; }
    // The picture viewer of this view, made on first use.
    ViewImageWidget* imageViewer();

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
    // the settings and the local store's face table.
    static MessageRenderer currentRenderer(const QString& voiceText, const QString& linkHint);
    // Sets the whole page (empty base URL) and scrolls to the closing anchor.
    void showPage(const QString& html);
    // Scrolls to the closing anchor.
    void scrollToEnd();

    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString m_lastPictureUrl;
    QString m_playVoiceText;
    ChatMessageRecordsPage* m_page = nullptr;
    std::unique_ptr<ViewImageWidget> m_viewer;
    QAction* m_downloadImageAction = nullptr;
    QAction* m_copyImageAction = nullptr;
    QAction* m_viewBiggerImageAction = nullptr;
    QAction* m_copyAction = nullptr;
};
