#pragma once
// What the knowledge tests share: the server's knowledge answers as literal stanzas, the shape
// of a tree as text, the requests as the hub writes them, and the boxes the views open.

#include "FakeHub.h"
#include "LogIn.h"

#include "visitor/CUWSortFilterProxyModel.h"
#include "visitor/ChatKnowledgeBaseTreeItem.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QString>
#include <QTimer>

#include <string>

namespace knowledgetest {

using namespace testkit;

inline QString ns(QString text)
{
    return text.replace(QLatin1String("NS"), QLatin1String(kWorkgroupNs));
}

// The escaped value of an XML attribute between single quotes.
inline std::string attr(const QString& value)
{
    return value.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&apos;")).toStdString();
}

// One human-knowledge entry of a query answer, as the server sends it.
inline std::string humanEntry(const QString& parentid, const QString& id, const QString& title,
                              const QString& content = QString(), const QString& html = QString())
{
    return workgroupResult("<knowledgehuman-query xmlns='" + std::string(kWorkgroupNs) + "' parentid='" +
                           attr(parentid) + "' id='" + attr(id) + "' title='" + attr(title) + "' content='" +
                           attr(content) + "' html='" + attr(html) + "'/>");
}

inline std::string robotEntry(const QString& parentid, const QString& id, const QString& title,
                              const QString& content = QString())
{
    return workgroupResult("<knowledgerobot-query xmlns='" + std::string(kWorkgroupNs) + "' parentid='" +
                           attr(parentid) + "' id='" + attr(id) + "' title='" + attr(title) + "' content='" +
                           attr(content) + "'/>");
}

// Lets the trees place what arrived (they do it once per turn of the event loop, on a timer of
// no delay): a timer of no delay started after theirs fires after theirs.
inline void letTreesGrow()
{
    QTimer turn;
    turn.setSingleShot(true);
    turn.setInterval(0);
    bool turned = false;
    QObject::connect(&turn, &QTimer::timeout, [&] { turned = true; });
    turn.start();
    QTest::qWaitFor([&] { return turned; }, 30000);
    QCoreApplication::processEvents();
}

// A result of a knowledge request element carrying these attributes, with an id of its own: it
// answers no request the workstation waits for.
inline std::string confirmation(const std::string& element, const std::string& attributes)
{
    return workgroupResult("<" + element + " xmlns='" + std::string(kWorkgroupNs) + "' " + attributes + "/>");
}

// The IQ id of the request of `element` that the workstation sent last among those that contain
// `needle` (the entry's id, a title, a file name), once everything asked for so far is on the wire.
inline std::string requestId(const std::string& element, const std::string& needle)
{
    settle();
    std::string id = "no-such-request";
    for (const std::string& stanza : server().sent())
        if (stanza.find("<" + element + " ") != std::string::npos && stanza.find(needle) != std::string::npos)
            id = hubtesting::FakeServer::attribute(stanza, "id");
    return id;
}

// The confirmation of that request: a result with its id carrying these attributes.
inline std::string confirmationOf(const std::string& element, const std::string& needle,
                                  const std::string& attributes)
{
    return "<iq type='result' id='" + requestId(element, needle) +
        "' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc'><" + element + " xmlns='" + std::string(kWorkgroupNs) +
        "' " + attributes + "/></iq>";
}

// Delivers the confirmation of that request and waits until the answer naming the request has
// reached its owner (it comes right after the confirmation's own signal).
inline bool confirm(const std::string& element, const std::string& needle, const std::string& attributes)
{
    QSignalSpy answered(&app(), &SingleApplication::signalWorkgroupRequestAnswered);
    return deliver(confirmationOf(element, needle, attributes), answered);
}

// The refusal of that request: an error reply with its id.
inline std::string refusalOf(const std::string& element, const std::string& needle, const std::string& condition)
{
    return "<iq type='error' id='" + requestId(element, needle) +
        "' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc'><error type='cancel'><" + condition +
        " xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>";
}

// The server answers every request of this element with an error of this condition.
inline void refuseNext(const std::string& element, const std::string& condition)
{
    server().setAnswer("<" + element,
                       "<iq type='error' id='{id}' from='workgroup.xmpp.test'><" + element + " xmlns='" +
                           std::string(kWorkgroupNs) + "'/><error type='cancel'><" + condition +
                           " xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
}

// The role codes and whether each may change the knowledge base: columns "role" and `allowed`.
inline void addRoleRows(const char* allowed)
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>(allowed);
    // clang-format off
    QTest::newRow("agent") << "0" << false;
    QTest::newRow("workgroup administrator") << "1" << true;
    QTest::newRow("quality checker") << "2" << false;
    QTest::newRow("quality-checker administrator") << "3" << false;
    QTest::newRow("other cooperator") << "4" << false;
    QTest::newRow("system administrator") << "5" << true;
    QTest::newRow("a longer code starting with 1") << "15" << false;
    // clang-format on
}

// The tree as text: ids of the rows, children in brackets ("1(2,3),4").
inline QString shape(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex())
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        QString text = index.data(KnowledgeIdRole).toString();
        if (model.rowCount(index) > 0)
            text += QLatin1Char('(') + shape(model, index) + QLatin1Char(')');
        rows << text;
    }
    return rows.join(QLatin1Char(','));
}

// The open message box whose text is text, or null.
inline QMessageBox* messageBox(const QString& text = QString())
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget))
            if (box->isVisible() && (text.isNull() || box->text() == text))
                return box;
    return nullptr;
}

// The visible boxes' "title|text", and closes them.
inline QStringList takeMessageBoxes()
{
    QCoreApplication::processEvents();
    QStringList found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget))
            if (box->isVisible()) {
                found << box->windowTitle() + QLatin1Char('|') + box->text();
                box->close();
            }
    QCoreApplication::processEvents();
    return found;
}

// Answers the open box with OK or Cancel.
inline bool answerBox(QMessageBox::StandardButton answer)
{
    QCoreApplication::processEvents();
    QMessageBox* box = messageBox();
    if (!box || !box->button(answer))
        return false;
    box->button(answer)->click();
    QCoreApplication::processEvents();
    return true;
}

} // namespace knowledgetest
