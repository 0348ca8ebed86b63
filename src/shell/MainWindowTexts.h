#pragma once

#include "shell/MainWindowPage.h"

#include <QCoreApplication>
#include <QString>

#include <array>

// The main window's texts, translated once when the window is built
// (translation context "MainWindow").
struct MainWindowTexts {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    QString caption, autoAnswer, feedback, feedbackChat, message, menu, about, help, settings;
    QString min, max, restore, close, systemSettings, quickEntrance, promotion, rightClickToExit;
    QString chatWindowReset, newVersion, loginTime, roleType;
    std::array<QString, MainWindowPageCount> pages;
    QString acceptVisitors, rejectVisitors, leaveSeat, noNewIncome, outForEat, haveARest;
    std::array<QString, 4> autoAnswers;
    QString noAutoAnswer, none, selfDefine, closeChatsFirst;
    std::array<QString, 6> roles;
    // Message handling: the page buttons' markers and the text of a web visitor's pop-up.
    QString chatWindowNew, internalNew;
    QString visitorCome;
    // The version check (the same words as the settings dialog's version page).
    QString foundNewVersion, goDownload, noNewVersionFound, errorTitle, notAVersion;

    static MainWindowTexts translated();
};
