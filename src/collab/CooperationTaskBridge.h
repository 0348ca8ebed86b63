/*
 * Declares the object through which a task page's script hands a task to the application. Script
 * calls enter by the public slots, pass the shared private check and leave as signals, so a
 * receiver connects to the signals and needs to know nothing about the page.
 */
#pragma once

#include "composer/BackOfficeBridge.h"

// The script object of the cooperation-task pages ("cooperationtaskundone",
// "cooperationtaskdone", "mycooperationtaskundone", "mycooperationtaskdone"). Each accepted
// call is passed on as the signal of the same name and the task's eight fields.
class CooperationTaskBridge : public BackOfficeBridge {
    Q_OBJECT

public:
    // With the default null parent the bridge has no Qt owner; CooperTaskTabWidget::createBridge
    // makes it this way and returns it to its caller.
    explicit CooperationTaskBridge(QObject* parent = nullptr);

public slots:
    // The page script calls these slots by name and passes the arguments by position, so renaming
    // a slot or reordering its parameters breaks the pages.
    void slotCallUndoneCooperFromJavascript(const QString& id, const QString& usernumber, const QString& problemtype,
                                            const QString& cooperator, const QString& emergency,
                                            const QString& endtimestamp, const QString& description,
                                            const QString& reply);
    void slotCallDoneCooperFromJavascript(const QString& id, const QString& usernumber, const QString& problemtype,
                                          const QString& cooperator, const QString& emergency,
                                          const QString& endtimestamp, const QString& description,
                                          const QString& reply);

signals:
    // Neighbouring parameters are all strings, so a swapped pair would still compile and connect;
    // keep the order equal to that of the slots.
    void signalCallUndoneCooperFromJavascript(const QString& id, const QString& usernumber, const QString& problemtype,
                                              const QString& cooperator, const QString& emergency,
                                              const QString& endtimestamp, const QString& description,
                                              const QString& reply);
    void signalCallDoneCooperFromJavascript(const QString& id, const QString& usernumber, const QString& problemtype,
                                            const QString& cooperator, const QString& emergency,
                                            const QString& endtimestamp, const QString& description,
                                            const QString& reply);

private:
    // Neither a slot nor invokable, so the page script cannot reach it.
    bool acceptTask(const char* method, const QStringList& fields) const;
};
